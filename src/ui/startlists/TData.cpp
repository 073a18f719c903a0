/*
 * Builds and fills the start-list window, with one column per race and one row per start number.
 * Each row is a panel with name, driver, bet-percentage, odds and points texts, plus one mark box
 * per group. Every kind of cell lives in its own CellGrid, addressed by (race, start number) or,
 * for boxes, (race, group, start number). panelShown_ and labelShown_ hold what should show, and
 * ApplyVisibility turns them into cell visibility. FillStartListWindow copies G's texts into the
 * cells on each activation and after a clipboard import; FitRowTexts then sizes each row's texts,
 * and SystemModel signals repaint the group colours.
 */
#include "startlists/TData.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "core/DataFolder.h"
#include "mainwindow/TATGBrowser.h"
#include "mainwindow/Windows.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Http.h"
#include "platform/Printer.h"
#include "startlists/StartListParser.h"
#include "startlists/TInfoData.h"
#include "startlists/TMarkeraflera.h"
#include "widgets/CellGrid.h"
#include "widgets/ColourBlock.h"
#include "widgets/Colours.h"

using namespace Colours;

namespace {

constexpr int ColumnWidth = 114;
// Row labels' places within a horse's panel. A row's texts run from
// RowTextLeft, where the name starts, to RowTextRight, where the driver and a
// name shown alone end.
constexpr int RowTextLeft = 1, RowTextRight = 108;
constexpr int DriverLeft = 70, DriverWidth = 38;
constexpr int BetLeft = 83, BetWidth = 21;
constexpr int OddsWidth = 25;
// This is the right edge of the group boxes: box g runs from 26 + 10g to 36 + 10g within the
// panel, so box 4 ends at 76.
constexpr int MarkBoxesRight = 76;
// A long name stops this far before the driver's text.
constexpr int NameDriverGap = 3;

// Race k's column starts 2 pixels right of its line at 7 + 114(k-1); race 2, for example, starts
// at 123.
int ColumnLeft(int race) { return 9 + ColumnWidth * (race - 1); }

// The race header's own label, between "Avd k" and the race's right line.
QRect HeaderPlace(int race) { return QRect(race == 7 ? 735 : 52 + ColumnWidth * (race - 1), 8, 62, 14); }

// The driver and points labels of races 7 and 8 have lower-case names.
QString RowLabelName(const char* upper, const char* lower, int race, int startNr)
{
    // Race 3, start 5 gives "Ps35", while race 7 takes the lower-case prefix.
    return QStringLiteral("%1%2%3").arg(QLatin1String(race <= 6 ? upper : lower)).arg(race).arg(startNr);
}

QLabel* MakeText(QWidget* parent, const QString& text, int x, int y, const QFont& font)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(r);
    // This keeps a focused button from becoming the window's default button, so Enter does not
    // press it.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, const QPoint& at,
                        bool checked, int width = 97)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(QRect(at, QSize(width, 17)));
    c->setChecked(checked);
    return c;
}

}  // namespace

TData::TData(QWidget* parent) : Form(parent, QStringLiteral("Läs in startlistor"), 926, 633, LightCream)
{
    setObjectName("Data");
    setFont(ScreenFont("Tahoma", 8));
    BuildRaceGrid();
    BuildRows();
    BuildControls();

    // Creation: odds shown, the last armed drag on the first row, and every race
    // in start-number order, which is also the own order.
    G.ShowOdds = 1;
    DragPanelCode = 11;
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            G.OwnOrder[r][n] = n;
    // Row 1's top is 23 (31·1 - 8) and row 2's is 54. These are the tops BuildRows gave every
    // panel, so SetPanelTop below finds no offset on creation and moves nothing.
    for (int i = 1; i <= MaxStartNr; ++i)
        G.RowTop[i] = 31 * i - 8;
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            SetPanelTop(r, n, G.RowTop[n]);

    // These handlers repaint group colours when a horse's group changes, when all marks are
    // cleared and when marks are loaded. They read G, so G must already hold the new groups.
    connect(&Model(), &SystemModel::horseGroupChanged, this, &TData::ShowHorseGroup);
    connect(&Model(), &SystemModel::marksCleared, this, &TData::ClearCouponGrids);
    connect(&Model(), &SystemModel::marksLoaded, this, &TData::PaintStartListGroups);
}

