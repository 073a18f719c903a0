/*
 * Checks that the program's windows look the same under a dark application palette as under the
 * default one, and that Qt's own dialogs opened over a window take on that dark palette. Each
 * window is shown and grabbed to an image. Every visible text found in it is scored by the
 * contrast between the commonest pixel colour of its rectangle and the pixel that stands out most
 * from it. The first test builds all windows twice, once with the default palette and once under
 * DarkPalette set through ApplicationPalette, then compares text counts, unreadable texts and
 * images. Text keys come from widget paths, so the two sets of windows can be matched.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTimer>

#include <cmath>

#include "mainwindow/Windows.h"
#include "output/TSkriva.h"
#include "platform/Dialogs.h"
#include "support/AppWindows.h"
#include "widgets/CellGrid.h"

namespace {

// The colours a dark desktop theme (Breeze Dark) gives every Qt program.
QPalette DarkPalette()
{
    const QColor window(49, 54, 59), text(239, 240, 241), base(35, 38, 41), grey(110, 113, 117);
    QPalette p;
    const struct {
        QPalette::ColorRole role;
        QColor colour;
    } roles[] = {
        {QPalette::Window, window},
        {QPalette::WindowText, text},
        {QPalette::Base, base},
        {QPalette::AlternateBase, window},
        {QPalette::Text, text},
        {QPalette::PlaceholderText, grey},
        {QPalette::Button, window},
        {QPalette::ButtonText, text},
        {QPalette::BrightText, Qt::white},
        {QPalette::Light, QColor(64, 70, 76)},
        {QPalette::Midlight, QColor(56, 62, 67)},
        {QPalette::Mid, QColor(37, 41, 44)},
        {QPalette::Dark, QColor(25, 27, 29)},
        {QPalette::Shadow, QColor(18, 20, 21)},
        {QPalette::Highlight, QColor(61, 174, 233)},
        {QPalette::HighlightedText, text},
        {QPalette::Link, QColor(41, 128, 185)},
        {QPalette::LinkVisited, QColor(127, 140, 141)},
        {QPalette::ToolTipBase, window},
        {QPalette::ToolTipText, text},
    };
    // The two-argument setColor sets the role in every colour group, so Active, Inactive and
    // Disabled start equal; the loop below then greys only the disabled text roles.
    for (const auto& r : roles)
        p.setColor(r.role, r.colour);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, grey);
    return p;
}

// The application's palette for the object's life, as a desktop theme sets it.
class ApplicationPalette {
public:
    // Keeps the current application palette so the destructor can restore it, also when a fatal
    // assertion returns from the test early.
    explicit ApplicationPalette(const QPalette& palette) : before_(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(before_); }

private:
    QPalette before_;
};

// Relative luminance of an sRGB colour as WCAG defines it: each channel is linearised, then
// weighted, so white gives 1.0 and black 0.0.
double Luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// WCAG contrast ratio, from 1 for equal colours up to 21 for white against black, (1.0 + 0.05) /
// (0.0 + 0.05); the order of the arguments does not matter.
double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text as drawn: the colour that covers most of its
// rectangle lies behind it, and the pixel that stands out most is the text.
double RenderedContrast(const QImage& image, const QRect& rect)
{
    // Alpha is forced to opaque, so colours differing only in alpha count as one.
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    // Strict > keeps the first colour met among equal counts, and QHash order is unspecified, so a
    // tie between two colours may pick either.
    QRgb behind = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), behind = it.key();
    // Starting at 1.0, the lowest ratio there is, a one-colour rectangle scores 1.0, which the
    // caller treats as unreadable.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, Contrast(it.key(), behind));
    return best;
}

// A text a window shows and the rectangle of the window it is drawn in.
struct Text {
    // Built from the widget path, so it is the same in rebuilt windows; light and dark results are
    // paired by it.
    QString key;
    // Readable name and text, used only in failure messages.
    QString what;
    // In window coordinates and clipped to what shows, the same coordinates used to read the
    // window's grabbed image.
    QRect rect;
};

// The part of a rectangle of the widget that shows in its window.
QRect InWindow(const QWidget* w, const QWidget* window, const QRect& local)
{
    // Moves the rectangle into window coordinates, then cuts it by each ancestor's area up to the
    // window, so parts a parent clips away drop out; an empty result means none of it shows.
    QRect r(w->mapTo(window, local.topLeft()), local.size());
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r & window->rect();
}

// Where the widget sits among the window's widgets, the same in each new set of windows.
QString Path(const QWidget* w, const QWidget* window)
{
    QString path;
    // Walking upward and prepending builds the path top-down. Each step is the object name and the
    // index among the parent's children, e.g. "/frame#2/ok#0"; the index keeps unnamed siblings
    // apart.
    for (; w && w != window; w = w->parentWidget())
        path.prepend(QStringLiteral("/%1#%2").arg(w->objectName()).arg(w->parent()->children().indexOf(w)));
    return path;
}

QRect TextRect(const QWidget* w, const QRect& within, Qt::Alignment alignment, const QString& text)
{
    // Asks the style where it would place the aligned text, then clips that to the given
    // rectangle, since a text wider than the widget overflows itemTextRect's result.
    return w->style()->itemTextRect(w->fontMetrics(), within, static_cast<int>(alignment), w->isEnabled(), text) &
           within;
}

QRect ButtonTextRect(const QAbstractButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    // Check boxes and radio buttons use their whole contents area beside the indicator; push
    // buttons narrow their contents area to the centred text.
    if (qobject_cast<const QCheckBox*>(b))
        return b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    if (qobject_cast<const QRadioButton*>(b))
        return b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    return TextRect(b, contents, Qt::AlignCenter, b->text());
}

// Every text of the window that shows: labels, buttons, box titles, fields,
// table items and the cells of the cell families.
QList<Text> ShownTexts(const QString& windowName, QWidget* window)
{
    QList<Text> texts;
    // Skips blank texts, widgets hidden within the window and rectangles clipped away entirely, so
    // RenderedContrast never gets an empty rectangle. The part suffix separates several texts of
    // one widget, such as table cells.
    const auto add = [&](const QWidget* w, const QString& text, const QRect& local, const QString& part = {}) {
        if (text.trimmed().isEmpty() || !w->isVisibleTo(window))
            return;
        const QRect r = InWindow(w, window, local);
        if (r.isEmpty())
            return;
        const QString name = w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
        texts.append({windowName + Path(w, window) + part,
                      windowName + QLatin1Char('/') + name + part + QStringLiteral(" \"") + text.simplified() +
                          QLatin1Char('"'),
                      r});
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Only a single-line plain label has a text rectangle the style can place; wrapped or
            // rich text is measured over the whole contents area.
            const bool plain = !l->wordWrap() && !Qt::mightBeRichText(l->text());
            add(l, l->text(), plain ? TextRect(l, l->contentsRect(), l->alignment(), l->text()) : l->contentsRect());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            add(b, b->text(), ButtonTextRect(b));
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.textAlignment = g->alignment();
            opt.subControls = QStyle::SC_GroupBoxLabel;
            add(g, g->title(), g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // The text lies inside the text margins and, when framed, inside the frame width on
            // every side.
            const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
            add(e, e->displayText(), e->rect().marginsRemoved(e->textMargins()).adjusted(frame, frame, -frame, -frame));
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            add(m, m->toPlainText(), m->viewport()->geometry());
        } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (const QTableWidgetItem* item = t->item(r, c))
                        add(t, item->text(), t->visualItemRect(item).translated(t->viewport()->pos()),
                            QStringLiteral("[%1,%2]").arg(r).arg(c));
        } else if (auto* grid = qobject_cast<CellGrid*>(w)) {
            for (int i = 0; i < grid->count(); ++i) {
                const CellGrid::Cell& cell = grid->cell(i);
                if (cell.visible)
                    add(grid, grid->shownCaption(i), cell.rect.translated(-grid->pos()),
                        QLatin1Char('.') + cell.name);
            }
        }
    }
    return texts;
}

struct Look {
    QMap<QString, QImage> images;       // each window as it shows
    QMap<QString, QString> unreadable;  // key -> the text, below 3:1
    int texts = 0;
};

// Shows each window in turn and measures every text it shows.
Look ShowEveryWindow()
{
    Look look;
    for (const WindowEntry& entry : AllWindows()) {
        entry.window->show();
        // The text rectangles are measured on this image, so it is grabbed while the window is
        // shown.
        const QImage image = entry.window->grab().toImage();
        look.images.insert(entry.name, image);
        for (const Text& t : ShownTexts(entry.name, entry.window)) {
            ++look.texts;
            // Below 3:1 the text is recorded by key as unreadable; whether that fails is decided
            // by the test.
            if (RenderedContrast(image, t.rect) < 3.0)
                look.unreadable.insert(t.key, t.what);
        }
    }
    // Every window is hidden at the end, so the next showing starts from the same state.
    for (const WindowEntry& entry : AllWindows())
        entry.window->hide();
    return look;
}

}  // namespace

// A dark desktop theme leaves the windows as the light layout draws them: no
// text becomes unreadable, and no control turns dark among the light ones.
TEST(DarkTheme, WindowsKeepTheirLightLookAndEveryTextStaysReadable)
{
    EnsureWindows();
    // A blinking text cursor would tell the two showings apart.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const Look light = ShowEveryWindow();
    Look dark;
    {
        // The desktop's theme is there when the program starts.
        DestroyAllWindows();
        // The palette is set before EnsureWindows builds new windows, so they are created under
        // it; they are destroyed again before the scope ends and the palette is restored.
        ApplicationPalette theme(DarkPalette());
        EnsureWindows();
        dark = ShowEveryWindow();
        DestroyAllWindows();
    }
    QApplication::setCursorFlashTime(flash);

    // A floor on the count keeps a measurement that found no texts from passing on its own.
    EXPECT_GT(light.texts, 1500);
    EXPECT_EQ(dark.texts, light.texts);
    // Texts already below 3:1 in the light look are tolerated; only texts the dark palette makes
    // unreadable fail.
    for (auto it = dark.unreadable.cbegin(); it != dark.unreadable.cend(); ++it)
        EXPECT_TRUE(light.unreadable.contains(it.key())) << it.value().toStdString() << " unreadable on a dark theme";
    // Images compare pixel for pixel; a window missing from the dark set yields a null image and
    // fails.
    for (auto it = light.images.cbegin(); it != light.images.cend(); ++it)
        EXPECT_TRUE(it.value() == dark.images.value(it.key())) << it.key().toStdString() << " looks otherwise";
}

// Qt's own dialogs over a window of the program keep the desktop's theme.
TEST(DarkTheme, QtDialogsOverTheWindowsFollowTheDesktop)
{
    EnsureWindows();
    // Here the windows already exist when the dark palette is set, while the dialogs are created
    // after it.
    ApplicationPalette theme(DarkPalette());
    QWidget* const window = Skriva;
    window->show();
    ASSERT_TRUE(BecameActive(window));
    int looked = 0;
    // Runs inside the dialog's own event loop: checks that the dialog belongs to the window and
    // that it and every child show the dark palette's active colours, then rejects it so the
    // blocking call returns.
    const auto followsTheDesktop = [&](QDialog* dialog) {
        ASSERT_NE(dialog, nullptr);
        ++looked;
        EXPECT_EQ(dialog->parentWidget(), window);
        const QPalette dark = DarkPalette();
        QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
        widgets << dialog;
        for (const QWidget* w : widgets)
            for (const QPalette::ColorRole role :
                 {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
                EXPECT_EQ(w->palette().color(QPalette::Active, role), dark.color(QPalette::Active, role))
                    << w->metaObject()->className() << " " << w->objectName().toStdString() << " role " << role;
        dialog->reject();
    };
    QtDialogProvider dialogs;
    // A zero-time timer fires only once the modal dialog's loop runs, by which time it is the
    // active modal widget.
    QTimer::singleShot(0, [&] { followsTheDesktop(qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); });
    dialogs.showMessage(QStringLiteral("Filen kunde inte sparas."));
    // The window is made active again before the second dialog, as it was before the first.
    window->activateWindow();
    ASSERT_TRUE(BecameActive(window));
    QTimer::singleShot(0, [&] { followsTheDesktop(qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); });
    dialogs.getOpenFileName(QStringLiteral("Hämta system"), {}, QStringLiteral("Valdra för V85 (*.V85)|*.V85"));
    // A count of two shows both timers found a dialog; a lambda that never ran would leave it
    // short.
    EXPECT_EQ(looked, 2);
    window->hide();
}
