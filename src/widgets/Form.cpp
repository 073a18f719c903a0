#include "widgets/Form.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>

#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "widgets/ScrollingClient.h"

Form::Form(QWidget* parent, const QString& caption, int clientWidth, int clientHeight, const QColor& background)
    : QDialog(parent, Qt::Dialog | TitleBarButtons)
{
    WatchWhereTheUserWorks();
    SetScreenFit(this, [this] { fitClient(); });
    setWindowTitle(caption);
    setClientSize(clientWidth, clientHeight);
    setBackground(background);
    setSizeGripEnabled(false);
}

void Form::setClientSize(int width, int height)
{
    design_ = QSize(width, height);
    if (client_) {
        client_->setFixedSize(design_);
        fitToScreen();
    } else {
        setFixedSize(design_);
    }
}

void Form::fitToScreen() { FitToItsScreen(this); }

void Form::fitClient()
{
    if (!client_) {
        if (ClientFitsScreen(this, design_, most_)) {
            setFixedSize(design_);
            return;
        }
        wrapClient();
    }
    FitClientToScreen(this, scroller_, design_, most_);
}

void Form::wrapClient()
{
    const QObjectList children = this->children();
    client_ = new QWidget;
    client_->setFixedSize(design_);
    // In the order of the list, so the stacking stays as it was built.
    for (QObject* o : children) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        const bool hidden = w->isHidden();
        w->setParent(client_);
        w->setVisible(!hidden);
    }
    scroller_ = MakeClientScroller(this, client_);
    scroller_->setVisible(true);
}

void Form::setBackground(const QColor& background) { SetWindowBackground(this, background); }

void Form::showModeless()
{
    opener_ = beside_ ? beside_.data() : DialogOwner();
    setModal(false);
    show();
    BringToFront(this);
}

int Form::showModal()
{
    opener_ = DialogOwner();
    return exec();
}

void Form::showModelessBeside(Form* window)
{
    beside_ = window;
    showModeless();
    beside_ = nullptr;
}

QList<QRect> Form::commandsOnScreen() const
{
    const QWidget* client = client_ ? client_ : this;
    const QRect area(QPoint(0, 0), design_);
    // The part of the client area on view, and where it shows in the window.
    QRect view = area;
    QPoint viewAt(0, 0);
    if (scroller_) {
        view = QRect(-client_->pos(), scroller_->viewport()->size());
        viewAt = scroller_->viewport()->mapTo(this, QPoint(0, 0));
    }
    // How far scrolling moves a span onto the view.
    const auto onView = [](int first, int last, int viewFirst, int viewLast) {
        if (first < viewFirst || last - first > viewLast - viewFirst)
            return viewFirst - first;
        return last > viewLast ? viewLast - last : 0;
    };
    QList<QRect> rects;
    for (const QAbstractButton* b : client->findChildren<QAbstractButton*>()) {
        QRect r(b->mapTo(client, QPoint(0, 0)), b->size());
        if (!b->isVisibleTo(this) || !area.contains(r.center()))
            continue;
        r.translate(onView(r.left(), r.right(), view.left(), view.right()),
                    onView(r.top(), r.bottom(), view.top(), view.bottom()));
        rects << r.translated(geometry().topLeft() + viewAt - view.topLeft());
    }
    return rects;
}

QPoint Form::firstPlace(const QSize& outer) const { return CentredOverMainWindow(this, outer); }

void Form::showEvent(QShowEvent* event)
{
    // Shown again by the window system, as when restored from the task bar, the
    // window stays where it was.
    if (event->spontaneous()) {
        fitToScreen();
        QDialog::showEvent(event);
        return;
    }
    // Where the user left it, else beside the window asked for or at its own
    // place, as the first time.
    const std::optional<QPoint> kept = PlaceTheUserLeft(this);
    most_.reset();
    fitToScreen();
    if (kept) {
        PlaceFrame(this, *kept);
    } else if (beside_ && beside_->isVisible()) {
        const QPointer<const Form> beside = beside_.data();
        const auto place = [this, beside](const QSize& outer) {
            QList<QRect> commands = beside->commandsOnScreen();
            for (const QWidget* c : commandsNamedElsewhere()) {
                if (c->isVisible())
                    commands << QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
            }
            return PlaceBeside(OuterRect(beside), commands, outer, ScreenOf(beside).available, BarBreadth(this));
        };
        // Shorter, scrolling its client area, where only that leaves the commands clear.
        if (const QRect room = place(OuterRect(this).size()); room.height() < OuterRect(this).height()) {
            most_ = room.size();
            fitToScreen();
        }
        PlaceFrameBy(this, [this, beside, place](const QSize& outer) {
            return beside ? place(outer).topLeft() : firstPlace(outer);
        });
    } else {
        PlaceFrameBy(this, [this](const QSize& outer) { return firstPlace(outer); });
    }
    QDialog::showEvent(event);
}

void Form::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        KeysBackOnClosing(this, opener_);
    QDialog::hideEvent(event);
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
