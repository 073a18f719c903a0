// The start-list window's row orders and its column switches.

#include <QCheckBox>
#include <QLabel>

#include "core/FileReader.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "output/FileNames.h"
#include "platform/Dialogs.h"
#include "points/PointsConditions.h"
#include "points/PointsFile.h"
#include "startlists/TData.h"
#include "widgets/CellGrid.h"

using namespace StartListOrder;

// order[p] names the panel that goes on row p, and that panel is moved to the top stored for row
// p. Only entries 1 to MaxStartNr of the order are read, so entry 0 is never used.
void TData::LayOut(int race, const RowOrder& order)
{
    for (int p = 1; p <= MaxStartNr; ++p)
        SetPanelTop(race, order[p], G.RowTop[p]);
}

// Each race from 1 to Races is laid out by its own bet-percent order. FinishBetPercentOrdering
// runs once, after every race is placed.
void TData::OrderByBetPercent()
{
    for (int r = 1; r <= Races; ++r)
        LayOut(r, BetPercentOrder(G, r));
    FinishBetPercentOrdering(G);
}

void TData::Button2Click()
{
    // The label names the order now in force. Every fixed order also sets OwnOrderMode to 0 before
    // rows are moved.
    Lordning->setText(QStringLiteral("streck"));
    G.OwnOrderMode = 0;
    OrderByBetPercent();
}

void TData::Button3Click()
{
    Lordning->setText(QStringLiteral("startnr"));
    G.OwnOrderMode = 0;
    // Every race gets the same start-number order, because ByStartNumber takes no race data.
    for (int r = 1; r <= Races; ++r)
        LayOut(r, ByStartNumber());
}

void TData::Button17Click()
{
    Lordning->setText(QStringLiteral("odds"));
    G.OwnOrderMode = 0;
    // Each race is ordered by its own odds values.
    for (int r = 1; r <= Races; ++r)
        LayOut(r, ByOdds(G.OddsValue[r]));
}

void TData::Button5Click()
{
    // The own order sets OwnOrderMode to 1, MoveDirection to 0 and RelayAllRaces to true, all
    // before MoveInOwnOrder is called.
    Lordning->setText(QStringLiteral("egen"));
    G.OwnOrderMode = 1;
    MoveDirection = 0;
    RelayAllRaces = true;
    MoveInOwnOrder();
}

void TData::Button11Click()
{
    Lordning->setText(QStringLiteral("poäng"));
    G.OwnOrderMode = 0;
    // Rows are sorted by each race's start-list points, highest first.
    for (int r = 1; r <= Races; ++r)
        LayOut(r, Descending(G.StartListPoints[r]));
}

void TData::Button12Click()
{
    // A cancelled dialog returns an empty name and nothing is read. A chosen name is given the
    // .str extension before reading.
    QString name = GetOpenFileName(QStringLiteral("Poäng(*.str)|*.str"));
    if (name.isEmpty())
        return;
    name = WithExtension(name, QStringLiteral(".str"));
    QStringList lines;
    QString error;
    // A file that cannot be read shows the reader's error and ends the load.
    if (!TextFile::Read(name, PointsFileKind, lines, &error)) {
        ShowMessage(error);
        return;
    }
    // Read as the points editor reads the file: a damaged one changes nothing.
    if (!ReadStartListPointsLines(G, lines, LocaleDecimalPoint(), error))
        ShowMessage(FileReader::DamagedText(name, error));
}

void TData::Button22Click()
{
    // The flag toggles between 0 and 1; any value other than 0 becomes 0.
    G.ShowOdds = G.ShowOdds == 0 ? 1 : 0;
    ShowOddsOrTrend();
}

void TData::CaptureDisplayRanking()
{
    // For each race and row p, the horse h whose panel top equals row p's top gets p as its
    // display rank. If two rows share a top, the later row wins. A horse on no row keeps its old
    // rank.
    for (int r = 1; r <= Races; ++r)
        for (int p = 1; p <= MaxStartNr; ++p)
            for (int h = 1; h <= MaxStartNr; ++h)
                if (PanelTop(r, h) == G.RowTop[p])
                    G.DisplayRank[r][h] = p;
}

void TData::CBStreckClick()
{
    // Every bet label in every race follows the box.
    const bool show = CBStreck->isChecked();
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            SetLabelVisible(BetGrid, r, n, show);
}

void TData::CBKuskClick()
{
    const bool show = CBKusk->isChecked();
    // The name width is set before the drivers are shown or hidden: 58 with drivers, 107 without.
    nameWidth_ = show ? 58 : 107;
    SetDriversVisible(show);
}

void TData::CBOddsClick()
{
    const bool show = CBOdds->isChecked();
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            SetLabelVisible(OddsGrid, r, n, show);
}

void TData::CBStr100Click() { SetDriversVisible(CBStr100->isChecked()); }

void TData::CBStartClick()
{
    // Each horse name is written into the name cell found by race and start number. The row texts
    // are fitted only after every name is set.
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            NameGrid->setCaption(NameGrid->indexOf(r, n), G.HorseName[r][n]);
    FitRowTexts();
}

void TData::CBPoengClick()
{
    // The box ends unchecked and every points label ends hidden, whatever state it had before.
    CBPoeng->setChecked(false);
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            SetLabelVisible(PointsGrid, r, n, false);
}