// A row's panel, name, odds and percentage labels, and the name's bold.
void TData::ShowRowLook(int race, int startNr, const QColor& colour, bool bold)
{
    // Bold is set first, which refits the row when it changes; the driver and points cells are
    // left as they are.
    SetNameBold(race, startNr, bold);
    SetPanelColour(race, startNr, colour);
    for (CellGrid* label : {NameGrid, OddsGrid, BetGrid})
        SetLabelColour(label, race, startNr, colour);
}

void TData::ShowHorseGroup(int race, int startNr, int before)
{
    const int now = G.HorseGroups[race][0][startNr];
    // The box of group before goes back to white first, so painting the new group's box leaves the
    // old one uncoloured.
    if (before != 0)
        SetMarkBoxColour(race, before, startNr, White);
    if (now != 0) {
        SetMarkBoxColour(race, now, startNr, Group(now));
        ShowRowLook(race, startNr, Group(now), true);
    } else {
        ShowRowLook(race, startNr, LightCream, false);
        // A start number that the start list does not hold has no row to show.
        if (G.HorsePresent[race][startNr] == 0)
            SetPanelVisible(race, startNr, false);
    }
}

void TData::ClearCouponGrids()
{
    // This resets only colours and bold; panel and label visibility are left as they are.
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            for (int g = 1; g <= Groups; ++g)
                SetMarkBoxColour(r, g, h, White);
            ShowRowLook(r, h, LightCream, false);
        }
}

void TData::PaintStartListGroups()
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            const int g = G.HorseGroups[r][0][h];
            for (int box = 1; box <= Groups; ++box)
                SetMarkBoxColour(r, box, h, White);
            SetNameBold(r, h, g != 0);
            // A group above Groups has no box or colour, so the row stays bold but keeps its
            // former colours.
            if (g > Groups)
                continue;
            // Unlike ShowRowLook, this also colours the points cell.
            const QColor colour = g == 0 ? LightCream : Group(g);
            SetPanelColour(r, h, colour);
            for (CellGrid* label : {NameGrid, PointsGrid, OddsGrid, BetGrid})
                SetLabelColour(label, r, h, colour);
            if (g != 0)
                SetMarkBoxColour(r, g, h, colour);
        }
}

void TData::BuildRaceGrid()
{
    // Draws Races + 1 vertical lines at x = 7 + 114k, and horizontal lines at the top, under the
    // headings and at the grid's foot.
    for (int k = 0; k <= Races; ++k)
        MakeColourBlock(this, QRect(7 + ColumnWidth * k, 6, 1, 484), Black);
    MakeColourBlock(this, QRect(7, 6, 914, 1), Black);
    MakeColourBlock(this, QRect(7, 22, 914, 1), Black);
    MakeColourBlock(this, QRect(7, 489, 914, 1), Black);
    for (int k = 1; k <= Races; ++k) {
        auto* l = new QLabel(QStringLiteral("Avd %1").arg(k), this);
        l->setFont(ScreenFont("Arial", 9));
        l->move(16 + ColumnWidth * (k - 1), 7);

        // S[k] holds the race header; ShowRaceHeader widens it and aligns it left when the text is
        // too long.
        S[k] = new ElidingLabel(this);
        S[k]->setObjectName(QStringLiteral("S%1").arg(k));
        S[k]->setFont(ScreenFont("Arial", 8));
        S[k]->setAlignment(Qt::AlignCenter);
        S[k]->setGeometry(HeaderPlace(k));
    }
}

