#pragma once
// Base of every window but the main one: a fixed-size window that lives for the
// whole run, is shown modeless or modal on demand and is hidden, never freed.

#include <QColor>
#include <QDialog>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>

#include <optional>

#include "platform/Screen.h"
#include "widgets/Colours.h"

class QScrollArea;

// The title bar of the program's windows, all of a fixed size: the caption, the
// system menu and the close box, no maximise box; a window the user may put
// aside adds Qt::WindowMinimizeButtonHint. With the customise hint the window
// system is given these buttons as they stand, not Qt's defaults for the kind
// of window.
inline constexpr Qt::WindowFlags TitleBarButtons =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

class Form : public QDialog {
    Q_OBJECT
public:
    Form(QWidget* parent, const QString& caption, int clientWidth, int clientHeight,
         const QColor& background = Colours::ButtonFace);

    void setClientSize(int width, int height);
    void setBackground(const QColor& background);
    // Shows the window without blocking.
    void showModeless();
    // Shows the window and waits until it is hidden again.
    int showModal();
    // Shows the window without blocking, beside `window` (unless the user has
    // moved it), clear of as many of that window's commands as the screen allows,
    // shorter and scrolling where only that leaves them clear.
    void showModelessBeside(Form* window);
    // The screen rectangles of the window's buttons and boxes, each where it
    // shows once the user has scrolled to it.
    QList<QRect> commandsOnScreen() const;

    // The widget that holds the window's controls at their design positions: the
    // window itself, or, once the window has not fitted the screen, the client
    // area inside its scroller.
    QWidget* client() { return client_ ? client_ : this; }
    // The scroller of a window that has not fitted the screen; nullptr before.
    QScrollArea* scroller() const { return scroller_; }
    // Fits the window to the screen: a window larger than the available area
    // shrinks to it and scrolls its client area. Done on every showing, and
    // whenever the screen or the frame changes (SetScreenFit).
    void fitToScreen();

protected:
    // Where the window's frame goes as it shows, for its outer size, unless the
    // user has moved it: centred over the main window unless the window has a
    // place of its own.
    virtual QPoint firstPlace(const QSize& outer) const;
    // Commands on other windows than the one it opens beside that this window
    // tells the user to press: it opens clear of them too.
    virtual QList<const QWidget*> commandsNamedElsewhere() const { return {}; }
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Enter presses only the button that has the focus: no window has a default
    // button that Enter in a field would press behind the user's back.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Sizes the window for its screen and frame, scrolling its client area where
    // it does not fit.
    void fitClient();
    // Moves the controls into a client area inside a scroller.
    void wrapClient();

    QPointer<Form> beside_;
    // The window the user opened this one from, who gets the keys back when it closes.
    QPointer<QWidget> opener_;
    QSize design_;
    // The most the window, frame included, may take at this showing: the room
    // beside the window it opens beside that leaves that window's commands clear.
    std::optional<QSize> most_;
    QScrollArea* scroller_ = nullptr;
    QWidget* client_ = nullptr;
};
