// "Konstruera system", "Avbryt" and "Beräkna" of the smart-reduction window.

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/Windows.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "points/TUtdelningen.h"
#include "reduction/ReductionEngine.h"
#include "reduction/SmartReduction.h"
#include "reduction/ResultSummary.h"
#include "reduction/TReduceraF.h"
#include "reduction/Flerkupong.h"
#include "reduction/TSlump.h"
#include "widgets/InputLock.h"

namespace {

// Lets the window system run while rows are drawn, so that the windows stay
// painted and "Avbryt" gets through; the count is shown every 100 kept rows.
class WindowPump : public SmartDrawObserver {
public:
    explicit WindowPump(QLabel* count) : count_(count) {}

    void kept(std::int32_t n) override
    {
        if (n % 100 == 0) {
            count_->setText(QString::number(n));
            count_->repaint();
        }
    }

    void afterDraw(std::int32_t) override
    {
        // A draw takes well under a microsecond; letting the window system in
        // a few dozen times a second keeps it as live as after every draw.
        if (clock_.isValid() && clock_.elapsed() < 10)
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        clock_.start();
    }

private:
    QLabel* count_;
    QElapsedTimer clock_;
};

}  // namespace

void TReduceraF::KnAvbrytClick() { G.AbortRequested = 1; }

void TReduceraF::KonstrueraknappClick()
{
    if (constructing_)
        return;
    ClearPayoutDistribution();
    KnAvbryt->show();
    SeedForConstruction(G, Slump->drawsWithCode());
    G.AbortRequested = 0;
    {
        // The normalised points go with the system, also when no row is drawn.
        const ModifiedWatch watch(G.SmartPointsNormalized);
        NormalizeSmartPoints(G);
    }

    RowTestGates gates;
    gates.winnerCounts = CBVinnare->isChecked();
    gates.groupConditions = CBVillkor->isChecked();
    gates.startNumberConditions = CBStartnr->isChecked();
    gates.pointsConditions = CBChans->isChecked();
    gates.payoutInterval = Model().switchOn(ConditionSwitch::Payout);
    gates.otherConditions = CBovrigt->isChecked();

    if (const int race = HighestRaceWithoutWeights(G)) {
        ShowMessage(QStringLiteral("Det är bara nollprocentare i avd. %1. Ändra!").arg(race));
    } else if (G.SingleRowCount <= 0) {
        ShowMessage(QStringLiteral("Radantal?"));
    } else {
        // Everything the drawing depends on is taken now: the wanted count, the
        // row difference, the weights and the settled parts of the row test.
        const std::int32_t wanted = G.SingleRowCount;
        int difference = 1;
        for (int k = 1; k <= 5; ++k)
            if (RBSkillnad[k]->isChecked())
                difference = k;
        const SmartDrawLists lists = BuildDrawLists(G);
        const RowTestSetup setup = PrepareRowTest(G, gates);
        const SmartRowTest passes = [&setup](const int h[9]) {
            std::uint8_t row[9] = {};
            for (int r = 1; r <= Races; ++r)
                row[r] = static_cast<std::uint8_t>(h[r]);
            return RowPasses(G, setup, row);
        };

        LRader->show();
        LRader->setText(QStringLiteral("0"));
        WaitCursor wait;
        std::int32_t n = 0;
        {
            // Only "Avbryt" and painting get through while rows are drawn: no other
            // command may change the marks, the conditions or the store meanwhile.
            constructing_ = true;
            InputLock lock(KnAvbryt);
            WindowPump pump(LRader);
            GeneratorDraws draws(G.Rng);
            n = DrawSmartRows(G, lists, difference, wanted, draws, passes, pump);
            constructing_ = false;
        }
        {
            // The rows are packed with every input held back and the windows painting.
            ConstructionWatcher watcher;
            FinishSmartConstruction(G, n, &watcher);
        }
        ShowSystemSummary();
    }

    KnAvbryt->hide();
    ShowReducedShare();
    LRader->setText(QString::number(G.RowCount));
}

void TReduceraF::Button3Click()
{
    // Counts the rows that the main window's marks and active conditions give,
    // and shows each horse's share of them; the system itself stays. The run
    // holds back other input and stops on a left press, as "Flerkupong" does.
    G.CountOnly = 1;
    ReduceSystem();
}
