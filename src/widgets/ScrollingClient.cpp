#include "widgets/ScrollingClient.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>

#include "platform/Screen.h"

namespace {

QSize Room(const QWidget* window)
{
    return ScreenOf(window).available.size().shrunkBy(WindowFrame(window));
}

int BarBreadth(const QWidget* widget) { return widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget); }

}  // namespace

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

bool ClientFitsScreen(const QWidget* window, const QSize& client)
{
    const ClientFit fit = FitClientArea(client, Room(window), BarBreadth(window));
    return !fit.vertical && !fit.horizontal;
}

void FitClientToScreen(QWidget* window, QScrollArea* scroller, const QSize& client)
{
    const ClientFit fit = FitClientArea(client, Room(window), BarBreadth(scroller));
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
