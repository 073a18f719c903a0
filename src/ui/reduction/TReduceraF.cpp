/*
 * Builds the smart-reduction window's three horse grids, its points edits and its hidden
 * coupon-state controls, and keeps their colours and captions in step with the model's signals.
 * The unreduced and reduced grids sit on maroon blocks with the points edits between them, and a
 * betting grid lies past the right edge. SetHorseColour paints one horse's cell in all four at
 * once. BuildGrids must run before BuildCommandControls, because the latter installs filters on
 * PointsEdit and ReducedGrid.
 */
#include "reduction/TReduceraF.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "platform/Printer.h"
#include "reduction/ResultSummary.h"
#include "widgets/CellGrid.h"
#include "widgets/ColourBlock.h"
#include "widgets/Colours.h"

using namespace Colours;

namespace {

QLabel* MakeText(QWidget* parent, const QString& text, const QRect& r, const QFont& font,
                 Qt::Alignment align = Qt::AlignCenter)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setGeometry(r);
    l->setAlignment(align);
    return l;
}

// Headings of one horse grid: the title, "Avdelning" over the race digits and
// the start numbers at the left (and the right when asked).
void MakeGridHeadings(QWidget* parent, const QString& title, int left, int top, int across, int width,
                      bool numbersRight)
{
    const QFont arial8 = ScreenFont("Arial", 8);
    // The title sits 50 pixels above the grid, "Avdelning" 33 above and the race digits 17 above.
    // The title and "Avdelning" each span eight columns (across * 8).
    MakeText(parent, title, QRect(left, top - 50, across * 8, 15), ScreenFont("Arial", 8, true));
    MakeText(parent, QStringLiteral("Avdelning"), QRect(left, top - 33, across * 8, 14), arial8);
    for (int r = 1; r <= Races; ++r)
        MakeText(parent, QString::number(r), QRect(left + across * (r - 1), top - 17, width, 14), arial8);
    for (int h = 1; h <= MaxStartNr; ++h) {
        const int y = top + 15 * (h - 1);
        // Start numbers take 16-pixel cells that end 4 pixels left of the grid, aligned right.
        // With numbersRight a second copy starts 3 pixels past the eighth column.
        MakeText(parent, QString::number(h), QRect(left - 20, y, 16, 14), arial8, Qt::AlignRight | Qt::AlignVCenter);
        if (numbersRight)
            MakeText(parent, QString::number(h), QRect(left + across * 8 + 3, y, 16, 14), arial8,
                     Qt::AlignLeft | Qt::AlignVCenter);
    }
}

CellGrid* MakeShareGrid(QWidget* parent, const char* objectName, const char* prefix, int left, int top,
                        int across, int width, const QString& caption)
{
    auto* grid = new CellGrid(parent);
    grid->setObjectName(QLatin1String(objectName));
    const QFont arial8 = ScreenFont("Arial", 8);
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            // Cell names join prefix, race and start number with no separator, so "o" with race 8,
            // start 15 gives o815. Rows step 15 pixels but are 14 high, and columns step `across`
            // but are `width` wide, leaving one-pixel gaps.
            const int i = grid->addCell(QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(r).arg(h),
                                        QRect(left + across * (r - 1), top + 15 * (h - 1), width, 14), r, h);
            grid->setFont(i, arial8);
            // Every cell starts with the given caption in black on white.
            grid->setLook(i, caption, White, Black);
        }
    return grid;
}

}  // namespace

TReduceraF::TReduceraF(QWidget* parent)
    : Form(parent, QStringLiteral("Varierande reducering"), 734, 522, LightCream)
{
    setObjectName("ReduceraF");
    // Kept open beside the main window while the user works; it may be put aside.
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setFont(ScreenFont("Arial", 8));
    // The grids must exist before the other builders run: BuildCommandControls wires filters onto
    // PointsEdit and ReducedGrid.
    BuildGrids();
    BuildCouponStateControls();
    BuildCommandControls();
    // The coupon state (the "Kuponger" and "Enkelrader" buttons and counters) goes
    // back to its start when a change makes the results stale, or a command asks it.
    connect(&Model(), &SystemModel::couponStateReset, this, &TReduceraF::ResetCouponState);
    // A change of the single coupon closes the window if it is showing and may blank the unreduced
    // shares.
    connect(&Model(), &SystemModel::singleCouponChanged, this, &TReduceraF::ResetReduceraF);
    connect(&Model(), &SystemModel::reducedSharesLoaded, this, &TReduceraF::ShowReducedShare);
    connect(&Model(), &SystemModel::horseGroupChanged, this, &TReduceraF::ShowHorseGroup);
    connect(&Model(), &SystemModel::marksCleared, this, &TReduceraF::ClearCouponGrids);
    connect(&Model(), &SystemModel::marksLoaded, this, &TReduceraF::PaintCouponGroups);
    // Share changes are passed to ShowHorseShares with ShareGrid as the target. The reduced grid
    // is refreshed only through reducedSharesLoaded.
    connect(&Model(), &SystemModel::horseSharesChanged, this, [this] { ShowHorseShares(ShareGrid); });
}

void TReduceraF::ShowHorseGroup(int race, int startNr, int /*before*/)
{
    // Only the group number now held in row 0 counts, and the before value is ignored. For
    // example, 3 paints Group(3) and 0 paints white.
    const int now = G.HorseGroups[race][0][startNr];
    SetHorseColour(race, startNr, now != 0 ? Group(now) : White);
}