void TData::BuildRows()
{
    const QFont arial8 = ScreenFont("Arial", 8);
    const QFont arial7 = ScreenFont("Arial", 7);
    auto family = [this](const char* objectName) {
        auto* grid = new CellGrid(this);
        grid->setObjectName(QLatin1String(objectName));
        return grid;
    };
    PanelGrid = family("PanelGrid");
    NameGrid = family("NameGrid");
    DriverGrid = family("DriverGrid");
    BetGrid = family("BetGrid");
    OddsGrid = family("OddsGrid");
    PointsGrid = family("PointsGrid");
    MarkBoxGrid = family("MarkBoxGrid");

    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            // Each panel's top-left is its column's left edge at height 31·h - 8, the same tops as
            // G.RowTop. Every cell below is placed relative to that point.
            const QPoint at(ColumnLeft(r), 31 * h - 8);
            auto place = [&at](int x, int y, int w, int hgt) { return QRect(at + QPoint(x, y), QSize(w, hgt)); };

            int i = PanelGrid->addCell(QStringLiteral("Panel%1%2").arg(r).arg(h), place(0, 0, 110, 30), r, h);
            PanelGrid->setColors(i, LightCream, Black);

            i = NameGrid->addCell(QStringLiteral("H%1%2").arg(r).arg(h), place(RowTextLeft, 1, 58, 13), r, h);
            NameGrid->setFont(i, arial8);
            NameGrid->setAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
            NameGrid->setColors(i, LightCream, Black);

            i = DriverGrid->addCell(RowLabelName("Ps", "ps", r, h), place(DriverLeft, 1, DriverWidth, 12), r, h);
            DriverGrid->setFont(i, arial8);
            DriverGrid->setAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);

            i = BetGrid->addCell(QStringLiteral("P%1%2").arg(r).arg(h), place(BetLeft, 14, BetWidth, 12), r, h);
            BetGrid->setFont(i, arial8);
            BetGrid->setCaption(i, QStringLiteral("0"));

            // Race 1's odds sit 2 pixels further right; FitRowTexts uses the same 8 and 6.
            i = OddsGrid->addCell(QStringLiteral("O%1%2").arg(r).arg(h), place(r == 1 ? 8 : 6, 15, OddsWidth, 11), r, h);
            OddsGrid->setFont(i, arial7);
            OddsGrid->setAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
            OddsGrid->setCaption(i, QStringLiteral("999"));

            i = PointsGrid->addCell(RowLabelName("Po", "po", r, h), place(4, 15, 10, 11), r, h);
            PointsGrid->setFont(i, arial7);
            PointsGrid->setAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
            PointsGrid->setCaption(i, QStringLiteral("99"));

            for (int g = 1; g <= Groups; ++g) {
                // Each box is named from its race, group and a two-digit start number: race 3,
                // group 2, start 5 gives "R3205". The cell's a, b and c are the race, group and
                // start.
                i = MarkBoxGrid->addCell(QStringLiteral("R%1%2%3").arg(r).arg(g).arg(h, 2, 10, QChar('0')),
                                         place(26 + 10 * g, 16, 10, 10), r, g, h);
                MarkBoxGrid->setColors(i, White, Black);
                MarkBoxGrid->setOutline(i, Black);
            }

            // Every row starts shown; the driver and points labels are then hidden below through
            // SetLabelVisible.
            panelShown_[r][h] = true;
            for (int f = 0; f < LabelFamilies; ++f)
                labelShown_[f][r][h] = true;
        }

    // Driver, percentage, odds and points show the panel's colour until one is set.
    for (CellGrid* grid : {DriverGrid, BetGrid, OddsGrid, PointsGrid})
        for (int i = 0; i < grid->count(); ++i) {
            grid->setColors(i, LightCream, Black);
            grid->setTransparent(i, true);
        }
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            // Both start hidden; FillStartListWindow shows the drivers again through
            // SetDriversVisible.
            SetLabelVisible(DriverGrid, r, h, false);
            SetLabelVisible(PointsGrid, r, h, false);
        }

    // Presses on a label reach the panel beneath; the boxes take their own.
    for (int f = 0; f < LabelFamilies; ++f) {
        LabelFamily(f)->setAttribute(Qt::WA_TransparentForMouseEvents);
        LabelFamily(f)->setShortensCaptions(true);
    }
    connect(MarkBoxGrid, &CellGrid::cellPressed, this, [this](int i, Qt::MouseButton, Qt::KeyboardModifiers) {
        // The grid reports only an index, so the handler recovers the race, group and start number
        // from the cell.
        const auto& c = MarkBoxGrid->cell(i);
        MarkBoxMouseDown(c.a, c.b, c.c);
    });
}

CellGrid* TData::LabelFamily(int i) const
{
    // labelShown_[f] follows this order, so index f means the same family in both.
    CellGrid* const families[LabelFamilies] = {NameGrid, DriverGrid, BetGrid, OddsGrid, PointsGrid};
    return families[i];
}

