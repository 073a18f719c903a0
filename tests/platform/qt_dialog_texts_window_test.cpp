#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <memory>

#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/TSkriva.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/QtDialogTexts.h"
#include "support/AppWindows.h"
#include "support/PdfTexts.h"
#include "support/WindowPress.h"

namespace {

struct Lookup {
    QString context;
    QString source;
    QString translation;  // the program's catalogue's; empty when it has none
    QString qts;          // Qt's own catalogue's, shown when the program's has none
};

// Asked first, answers nothing: records every text Qt's dialogs look up and
// what the program's catalogue and Qt's give for it, so a text Qt adds shows up.
class LookupRecorder : public QTranslator {
public:
    LookupRecorder()
    {
        EXPECT_TRUE(ours_.load(QStringLiteral(":/translations/qtdialogs_sv.qm")));
        (void)qts_.load(QLocale(QLocale::Swedish, QLocale::Sweden), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        QCoreApplication::installTranslator(this);
    }
    ~LookupRecorder() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        lookups << Lookup{QString::fromUtf8(context), QString::fromUtf8(source), ours_.translate(context, source, disambiguation, n),
                          qts_.translate(context, source, disambiguation, n)};
        return {};
    }
    mutable QList<Lookup> lookups;

private:
    QTranslator ours_;
    QTranslator qts_;
};

struct Shown {
    QString where;
    QString text;
    bool item;  // a cell of a list or a folder's path, where names of files and fonts stand
};

QString WithoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

// Every text the dialog shows: window title, labels, buttons, group boxes,
// tabs, combo items, headers, tool tips, read-only lines and list cells.
QList<Shown> TextsShown(QWidget* dialog)
{
    QList<Shown> shown{{QStringLiteral("title"), dialog->windowTitle(), false}};
    auto add = [&](QWidget* w, const QString& text, bool item = false) {
        // The path of a folder (the one the file dialog looks in) names it, in
        // whatever words the user or the temporary folder gave it.
        const bool folder = QDir::isAbsolutePath(text) && QFileInfo(text).isDir();
        if (!text.trimmed().isEmpty())
            shown << Shown{QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName(), text,
                           item || folder};
    };
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dialog))
            continue;
        add(w, w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w))
            add(w, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(w, button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(w, group->title());
        else if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly())
            add(w, edit->text());
        else if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(w, tabs->tabText(i));
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(w, combo->itemText(i));
        if (auto* header = qobject_cast<QHeaderView*>(w))
            for (int i = 0; i < header->count(); ++i)
                if (!header->isSectionHidden(i))
                    add(w, header->model()->headerData(i, header->orientation()).toString());
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !qobject_cast<QHeaderView*>(w)) {
            const QAbstractItemModel* model = view->model();
            for (int r = 0; r < std::min(model->rowCount(view->rootIndex()), 60); ++r)
                for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
                    const QModelIndex index = model->index(r, c, view->rootIndex());
                    auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegateForIndex(index));
                    add(w, delegate ? delegate->displayText(index.data(), view->locale()) : index.data().toString(),
                        true);
                }
        }
    }
    return shown;
}

// The texts still in English or not translated by the program: a text that
// matches a looked-up source the program's catalogue renders differently (a
// text left untranslated, or one Qt added that the catalogue lacks), Qt's own
// translation of a text of the dialogs that the program's catalogue lacks, a text outside the
// lists with a word of such a source, or a font style word.
QStringList English(const QList<Shown>& shown, const QList<Lookup>& lookups)
{
    QList<QRegularExpression> sources;
    QSet<QString> englishWords, swedishWords, contexts;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    for (const Lookup& l : lookups)
        if (!l.translation.isEmpty())
            contexts << l.context;
    for (const Lookup& l : lookups) {
        // A text the catalogue keeps as Qt has it (a font style name) is no Swedish word.
        if (l.translation == l.source)
            continue;
        for (auto m = word.globalMatch(WithoutMnemonic(l.translation)); m.hasNext();)
            swedishWords << m.next().captured();
        const bool qtsShown = l.translation.isEmpty() && contexts.contains(l.context);
        for (const QString& text : {l.source, qtsShown ? l.qts : QString()}) {
            if (text.isEmpty())
                continue;
            QString pattern = QRegularExpression::escape(WithoutMnemonic(text));
            pattern.replace(QRegularExpression(QStringLiteral("%(\\d|n)")), QStringLiteral(".*"));
            sources << QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"));
        }
        for (auto m = word.globalMatch(WithoutMnemonic(l.source)); m.hasNext();)
            englishWords << m.next().captured();
    }
    for (const char* style : {"Regular", "Bold", "Italic", "Oblique", "Light", "Medium", "Black", "Book", "Roman",
                              "Condensed", "Thin", "Heavy"})
        englishWords << QString::fromLatin1(style);
    englishWords -= swedishWords;

    QStringList found;
    for (const Shown& s : shown) {
        const QString text = WithoutMnemonic(s.text);
        bool english = std::any_of(sources.begin(), sources.end(),
                                   [&](const QRegularExpression& re) { return re.match(text).hasMatch(); });
        if (!s.item)
            for (auto m = word.globalMatch(text); m.hasNext() && !english;)
                english = englishWords.contains(m.next().captured());
        if (english)
            found << s.where + ": " + s.text;
    }
    found.removeDuplicates();
    return found;
}

