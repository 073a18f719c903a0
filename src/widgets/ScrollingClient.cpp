#include "widgets/ScrollingClient.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>

#include "platform/Screen.h"

namespace {

QSize Room(const QWidget* window, const std::optional<QSize>& most)
{
    const QSize room = ScreenOf(window).available.size();
    return (most ? room.boundedTo(*most) : room).shrunkBy(WindowFrame(window));
}

}  // namespace

int BarBreadth(const QWidget* window)
{
    return window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
}

QScrollArea* MakeClientScroller(QWidget* window, QWidget* client)
{
    auto* scroller = new QScrollArea(window);
    scroller->setObjectName("Scroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    client->setObjectName("Client");
    client->setAutoFillBackground(true);
    scroller->setWidget(client);
    scroller->setGeometry(window->rect());
    return scroller;
}

bool ClientFitsScreen(const QWidget* window, const QSize& client, const std::optional<QSize>& most)
{
    const ClientFit fit = FitClientArea(client, Room(window, most), BarBreadth(window));
    return !fit.vertical && !fit.horizontal;
}

void FitClientToScreen(QWidget* window, QScrollArea* scroller, const QSize& client, const std::optional<QSize>& most)
{
    const ClientFit fit = FitClientArea(client, Room(window, most), BarBreadth(scroller));
    scroller->setVerticalScrollBarPolicy(fit.vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(fit.horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    window->setFixedSize(fit.size);
    const QSize before = scroller->size();
    scroller->setGeometry(window->rect());
    // A hidden scroller lays out its view only when told of its size; presses
    // on a window not yet shown must find the controls where they will be.
    QResizeEvent resized(scroller->size(), before);
    QCoreApplication::sendEvent(scroller, &resized);
}