bool TData::PanelVisible(int race, int startNr) const { return panelShown_[race][startNr]; }

void TData::SetPanelVisible(int race, int startNr, bool visible)
{
    panelShown_[race][startNr] = visible;
    ApplyVisibility(race, startNr);
}

bool TData::LabelVisible(CellGrid* family, int race, int startNr) const
{
    for (int f = 0; f < LabelFamilies; ++f)
        if (LabelFamily(f) == family)
            return labelShown_[f][race][startNr];
    // A grid outside the label families, such as PanelGrid or MarkBoxGrid, counts as hidden.
    return false;
}

void TData::SetLabelVisible(CellGrid* family, int race, int startNr, bool visible)
{
    for (int f = 0; f < LabelFamilies; ++f)
        if (LabelFamily(f) == family)
            labelShown_[f][race][startNr] = visible;
    ApplyVisibility(race, startNr);
}

void TData::ApplyVisibility(int race, int startNr)
{
    // A label shows only when both its panel and its own flag do, and the boxes follow the panel
    // alone. Hiding a panel therefore hides the whole row without losing the label flags.
    const bool panel = panelShown_[race][startNr];
    PanelGrid->setCellVisible(PanelGrid->indexOf(race, startNr), panel);
    for (int f = 0; f < LabelFamilies; ++f) {
        CellGrid* grid = LabelFamily(f);
        grid->setCellVisible(grid->indexOf(race, startNr), panel && labelShown_[f][race][startNr]);
    }
    for (int g = 1; g <= Groups; ++g)
        MarkBoxGrid->setCellVisible(MarkBoxGrid->indexOf(race, g, startNr), panel);
}

int TData::PanelTop(int race, int startNr) const
{
    return PanelGrid->cell(PanelGrid->indexOf(race, startNr)).rect.top();
}

void TData::SetPanelTop(int race, int startNr, int top)
{
    // Moves every cell of the row by the same offset: a panel at 23 set to 54 moves all its cells
    // down 31. Moving by offset keeps any texts that FitLabel widened as they are.
    const int dy = top - PanelTop(race, startNr);
    if (dy == 0)
        return;
    auto move = [dy](CellGrid* grid, int i) { grid->setCellRect(i, grid->cell(i).rect.translated(0, dy)); };
    move(PanelGrid, PanelGrid->indexOf(race, startNr));
    for (int f = 0; f < LabelFamilies; ++f)
        move(LabelFamily(f), LabelFamily(f)->indexOf(race, startNr));
    for (int g = 1; g <= Groups; ++g)
        move(MarkBoxGrid, MarkBoxGrid->indexOf(race, g, startNr));
}

void TData::SetPanelColour(int race, int startNr, const QColor& colour)
{
    const int i = PanelGrid->indexOf(race, startNr);
    PanelGrid->setColors(i, colour, PanelGrid->cell(i).foreground);
}

void TData::SetLabelColour(CellGrid* family, int race, int startNr, const QColor& colour)
{
    const int i = family->indexOf(race, startNr);
    // The foreground is kept, so a scratched name stays red. Transparency, set in BuildRows, is
    // cleared so the colour shows.
    family->setColors(i, colour, family->cell(i).foreground);
    family->setTransparent(i, false);
}

void TData::SetNameBold(int race, int startNr, bool bold)
{
    const int i = NameGrid->indexOf(race, startNr);
    QFont f = NameGrid->cell(i).font;
    // Bold widens the text, so the row is refitted, but only when the weight actually changes.
    if (f.bold() == bold)
        return;
    f.setBold(bold);
    NameGrid->setFont(i, f);
    FitRowTexts(race, startNr);
}

void TData::SetMarkBoxColour(int race, int group, int startNr, const QColor& colour)
{
    const int i = MarkBoxGrid->indexOf(race, group, startNr);
    MarkBoxGrid->setColors(i, colour, Black);
}


int TData::PanelLeft(int race, int startNr) const
{
    return PanelGrid->cell(PanelGrid->indexOf(race, startNr)).rect.left();
}

int TData::HorseAtRow(int race, int row) const
{
    // Finds the start number whose panel top equals G.RowTop[row], so the answer follows the
    // panels' current positions; it returns 0 when no panel is there.
    for (int n = 1; n <= MaxStartNr; ++n)
        if (PanelTop(race, n) == G.RowTop[row])
            return n;
    return 0;
}

