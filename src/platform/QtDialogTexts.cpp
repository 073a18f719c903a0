/*
 * Shows Qt's own file and font dialogs in Swedish without replacing them. A file dialog gets a
 * proxy model that rewrites the displayed size, type and date columns, widens those columns, and
 * widens the dialog itself on its first show so that they fit. An application-wide filter does the
 * same for file dialogs that Qt opens by itself, skipping any that already have the proxy. In the
 * font dialog, only the style list's delegate and the line above it show Swedish words; the model
 * keeps the font's own names. The entry points for a given dialog force Qt's widget dialog,
 * because both changes work on its child widgets and layout.
 */
#include "platform/QtDialogTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

const QLocale& Swedish()
{
    // A function-local static, so the locale is built once, on first use.
    static const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    return swedish;
}

const QString DateFormat = QStringLiteral("yyyy-MM-dd HH:mm");

enum Column { Name, Size, Type, Modified };

class SwedishFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        // Other roles, the name column, and every column of a source that is not a
        // QFileSystemModel pass through unchanged.
        if (role != Qt::DisplayRole || !files || index.column() == Name)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const bool folder = files->isDir(source);
        switch (index.column()) {
        case Size:
            // Folders show no size; the Swedish locale writes sizes with a decimal comma, as in
            // the "999,99 KiB" used for the width below.
            return folder ? QString() : Swedish().formattedDataSize(files->size(source));
        case Type: {
            // Folders and drives have their translated type; a file's type is
            // its extension, as the user chose it in the filter.
            if (folder)
                break;
            // The source index is in the Type column, so the name is read from the same row's Name
            // column: "rapport.html" gives "html-fil", and a name with no suffix gives "Fil".
            const QString suffix = QFileInfo(files->fileName(source.siblingAtColumn(Name))).suffix();
            return suffix.isEmpty() ? QStringLiteral("Fil") : suffix + QStringLiteral("-fil");
        }
        case Modified:
            return Swedish().toString(files->lastModified(source), DateFormat);
        }
        // Reached by folders in the Type column, which keep Qt's own text.
        return QIdentityProxyModel::data(index, role);
    }
};

class WidenToColumns : public QObject {
public:
    WidenToColumns(QTreeView* view, QWidget* dialog) : QObject(dialog), view_(view) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Acts only on the dialog's own first show; deleteLater then removes the filter, so later
        // shows keep whatever size the user gave.
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* dialog = static_cast<QWidget*>(watched);
            const QHeaderView* header = view_->header();
            int columns = 0;
            for (int c = 0; c < header->count(); ++c)
                if (!header->isSectionHidden(c))
                    columns += header->sectionSize(c);
            // Example: visible sections totalling 700, a 15-pixel scroll bar and a 600-pixel
            // viewport make the dialog 115 pixels wider.
            const int missing = columns + view_->verticalScrollBar()->sizeHint().width() - view_->viewport()->width();
            if (missing > 0)
                dialog->resize(dialog->width() + missing, dialog->height());
            deleteLater();
        }
        // Never consumes the event, so the show goes on.
        return false;
    }

private:
    QTreeView* view_;
};

class SwedishStyleNames : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // Only the text drawn changes; the item's data stays the font's own name.
        return SwedishFontStyle(QStyledItemDelegate::displayText(value, locale));
    }
};

void UseSwedishColumns(QFileDialog& dialog)
{
    dialog.setProxyModel(new SwedishFileColumns(&dialog));
    // Looked up by object name; without that child, only the proxy is set.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        const QFontMetrics metrics(view->font());
        QHeaderView* header = view->header();
        // A stretched last column would take back the width given to it.
        header->setStretchLastSection(false);
        const struct {
            Column column;
            const char* widest;
        } columns[] = {{Size, "999,99 KiB"}, {Type, "html-fil"}, {Modified, "2026-12-31 23:59"}};
        for (const auto& c : columns) {
            // The widest expected text plus four average characters of margin; sections that are
            // already wider are left as they are.
            const int width = metrics.horizontalAdvance(QString::fromUtf8(c.widest)) + 4 * metrics.averageCharWidth();
            if (header->sectionSize(c.column) < width)
                header->resizeSection(c.column, width);
        }
        // Wide enough to show every column without scrolling sideways, once
        // the dialog has its size.
        dialog.installEventFilter(new WidenToColumns(view, &dialog));
    }
}