// A file dialog reads its folder on a thread of its own; on a busy machine that
// can take seconds, so the wait allows far more than it ever needs.
constexpr int FolderReadLimitMs = 60000;

// While the program waits in a dialog, hands the dialog to `look`. A check of
// `look` that failed part way leaves the dialog open: it is closed, so that the
// program goes on and the test reports the failure.
void WhenOpen(const std::function<void(QWidget*)>& look)
{
    QTimer::singleShot(0, [look] {
        const QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog.data(), nullptr);
        look(dialog);
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
}

QPushButton* ButtonNamed(QWidget* dialog, const QString& name)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->objectName() == name || WithoutMnemonic(b->text()) == name)
            return b;
    return nullptr;
}

// The font dialog's lists from left to right: family, style, size (the
// writing systems' list is the combo box's popup).
QListView* FontDialogList(QWidget* dialog, int column)
{
    QList<QListView*> lists = dialog->findChildren<QListView*>();
    lists.removeIf([dialog](QListView* list) { return list->window() != dialog || !list->isVisible(); });
    std::sort(lists.begin(), lists.end(),
              [dialog](QWidget* a, QWidget* b) { return a->mapTo(dialog, QPoint()).x() < b->mapTo(dialog, QPoint()).x(); });
    return column < lists.size() ? lists[column] : nullptr;
}

// The line that shows a font dialog's chosen row: right above the list, in its
// column.
QLineEdit* LineShowing(QListView* list)
{
    QWidget* dialog = list->window();
    const QRect under(list->mapTo(dialog, QPoint()), list->size());
    QLineEdit* line = nullptr;
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        const QRect at(edit->mapTo(dialog, QPoint()), edit->size());
        const bool above = at.left() == under.left() && at.bottom() < under.top();
        if (above && (!line || at.top() > line->mapTo(dialog, QPoint()).y()))
            line = edit;
    }
    return line;
}

// What each row of a list paints where the user sees it, read back from the
// drawing itself: the row's part of the list in sight drawn on a PDF page of its
// own and its glyphs read back into characters. A row scrolled out of sight
// paints nothing; one partly in sight reads whole.
QStringList PaintedRows(QListView* list)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.pdf"));
    const int rows = list->model()->rowCount(list->rootIndex());
    {
        QPdfWriter pdf(path);
        QPainter painter(&pdf);
        for (int r = 0; r < rows; ++r) {
            if (r > 0)
                pdf.newPage();
            // The view would paint a row outside the viewport too, where the page clips it.
            const QRect seen = list->visualRect(list->model()->index(r, 0, list->rootIndex())) & list->viewport()->rect();
            if (!seen.isEmpty())
                list->viewport()->render(&painter, QPoint(), QRegion(seen));
        }
    }
    QStringList painted;
    for (const QList<PdfText>& page : PdfPageTexts(path)) {
        QString text;
        for (const PdfText& run : page)
            text += run.text;
        painted << text.trimmed();
    }
    EXPECT_EQ(painted.size(), rows);
    return painted;
}

class QtDialogTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InstallSwedishTexts()); }
    LookupRecorder recorder;
};

}  // namespace