void TData::BuildControls()
{
    MakeColourBlock(this, QRect(7, 495, 913, 134), Silver);

    Button19 = MakeButton(this, "Button19", QStringLiteral("Hur gör man?"), {48, 504, 97, 23});
    Button23 = MakeButton(this, "Button23", QStringLiteral("Läs in startlistor"), {190, 501, 114, 29});
    CBStartruta = MakeCheckBox(this, "CBStartruta", QStringLiteral("Visa rutan vid start"), {48, 530}, false, 133);
    MakeText(this, QStringLiteral("Markera hästar med"), 48, 558, font());
    MakeText(this, QStringLiteral("klick i de små rutorna."), 48, 573, font());
    // The legend shows letters from A in the group colours; the last is 15 pixels wide instead of
    // 14.
    const QColor legend[] = {Fuchsia, Yellow, Aqua, QColor(128, 128, 128)};
    for (int g = 0; g < Groups; ++g) {
        auto* l = new QLabel(QString(QChar('A' + g)), this);
        l->setFont(ScreenFont("Arial", 8, true));
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, legend[g]);
        l->setPalette(pal);
        l->setGeometry(215 + 17 * g, 560, g == 3 ? 15 : 14, 15);
    }
    Button20 = MakeButton(this, "Button20", QStringLiteral("Gruppmarkering"), {201, 579, 95, 23});

    MakeText(this, QStringLiteral("Visa"), 360, 506, font());
    CBStreck = MakeCheckBox(this, "CBStreck", QStringLiteral("Streck"), {360, 530}, true);
    CBKusk = MakeCheckBox(this, "CBKusk", QStringLiteral("Kusk"), {360, 553}, true);
    CBOdds = MakeCheckBox(this, "CBOdds", QStringLiteral("Odds/Trend"), {360, 576}, false);
    Button22 = MakeButton(this, "Button22", QStringLiteral("Växla"), {454, 573, 53, 23});

    MakeText(this, QStringLiteral("Aktuell ordning:"), 540, 503, font());
    Lordning = MakeText(this, QStringLiteral("egen"), 555, 516, font());
    Lordning->setObjectName("Lordning");
    Lordning->resize(60, Lordning->height());
    Button2 = MakeButton(this, "Button2", QStringLiteral("Streck"), {558, 535, 57, 23});
    Button3 = MakeButton(this, "Button3", QStringLiteral("Startnr"), {558, 556, 57, 23});
    Button17 = MakeButton(this, "Button17", QStringLiteral("Odds"), {558, 577, 57, 23});
    Button5 = MakeButton(this, "Button5", QStringLiteral("Egen"), {558, 598, 57, 23});
    Button1 = MakeButton(this, "Button1", QStringLiteral("Stäng"), {845, 591, 52, 23});

    // Below the client area: nothing makes these visible.
    CBStr100 = MakeCheckBox(this, "CBStr100", QString(), {48, 650}, false, 17);
    auto* label14 = MakeText(this, QStringLiteral("Streck-100"), 68, 650, font());
    label14->setObjectName("Label14");
    CBStart = MakeCheckBox(this, "CBStart", QString(), {160, 650}, true, 17);
    CBPoeng = MakeCheckBox(this, "CBPoeng", QString(), {200, 650}, false, 17);
    auto* label15 = MakeText(this, QStringLiteral("Poäng"), 220, 650, font());
    label15->setObjectName("Label15");
    Button11 = MakeButton(this, "Button11", QStringLiteral("Poäng"), {300, 650, 57, 23});
    Button12 = MakeButton(this, "Button12", QStringLiteral("Hämta"), {360, 650, 57, 23});
    KnViktigt = MakeButton(this, "KnViktigt", QStringLiteral("Viktigt!"), {420, 650, 57, 23});
    for (QWidget* w : std::initializer_list<QWidget*>{CBStr100, label14, CBStart, CBPoeng, label15, Button11,
                                                      Button12, KnViktigt})
        w->hide();

    // To the right of the client area, visible but reached only with Tab.
    for (int k = 1; k <= Races; ++k) {
        // These buttons sit at x 1004, past the window's 926-pixel width, and the last race's
        // button is named Button6. Every one runs the same ReadStartListPage, whatever its race.
        const QByteArray name = k < Races ? QByteArray("KnLesinAvd") + QByteArray::number(k) : QByteArray("Button6");
        KnLesinAvd[k] = MakeButton(this, name.constData(), QStringLiteral("Lägg in avd %1").arg(k),
                                   {1004, 40 + 28 * (k - 1), 97, 23});
        connect(KnLesinAvd[k], &QPushButton::clicked, this, &TData::ReadStartListPage);
    }

    const struct {
        QPushButton* button;
        void (TData::*handler)();
    } clicks[] = {
        {Button19, nullptr},
        {Button23, &TData::ReadStartListPage},
        {Button20, nullptr},
        {Button22, &TData::Button22Click},
        {Button2, &TData::Button2Click},
        {Button3, &TData::Button3Click},
        {Button17, &TData::Button17Click},
        {Button5, &TData::Button5Click},
        {Button11, &TData::Button11Click},
        {Button12, &TData::Button12Click},
    };
    // Entries without a handler get their lambdas below.
    for (const auto& c : clicks)
        if (c.handler)
            connect(c.button, &QPushButton::clicked, this, c.handler);
    // These show other windows modelessly, while Button1 only hides this window.
    connect(Button19, &QPushButton::clicked, this, [this] { ATGBrowser->showModelessBeside(this); });
    connect(Button20, &QPushButton::clicked, this, [] { Markeraflera->showModeless(); });
    connect(KnViktigt, &QPushButton::clicked, this, [] { InfoData->showModeless(); });
    connect(Button1, &QPushButton::clicked, this, &QWidget::hide);

    // A box runs its handler whenever its state changes, also when code sets it.
    const struct {
        QCheckBox* box;
        void (TData::*handler)();
    } boxes[] = {
        {CBStartruta, &TData::CBStartrutaClick}, {CBStreck, &TData::CBStreckClick},
        {CBKusk, &TData::CBKuskClick},           {CBOdds, &TData::CBOddsClick},
        {CBStr100, &TData::CBStr100Click},       {CBStart, &TData::CBStartClick},
        {CBPoeng, &TData::CBPoengClick},
    };
    // Because toggled fires on code changes too, the setChecked calls in FormActivate and
    // FillStartListWindow run these handlers whenever they change a box's state.
    for (const auto& b : boxes)
        connect(b.box, &QCheckBox::toggled, this, b.handler);

    PanelGrid->installEventFilter(this);
    MarkBoxGrid->installEventFilter(this);
}