// Qt's own code opens file dialogs too (the print dialog's file button); they
// get the Swedish columns as they open.
class SwedishColumnsOnShow : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Sees every show in the application; the proxy check keeps a reopened dialog from getting
        // a second proxy and a second widening filter.
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched);
                dialog && !dynamic_cast<SwedishFileColumns*>(dialog->proxyModel()))
                UseSwedishColumns(*dialog);
        return false;
    }
};

}  // namespace

QString SwedishFontStyle(const QString& style)
{
    static const QHash<QString, QString> words = {
        {"regular", "normal"},    {"normal", "normal"},       {"roman", "normal"},      {"book", "normal"},
        {"bold", "fet"},          {"italic", "kursiv"},       {"oblique", "lutande"},   {"medium", "medel"},
        {"light", "tunn"},        {"thin", "hårfin"},         {"black", "svart"},       {"heavy", "tung"},
        {"condensed", "smal"},    {"narrow", "smal"},         {"semibold", "halvfet"},  {"demibold", "halvfet"},
        {"extrabold", "extra fet"}, {"ultrabold", "extra fet"}, {"extralight", "extra tunn"},
        {"ultralight", "extra tunn"}, {"semilight", "halvtunn"}, {"semicondensed", "halvsmal"},
        {"extracondensed", "extra smal"},
        {"expanded", "bred"},     {"demi", "halvfet"},
    };
    // "Demi Bold" and "Extra Light" are one word in other fonts' names.
    const QStringList parts = style.split(' ', Qt::SkipEmptyParts);
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Two words joined and lowercased are tried first: "Semi Bold Italic" becomes "halvfet
        // kursiv", then "Halvfet kursiv".
        const QString pair = i + 1 < parts.size() ? (parts[i] + parts[i + 1]).toLower() : QString();
        if (words.contains(pair)) {
            out << words.value(pair);
            ++i;
        } else {
            // Unknown words keep their own case.
            out << words.value(parts[i].toLower(), parts[i]);
        }
    }
    QString text = out.join(' ');
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

void ShowSwedishFileColumns(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    UseSwedishColumns(dialog);
}

void ShowSwedishFileColumnsInQtsFileDialogs()
{
    static SwedishColumnsOnShow watcher;
    QCoreApplication::instance()->installEventFilter(&watcher);
}

void ShowSwedishStyleNames(QFontDialog& dialog)
{
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // The style list and the line above it stand in the grid's third column.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    // If the dialog's grid is not laid out this way, the dialog is left untouched.
    if (!grid || !grid->itemAtPosition(1, 2) || !grid->itemAtPosition(2, 2))
        return;
    auto* edit = qobject_cast<QLineEdit*>(grid->itemAtPosition(1, 2)->widget());
    auto* list = qobject_cast<QListView*>(grid->itemAtPosition(2, 2)->widget());
    if (!edit || !list)
        return;
    list->setItemDelegate(new SwedishStyleNames(list));
    // The line only shows the chosen style; the dialog keeps its own name of it.
    auto translate = [edit] {
        const QString swedish = SwedishFontStyle(edit->text());
        // Setting the text fires textChanged again; the second pass finds the text unchanged,
        // since the table holds only English keys, so the recursion stops.
        if (swedish != edit->text())
            edit->setText(swedish);
    };
    QObject::connect(edit, &QLineEdit::textChanged, edit, translate);
    // Translates the style already shown when the dialog is set up.
    translate();
}