// The print dialog with its options open, the properties dialog with its page
// setup and the file dialog of its file button: no English text, and the PDF
// printer has the Swedish name that the print window names.
TEST_F(QtDialogTexts, PrintDialogAndItsPropertiesAreSwedish)
{
    EXPECT_EQ(PdfPrinterName(), QStringLiteral("Skriv till fil (PDF)"));
    SharedPrinter& printer = SharedPrinter::instance();
    // The file button's dialog opens in the folder of the output file.
    QTemporaryDir folder;
    QFile old(folder.filePath(QStringLiteral("förra.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    const QString outputBefore = printer.printer().outputFileName();
    const QPrinter::OutputFormat formatBefore = printer.printer().outputFormat();
    printer.setPdfOutput(folder.filePath(QStringLiteral("utskrift.pdf")));

    QList<Shown> print, properties, file;
    QStringList printers, dates;
    WhenOpen([&](QWidget* dialog) {
        ClickAt(ButtonNamed(dialog, QStringLiteral("Alternativ >>")));
        print = TextsShown(dialog);
        if (auto* names = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
            for (int i = 0; i < names->count(); ++i)
                printers << names->itemText(i);
        WhenOpen([&](QWidget* sub) {
            properties = TextsShown(sub);
            PressKey(sub, Qt::Key_Escape);
        });
        ClickAt(dialog->findChild<QPushButton*>(QStringLiteral("properties")));
        WhenOpen([&](QWidget* sub) {
            auto* view = sub->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 1; },
                                        FolderReadLimitMs));
            file = TextsShown(sub);
            dates << view->model()->index(0, 3, view->rootIndex()).data().toString();
            PressKey(sub, Qt::Key_Escape);
        });
        ClickAt(dialog->findChild<QWidget*>(QStringLiteral("fileBrowser")));
        PressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(printer.askPrintDialog());
    printer.printer().setOutputFileName(outputBefore);
    printer.printer().setOutputFormat(formatBefore);
    ASSERT_FALSE(file.isEmpty()) << "the file button's dialog did not open";
    EXPECT_EQ(English(file, recorder.lookups), QStringList()) << English(file, recorder.lookups).join('\n').toStdString();
    ASSERT_EQ(dates.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$")).match(dates[0]).hasMatch())
        << dates[0].toStdString();
    ASSERT_FALSE(print.isEmpty());
    ASSERT_FALSE(properties.isEmpty()) << "the properties dialog did not open";
    EXPECT_TRUE(printers.contains(PdfPrinterName())) << printers.join(", ").toStdString();
    EXPECT_EQ(English(print, recorder.lookups), QStringList()) << English(print, recorder.lookups).join('\n').toStdString();
    EXPECT_EQ(English(properties, recorder.lookups), QStringList())
        << English(properties, recorder.lookups).join('\n').toStdString();
}

// Open and save dialogs in detail view over a folder of the program's files:
// Swedish texts, sizes, types and dates, none of them cut off.
TEST_F(QtDialogTexts, FileDialogsAreSwedishWithWholeDates)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("arkiv")));
    for (const char* name : {"lördag.V85", "spel.xml", "tom"}) {
        QFile f(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(name == QByteArray("tom") ? 0 : 32350, 'x'));
    }
    QtDialogProvider dialogs;
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        QList<Shown> shown;
        QStringList dates, cut, sizes, types;
        WhenOpen([&](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            files->setViewMode(QFileDialog::Detail);
            auto* view = files->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; },
                                        FolderReadLimitMs));
            shown = TextsShown(dialog);
            // The file name's context menu, its shortcuts after a tab.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            std::unique_ptr<QMenu> menu(name->createStandardContextMenu());
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    shown << Shown{QStringLiteral("file name menu"), action->text().section('\t', 0, 0), false};
            const QFontMetrics metrics(view->font());
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                const QModelIndex date = view->model()->index(r, 3, view->rootIndex());
                dates << date.data().toString();
                sizes << date.siblingAtColumn(1).data().toString();
                types << date.siblingAtColumn(2).data().toString();
                // Cut by its column, or by the view's edge.
                const QHeaderView* header = view->header();
                for (int c = 1; c <= 3; ++c) {
                    const QString text = date.siblingAtColumn(c).data().toString();
                    if (metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth() > header->sectionSize(c) ||
                        header->sectionViewportPosition(c) + header->sectionSize(c) > view->viewport()->width())
                        cut << text;
                }
            }
            files->reject();
        });
        if (save)
            dialogs.getSaveFileName({}, folder.path(), QStringLiteral("ATG-fil (*.xml)|*.xml"));
        else
            dialogs.getOpenFileName({}, folder.path(), QStringLiteral("Valdra för V85 (*.V85)|*.V85"));
        ASSERT_FALSE(shown.isEmpty());
        const QStringList english = English(shown, recorder.lookups);
        EXPECT_EQ(english, QStringList()) << english.join('\n').toStdString();
        const QRegularExpression swedishDate(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"));
        for (const QString& date : dates)
            EXPECT_TRUE(swedishDate.match(date).hasMatch()) << date.toStdString();
        EXPECT_EQ(cut, QStringList());
        // The filter shows the one kind; folders show always.
        sizes.sort();
        types.sort();
        EXPECT_EQ(types, (save ? QStringList{"Mapp", "xml-fil"} : QStringList{"Mapp", "V85-fil"}));
        EXPECT_EQ(sizes, (QStringList{QString(), QStringLiteral("31,59 KiB")}));
    }
}