bool TData::event(QEvent* e)
{
    // Every activation, not only the first, refills the whole window from G, so changes made in
    // other windows show on return.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return Form::event(e);
}

void TData::FormActivate()
{
    // The hidden boxes are reset on each activation, and FillStartListWindow sets CBStr100 again.
    CBStr100->setChecked(true);
    CBPoeng->setChecked(false);
    CBStart->setChecked(false);
    FillStartListWindow();
}

void TData::FillStartListWindow()
{
    QString caption = QStringLiteral("Startlistor, streck och odds för V85   ");
    // Date and track join the title only after an import; ReadStartListPage later replaces this
    // title with its own.
    if (G.StartListImported == 1)
        caption += G.RaceDate + QStringLiteral("  ") + G.TrackName;
    setWindowTitle(caption);
    for (int k = 1; k <= Races; ++k)
        ShowRaceHeader(k, G.RaceHeader[k][1]);

    // The odds labels of every row follow CBOdds, while the drivers are always made visible here,
    // whatever state CBKusk is in.
    const bool odds = CBOdds->isChecked();
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            SetLabelVisible(OddsGrid, r, n, odds);
    CBStr100->setChecked(true);
    SetDriversVisible(true);

    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n) {
            const int i = NameGrid->indexOf(r, n);
            QFont f = NameGrid->cell(i).font;
            const bool scratched = G.ScratchedFlags[r][n] == 1;
            // Strike-out and red text mark a scratched horse; the font is set only when its
            // strike-out must change.
            if (f.strikeOut() != scratched) {
                f.setStrikeOut(scratched);
                NameGrid->setFont(i, f);
            }
            NameGrid->setColors(i, NameGrid->cell(i).background, scratched ? Red : Black);
            NameGrid->setCaption(i, G.HorseName[r][n]);
            DriverGrid->setCaption(DriverGrid->indexOf(r, n), G.DriverName[r][n]);
            BetGrid->setCaption(BetGrid->indexOf(r, n), G.BetPercentText[r][n]);

            // A marked horse keeps its row; otherwise a row shows a horse of this start list.
            bool shown = !G.HorseName[r][n].isEmpty();
            if (G.HorseGroups[r][0][n] != 0)
                shown = true;
            else if (G.HorsePresent[r][n] == 0)
                shown = false;
            // For example, a horse with HorsePresent 0 that is placed in a group still shows,
            // while a named horse with no group and HorsePresent 0 is hidden.
            SetPanelVisible(r, n, shown);
        }
    // This runs last because it refits every row once all captions and visibility are set.
    ShowOddsOrTrend();
}

