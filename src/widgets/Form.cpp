#include "widgets/Form.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QPointer>
#include <QShowEvent>

#include "platform/Screen.h"

namespace {
QPointer<QWidget> g_centreOver;
}

Form::Form(QWidget* parent, const QString& caption, int clientWidth, int clientHeight, const QColor& background)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setClientSize(clientWidth, clientHeight);
    setBackground(background);
    setSizeGripEnabled(false);
}

void Form::setClientSize(int width, int height) { setFixedSize(width, height); }

void Form::setBackground(const QColor& background)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
    setAutoFillBackground(true);
}

void Form::showModeless()
{
    setModal(false);
    show();
    raise();
    activateWindow();
}

int Form::showModal() { return exec(); }

void Form::setCentreOver(QWidget* window) { g_centreOver = window; }

void Form::placeOnScreen(const QPoint& topLeft) { move(KeepOnScreen(topLeft, CurrentScreen().available)); }

void Form::showEvent(QShowEvent* event)
{
    // Centred over the main window the first time, kept inside the work area;
    // afterwards the window reopens where the user left it.
    if (!placed_) {
        placed_ = true;
        QWidget* over = g_centreOver ? g_centreOver.data() : parentWidget();
        const QRect centre = over && over != this ? over->frameGeometry() : CurrentScreen().available;
        placeOnScreen(centre.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
                button->click();
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