// The font dialog of the print window's "Teckensnitt": the style list paints
// the names of the styles in Swedish, the line above it shows the row the user
// clicks in Swedish, and the font picked is the family's own face of that
// style. Opened again, the dialog shows the style picked in Swedish.
TEST_F(QtDialogTexts, FontDialogShowsItsStylesInSwedishAndPicksTheFacesOwn)
{
    EnsureWindows();
    const QFont printerFontBefore = SharedPrinter::instance().font();
    ClickAt(Open(V75x)->Button26);  // "Pappersk. Pdf"
    ASSERT_TRUE(Skriva->isVisible());
    const struct {
        const char* family;
        QStringList styles;  // painted, at least these
        const char* pick;    // the row clicked
        const char* face;    // the face's own style name
    } cases[] = {
        {"Liberation Sans", {"Normal", "Kursiv", "Fet", "Fet kursiv"}, "Fet kursiv", "Bold Italic"},
        {"DejaVu Sans", {"Normal", "Lutande", "Fet", "Fet lutande"}, "Fet lutande", "Bold Oblique"},
    };
    QString picked;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        bool opened = false;
        QList<Shown> shown;
        QString atOpening, line;
        QStringList painted;
        WhenOpen([&](QWidget* dialog) {
            opened = true;
            QListView* families = FontDialogList(dialog, 0);
            QListView* styles = FontDialogList(dialog, 1);
            ASSERT_TRUE(families && styles);
            QLineEdit* styleLine = LineShowing(styles);
            ASSERT_NE(styleLine, nullptr);
            atOpening = styleLine->text();
            const QModelIndexList family =
                families->model()->match(families->model()->index(0, 0), Qt::DisplayRole, QString::fromLatin1(c.family),
                                         1, Qt::MatchExactly);
            ASSERT_EQ(family.size(), 1);
            families->scrollTo(family[0]);  // as the user scrolls down to it
            ClickAt(families->viewport(), families->visualRect(family[0]).center());
            painted = PaintedRows(styles);
            shown = TextsShown(dialog);
            for (const QString& row : painted)
                shown << Shown{QStringLiteral("painted style"), row, false};
            const qsizetype row = painted.indexOf(QString::fromUtf8(c.pick));
            ASSERT_GE(row, 0) << painted.join(", ").toStdString();
            ClickAt(styles->viewport(), styles->visualRect(styles->model()->index(int(row), 0)).center());
            line = styleLine->text();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            ClickAt(buttons->button(QDialogButtonBox::Ok));
        });
        ClickAt(Skriva->Button1);  // "Teckensnitt"
        ASSERT_TRUE(opened) << "the font dialog did not open";
        if (!picked.isEmpty()) {
            EXPECT_EQ(atOpening.toStdString(), picked.toStdString());
        }
        for (const QString& style : c.styles)
            EXPECT_TRUE(painted.contains(style)) << style.toStdString() << " in " << painted.join(", ").toStdString();
        const QStringList english = English(shown, recorder.lookups);
        EXPECT_EQ(english, QStringList()) << english.join('\n').toStdString();
        EXPECT_EQ(line.toStdString(), c.pick);
        const QFontInfo face(Skriva->PrintFont);
        EXPECT_EQ(face.family().toStdString(), c.family);
        EXPECT_EQ(face.styleName().toStdString(), c.face);
        picked = QString::fromUtf8(c.pick);
    }
    Skriva->hide();
    SharedPrinter::instance().setFont(printerFontBefore);
}

TEST(FontStyleNames, InSwedish)
{
    const struct {
        const char* style;
        const char* swedish;
    } cases[] = {{"Regular", "Normal"},         {"Bold", "Fet"},         {"Bold Italic", "Fet kursiv"},
                 {"Condensed Oblique", "Smal lutande"}, {"SemiBold", "Halvfet"}, {"Demi Bold", "Halvfet"},
                 {"Extra Light Italic", "Extra tunn kursiv"},
                 {"Retina", "Retina"},          {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(SwedishFontStyle(QString::fromUtf8(c.style)), QString::fromUtf8(c.swedish)) << c.style;
}