void TData::ShowRaceHeader(int race, const QString& text)
{
    ElidingLabel* s = S[race];
    QRect r = HeaderPlace(race);
    // For example, race 3's place spans 280..341. A text too wide for it gets a right edge of 7 +
    // 342 - 2 = 347, so a width of 68, and a left alignment that keeps its start in view.
    const bool fits = QFontMetrics(s->font()).horizontalAdvance(text) <= r.width();
    // Too long for its label: the header takes the room up to the race's right
    // line (at 7 + 114k), from the left, so that it never loses its start.
    if (!fits)
        r.setRight(7 + ColumnWidth * race - 2);
    s->setGeometry(r);
    s->setAlignment(fits ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    s->setText(text);
}

void TData::FitLabel(CellGrid* family, int race, int startNr, int left, int width, int roomLeft, int roomRight)
{
    const int i = family->indexOf(race, startNr);
    const CellGrid::Cell& cell = family->cell(i);
    // left and width are relative to the panel. The caption is tested against the width capped at
    // the room's right edge; when it fits, the cell is reset to the given place, undoing any
    // earlier widening.
    if (!family->captionFits(i, std::min(width, roomRight - left))) {
        // Grow the way the text runs: rightwards from a left-aligned start,
        // leftwards from a right-aligned end, evenly about a centre.
        if (cell.alignment & Qt::AlignLeft) {
            width = roomRight - left;
        } else if (cell.alignment & Qt::AlignRight) {
            // This keeps the right edge: odds at 6 with width 25 in room 1..31 become left 1,
            // width 30.
            width += left - roomLeft;
            left = roomLeft;
        } else {
            // Doubled coordinates keep the centre exact. For example, left 83, width 21 in room
            // 78..108 gives centre2 187, width min(31, 29) = 29 and left 79.
            const int centre2 = 2 * left + width;
            width = std::min(centre2 - 2 * roomLeft, 2 * roomRight - centre2);
            left = (centre2 - width) / 2;
        }
    }
    // The cell keeps its current top and height, so a row moved by SetPanelTop stays where it is.
    family->setCellRect(i, QRect(PanelLeft(race, startNr) + left, cell.rect.top(), width, cell.rect.height()));
}

void TData::FitRowTexts(int race, int startNr)
{
    const int driver = DriverGrid->indexOf(race, startNr);
    // An empty driver text counts as not shown, so the name may then take the whole row.
    const bool driverShown = LabelVisible(DriverGrid, race, startNr) && !DriverGrid->cell(driver).caption.isEmpty();
    // A driver too long for its place starts earlier, in the room a short name
    // leaves (a long name keeps its own width), and ends at the row's end.
    int driverLeft = DriverLeft;
    if (driverShown && !DriverGrid->captionFits(driver, DriverWidth)) {
        const int nameEnd = RowTextLeft + NameGrid->captionWidth(NameGrid->indexOf(race, startNr));
        // A 50-pixel driver after a 40-pixel name starts at 108 - 50 = 58. An 80-pixel driver
        // would start at 28 but is clamped to 44, just after the name's end at 41 plus the gap.
        // The lower bound never exceeds 70, as std::clamp requires.
        driverLeft = std::clamp(RowTextRight - DriverGrid->captionWidth(driver),
                                std::min(nameEnd + NameDriverGap, DriverLeft), DriverLeft);
    }
    // The driver always ends at the row's end, 108, wherever it starts.
    FitLabel(DriverGrid, race, startNr, driverLeft, RowTextRight - driverLeft, driverLeft, RowTextRight);
    // The name may run up to the driver's text, or to the row's end when no
    // driver is shown.
    FitLabel(NameGrid, race, startNr, RowTextLeft, nameWidth_, RowTextLeft,
             driverShown ? driverLeft - NameDriverGap : RowTextRight);
    // The odds may take the place of the points, which never show; the
    // percentage the room between the group boxes and the row's end.
    const int oddsLeft = race == 1 ? 8 : 6;
    // The room runs from RowTextLeft to the odds' right edge, so this right-aligned text can only
    // grow leftwards.
    FitLabel(OddsGrid, race, startNr, oddsLeft, OddsWidth, RowTextLeft, oddsLeft + OddsWidth);
    // The room 78..108 starts two pixels right of the last group box.
    FitLabel(BetGrid, race, startNr, BetLeft, BetWidth, MarkBoxesRight + 2, RowTextRight);
}

void TData::FitRowTexts()
{
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            FitRowTexts(r, n);
}

void TData::ShowOddsOrTrend()
{
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            OddsGrid->setCaption(OddsGrid->indexOf(r, n), G.ShowOdds == 1 ? G.OddsText[r][n] : G.TrendText[r][n]);
    // Odds and trend texts differ in width, so every row is refitted.
    FitRowTexts();
}

void TData::SetDriversVisible(bool visible)
{
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            SetLabelVisible(DriverGrid, r, n, visible);
    // Showing or hiding the drivers changes where names may end, so every row is refitted.
    FitRowTexts();
}

void TData::ReadStartListPage()
{
    StartListImport::Hooks hooks;
    // The import's messages are centred on the screen.
    hooks.showMessage = [](const QString& text) { ShowMessageOnScreen(text); };
    hooks.askBrowser = []() -> std::optional<StartListImport::Browser> {
        // Yes picks Chrome and No picks Firefox; closing the question gives no browser.
        switch (AskWarningYesNo(StartListImport::BrowserQuestion)) {
        case DialogProvider::Answer::Yes: return StartListImport::Browser::Chrome;
        case DialogProvider::Answer::No: return StartListImport::Browser::Firefox;
        case DialogProvider::Answer::Closed: break;
        }
        return std::nullopt;
    };
    // The import reads the clipboard text into G; when it is not accepted, nothing below runs, so
    // there is no modified mark, refill or new title.
    const StartListImport::Outcome out = StartListImport::ReadStartListText(G, ClipboardText(), hooks);
    if (!out.accepted)
        return;
    Model().markModified();

    // The window is refilled first so that it shows the new list before being put in
    // bet-percentage order. Its title is then replaced by one with the track before the date.
    FillStartListWindow();
    const QString elevenBlanks(11, QLatin1Char(' '));
    Model().setText(MainText::Caption, QStringLiteral("Valdra för V85 ") + Config.ProgramVersion + elevenBlanks +
                                           G.TrackName + elevenBlanks + MakerWebSite());
    OrderByBetPercent();
    setWindowTitle(QStringLiteral("Startlistor, streck och odds för  ") + G.TrackName + QLatin1Char(' ') +
                   G.RaceDate);
}

// setChecked fires toggled when the state changes, so following the setting also runs
// CBStartrutaClick, which writes the file again.
void TData::FollowStartListSetting() { CBStartruta->setChecked(Config.ShowStartListAtStart == 1); }

void TData::CBStartrutaClick()
{
    const bool show = CBStartruta->isChecked();
    const QString file = Config.DataFolder + QStringLiteral("Startruta.txt");
    // An empty error means the file was written, and only then does Config take the new choice.
    const QString error =
        DataFolder::WriteSettings(file, {show ? QStringLiteral("Visa ruta.") : QStringLiteral("Visa ej ruta.")});
    if (error.isEmpty()) {
        Config.ShowStartListAtStart = show ? 1 : 0;
        return;
    }
    // Not saved: the box goes back to the setting that the next start reads.
    {
        // The box is blocked so the revert does not fire toggled and run this handler, which would
        // write the file once more.
        const QSignalBlocker quiet(CBStartruta);
        CBStartruta->setChecked(Config.ShowStartListAtStart == 1);
    }
    ShowMessage(error);
}