void TReduceraF::ClearCouponGrids()
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            SetHorseColour(r, h, White);
}

void TReduceraF::PaintCouponGroups()
{
    // Groups run upward and each hit overwrites, so a horse flagged in groups 2 and 5 ends in
    // Group(5). Unflagged horses keep their colour.
    for (int r = 1; r <= Races; ++r)
        for (int g = 1; g <= Groups; ++g)
            for (int h = 1; h <= MaxStartNr; ++h)
                if (G.HorseGroups[r][g][h] == 1)
                    SetHorseColour(r, h, Group(g));
}

void TReduceraF::BuildGrids()
{
    // Unreduced shares: white cells on a maroon block, so thin maroon lines part them.
    MakeGridHeadings(this, QStringLiteral("Oreducerat system [%]"), 69, 72, 21, 20, false);
    // The block starts one pixel up and left of the grid and measures 21*8+1 by 15*15+1, that is
    // 169 by 226. Its maroon shows through every one-pixel gap between cells.
    MakeColourBlock(this, QRect(68, 71, 21 * 8 + 1, 15 * 15 + 1), Maroon);
    ShareGrid = MakeShareGrid(this, "ShareGrid", "o", 69, 72, 21, 20, QStringLiteral("   0"));

    MakeGridHeadings(this, QStringLiteral("Poäng, ange 0 - 100"), 258, 72, 27, 27, false);
    const QFont arial8 = ScreenFont("Arial", 8);
    // Tab runs race by race, each race from start number 1 down.
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("p%1%2").arg(r).arg(h));
            // Edits are 16 high on a 15-pixel pitch from y 71, so neighbouring edits overlap by
            // one pixel and share their borders.
            e->setGeometry(258 + 27 * (r - 1), 71 + 15 * (h - 1), 27, 16);
            e->setAlignment(Qt::AlignCenter);
            e->setFont(arial8);
            e->setFrame(false);
            e->setTextMargins(0, 0, 0, 0);
            e->setContentsMargins(0, 0, 0, 0);
            // Auto-fill lets the Window colour that SetHorseColour sets show behind the frameless
            // edit.
            e->setAutoFillBackground(true);
            PointsEdit[r][h] = e;
        }
    MakeGridHeadings(this, QStringLiteral("Reducerat system [%]"), 496, 72, 21, 20, true);
    MakeColourBlock(this, QRect(495, 71, 21 * 8 + 1, 15 * 15 + 1), Maroon);
    ReducedGrid = MakeShareGrid(this, "ReducedGrid", "r", 496, 72, 21, 20, QStringLiteral("0"));

    // The betting-percentage column lies right of the client area; nobody sees it.
    BetGrid = MakeShareGrid(this, "BetGrid", "s", 796, 73, 18, 17, QString());

    // Every horse starts white in all four controls. This needs BetGrid, so it must come after
    // every grid is built.
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            SetHorseColour(r, h, White);
}

void TReduceraF::BuildCouponStateControls()
{
    // ResetCouponState later writes three spaces here.
    Label21 = new QLabel(QStringLiteral("           "), this);
    Label21->setObjectName("Label21");
    Label21->move(64, 478);
    Minskamer = new QPushButton(QStringLiteral("Kasta kup. medelv. minst 3 kr"), this);
    Minskamer->setObjectName("Minskamer");
    Minskamer->setEnabled(false);
    Button5 = new QPushButton(QStringLiteral("Enkelrader"), this);
    Button5->setObjectName("Button5");
    Button5->setEnabled(false);
    Button11 = new QPushButton(QStringLiteral("Kuponger"), this);
    Button11->setObjectName("Button11");
    for (QPushButton* b : {Minskamer, Button5, Button11})
        b->hide();
}

void TReduceraF::SetHorseColour(int race, int startNr, const QColor& colour)
{
    // Only the background changes; each grid cell keeps its own foreground.
    for (CellGrid* grid : {BetGrid, ShareGrid}) {
        const int i = grid->indexOf(race, startNr);
        grid->setColors(i, colour, grid->cell(i).foreground);
    }
    QLineEdit* e = PointsEdit[race][startNr];
    QPalette pal = e->palette();
    // Base colours the text area and Window colours the auto-filled background, so both follow the
    // horse's group.
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Window, colour);
    e->setPalette(pal);
    const int i = ReducedGrid->indexOf(race, startNr);
    ReducedGrid->setColors(i, colour, ReducedGrid->cell(i).foreground);
}

void TReduceraF::ResetCouponState()
{
    // Puts the state back to its start: all counters and the flag go to 0, and only "Kuponger" is
    // enabled, although all three buttons stay hidden.
    Label21->setText(QStringLiteral("   "));
    CouponReductionFirst = 0;
    Minskamer->setEnabled(false);
    Button5->setEnabled(false);
    Button11->setEnabled(true);
    CouponReductionFlag = 0;
    CouponReductionSecond = 0;
    CouponReductionValue = 0;
}

void TReduceraF::ResetReduceraF()
{
    // The window is closed only when it is visible, so a hidden one is left untouched.
    if (isVisible())
        close();
    // Blanks the shares only while HorseSharesShown is 1. The flag then becomes 0 either way, so a
    // repeat call leaves the captions alone.
    if (G.HorseSharesShown == 1)
        for (int i = 0; i < ShareGrid->count(); ++i)
            ShareGrid->setCaption(i, QStringLiteral("   0"));
    G.HorseSharesShown = 0;
}
