#include "reduction/Flerkupong.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "platform/WaitCursor.h"
#include "reduction/ResultSummary.h"

const char* const SystemTooLargeMessage = "Systemet är större än 1 000 000 rader och måste reduceras.";

ConstructionWatcher::ConstructionWatcher()
{
    qApp->installEventFilter(this);
    sinceLabel_.start();
}

ConstructionWatcher::~ConstructionWatcher() { qApp->removeEventFilter(this); }

// What the press changed, and the hourglass, show before the work.
void ConstructionWatcher::starting() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void ConstructionWatcher::keptRows(int64 count)
{
    // The label is repainted whenever the queue is looked at; a few texts a
    // second are all the eye can follow.
    if (sinceLabel_.elapsed() >= 30) {
        Model().setText(MainText::RowSummary, QString::number(count));
        sinceLabel_.restart();
    }
}

bool ConstructionWatcher::stopRequested()
{
    // Paints and other pending work go on; the filter keeps input away.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return leftPress_;
}

void ConstructionWatcher::packing() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool ConstructionWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        leftPress_ = true;
    return QObject::eventFilter(watched, event);
}

ReductionResult ReduceSystem()
{
    WaitCursor wait;
    Model().announceCouponStateReset();
    ReductionSwitches sw;
    sw.startNumberConditions = Model().switchOn(ConditionSwitch::StartNr);
    sw.pointsConditions = Model().switchOn(ConditionSwitch::Points);
    sw.payoutInterval = Model().switchOn(ConditionSwitch::Payout);
    sw.otherConditions = Model().switchOn(ConditionSwitch::Other);
    ConstructionWatcher watcher;
    const ReductionResult result = ReduceSystem(G, sw, &watcher);
    ShowSystemHorseShare();
    return result;
}
