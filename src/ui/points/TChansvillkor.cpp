/*
 * Edits the points conditions kept in G. A grid of spin boxes holds the points each start number
 * gets in each race for G.CurrentPointsCondition, which is chosen with the scroll bar. Beside the
 * grid sit a panel for limits on the row sum, one for limits on the row product, and buttons that
 * fill, clear, copy, paste, undo, save and load a condition. Edits write straight into G, then
 * repaint the field, refresh the race total and attainable sums, and invalidate computed results.
 * While fields are filled from G, loading_ and PointsFormFilling keep the change handlers from
 * writing back or invalidating.
 */
#include "points/TChansvillkor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

#include "conditions/InvalidateResults.h"
#include "conditions/Tovrigavillkor.h"
#include "core/FileReader.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "core/TextFile.h"
#include "mainwindow/Windows.h"
#include "output/FileNames.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "points/PointsConditions.h"
#include "points/PointsFile.h"
#include "points/TOrdningsf.h"
#include "points/WindowParts.h"
#include "reduction/SmartReduction.h"
#include "startlists/TData.h"
#include "widgets/Colours.h"
#include "widgets/WholeCharacters.h"
#include "widgets/WholeNumberSpinBox.h"

using namespace Colours;

namespace {

// Also the colour of grid fields whose start number is in no group; see PaintField.
const QColor Background(0, 170, 170);
const QString FileFilter = QString::fromUtf8("Streck/chans/poäng (*.str)|*.str");
// A comment equal to this text is what makes the product handlers show the payout interval.
const QString Streck100 = QStringLiteral("Streck - 100");

// Vertical centring is always added to the given horizontal alignment.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& r, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const QRect& r)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(r);
    return b;
}

// Colours only the Base role, which is the edit area of a field.
void SetBase(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, colour);
    w->setPalette(pal);
}

}  // namespace

// The loaded-conditions lambda refreshes heading, fields and colours in the same order as
// FormActivate. It does not refresh the attainable range or clear ResultsInvalidated.
TChansvillkor::TChansvillkor(QWidget* parent)
    : Form(parent, QString::fromUtf8("Poängvillkor"), 735, 489, Background)
{
    setObjectName("Chansvillkor");
    setFont(ScreenFont("Arial", 8));
    // Created column by column first, so Tab runs down each race.
    BuildGrid();
    BuildProductPanel();
    BuildSumPanel();
    BuildButtons();
    TakeNoDefaultButton(this);
    // The editor shows loaded conditions, also while it is open behind.
    connect(&Model(), &SystemModel::pointsConditionsLoaded, this, [this] {
        ShowPointsConditionHeading();
        LoadPointsConditionIntoForm();
        PaintPointsGrid();
    });
}

// Fields are placed 41 pixels apart per race and 22 per start number. For example, race 3, start
// number 2 lands at x 76 + 82 = 158, y 94 + 22 = 116. Indices start at 1, matching the tables in
// G.
void TChansvillkor::BuildGrid()
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            auto* s = new WholeNumberSpinBox(this);
            s->setObjectName(QStringLiteral("vch%1%2").arg(r).arg(h));
            s->setRange(0, 100);
            s->setGeometry(76 + 41 * (r - 1), 94 + 22 * (h - 1), 40, 23);
            s->setAutoFillBackground(true);
            vch[r][h] = s;
            // Race and start number are captured by value, so each field reports its own cell to
            // vchChange.
            connect(s, &QSpinBox::valueChanged, this, [this, r, h] { vchChange(r, h); });
        }
    if (auto* edit = vch[1][1]->findChild<QLineEdit*>())
        edit->setMaxLength(3);

    Nollaradvlk = MakeButton(this, "Nollaradvlk", "0", QRect(81, 25, 25, 20));
    LVnr = MakeLabel(this, QStringLiteral("Villkor nr 1"), QRect(126, 27, 120, 16));
    LVnr->setObjectName("LVnr");
    LVnr->setFont(ScreenFont("Arial", 9, true));
    Laktiva = MakeLabel(this, QStringLiteral("aktiva: 0 st"), QRect(268, 27, 120, 16));
    Laktiva->setObjectName("Laktiva");
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName("ScrollBar1");
    ScrollBar1->setGeometry(79, 47, 321, 17);
    // The scroll position is the condition number itself, from 1 to MaxConditions, with five
    // conditions per page step.
    ScrollBar1->setRange(1, MaxConditions);
    ScrollBar1->setPageStep(5);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });

    for (int r = 1; r <= Races; ++r)
        MakeLabel(this, QString::number(r), QRect(76 + 41 * (r - 1), 74, 40, 16), Qt::AlignHCenter);
    for (int h = 1; h <= MaxStartNr; ++h) {
        MakeLabel(this, QString::number(h), QRect(54, 94 + 22 * (h - 1), 18, 23), Qt::AlignRight);
        MakeLabel(this, QString::number(h), QRect(404, 94 + 22 * (h - 1), 18, 23));
    }
    MakeLabel(this, QStringLiteral("S:a"), QRect(48, 426, 24, 16), Qt::AlignRight);
    MakeLabel(this, QStringLiteral("S:a"), QRect(404, 426, 24, 16));
    for (int r = 1; r <= Races; ++r) {
        // Per-race totals, refreshed by ShowRaceTotal.
        LabelS[r] = MakeLabel(this, QStringLiteral("0"), QRect(76 + 41 * (r - 1), 426, 40, 16), Qt::AlignHCenter);
        LabelS[r]->setObjectName(QStringLiteral("LabelS%1").arg(r));
    }
    const char* letters[] = {"A", "B", "C", "D"};
    // A legend of the group letters, each shown in its group colour.
    for (int g = 1; g <= Groups; ++g) {
        QLabel* l = MakeLabel(this, QLatin1String(letters[g - 1]), QRect(3 + 14 * g, 449, 13, 16), Qt::AlignHCenter);
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, Group(g));
        l->setPalette(pal);
    }
}

void TChansvillkor::BuildProductPanel()
{
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setObjectName("Panel2");
    panel->setGeometry(456, 93, 241, 107);
    MakeLabel(panel, QStringLiteral("Radprodukt"), QRect(8, 3, 80, 16))->setFont(ScreenFont("Arial", 9, true));
    CBProduktaktiv = new QCheckBox(QStringLiteral("aktiv"), panel);
    CBProduktaktiv->setObjectName("CBProduktaktiv");
    CBProduktaktiv->setGeometry(96, 3, 60, 17);
    Button11 = MakeButton(panel, "Button11", "Växla", QRect(186, 2, 50, 20));
    MakeLabel(panel, QStringLiteral("Avd"), QRect(8, 22, 24, 14));
    // L holds up to Races race numbers and Lp the dots between them. All start hidden, and
    // ShowAttainableSumRange shows as many as it needs.
    for (int i = 1; i <= Races; ++i) {
        L[i] = MakeLabel(panel, QString::number(i), QRect(32 + 14 * (i - 1), 22, 8, 14));
        L[i]->setObjectName(QStringLiteral("L%1").arg(i));
        L[i]->hide();
        if (i < Races) {
            Lp[i] = MakeLabel(panel, QStringLiteral("."), QRect(40 + 14 * (i - 1), 22, 6, 14));
            Lp[i]->setObjectName(QStringLiteral("L%1p").arg(i));
            Lp[i]->hide();
        }
    }
    MakeLabel(panel, QStringLiteral("nollor"), QRect(150, 22, 60, 14));
    for (int j = 0; j < 6; ++j)
        MakeLabel(panel, QString::number(PointsProductExponents[j]), QRect(84 + 24 * j, 38, 20, 14), Qt::AlignHCenter);
    // Two button groups keep the high and low exponent rows exclusive separately. With only the
    // shared panel as parent, all twelve radio buttons would exclude each other.
    auto* high = new QButtonGroup(panel);
    auto* low = new QButtonGroup(panel);
    MakeLabel(panel, QString::fromUtf8("Högst"), QRect(8, 52, 32, 20));
    MakeLabel(panel, QString::fromUtf8("Lägst"), QRect(8, 72, 32, 20));
    Editmax = new QLineEdit(panel);
    Editmax->setObjectName("Editmax");
    Editmax->setGeometry(40, 52, 42, 19);
    Editmax->setMaxLength(5);
    Editmin = new QLineEdit(panel);
    Editmin->setObjectName("Editmin");
    Editmin->setGeometry(40, 72, 42, 19);
    Editmin->setMaxLength(5);
    for (int j = 0; j < 6; ++j) {
        const int e = PointsProductExponents[j];
        Hnollor[j] = new QRadioButton(panel);
        Hnollor[j]->setObjectName(QStringLiteral("Hnollor%1").arg(e));
        Hnollor[j]->setGeometry(87 + 24 * j, 54, 16, 16);
        high->addButton(Hnollor[j]);
        // The lambda passes the exponent itself, not the column index, to the click handler.
        connect(Hnollor[j], &QRadioButton::clicked, this, [this, e] { HnollorClick(e); });
        Lnollor[j] = new QRadioButton(panel);
        Lnollor[j]->setObjectName(e == 15 ? QStringLiteral("LNollor15") : QStringLiteral("Lnollor%1").arg(e));
        Lnollor[j]->setGeometry(87 + 24 * j, 74, 16, 16);
        low->addButton(Lnollor[j]);
        connect(Lnollor[j], &QRadioButton::clicked, this, [this, e] { LnollorClick(e); });
    }
    // Each status pair shares one place; ShowModes shows either "Krav" or "Ta bort" depending on
    // the condition's mode.
    ProduktstatusK = MakeLabel(panel, QStringLiteral("Krav"), QRect(8, 92, 60, 14));
    ProduktstatusK->setObjectName("ProduktstatusK");
    ProduktstatusT = MakeLabel(panel, QStringLiteral("Ta bort"), QRect(8, 92, 60, 14));
    ProduktstatusT->setObjectName("ProduktstatusT");
    connect(CBProduktaktiv, &QCheckBox::clicked, this, [this] { CBProduktaktivClick(); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    connect(Editmax, &QLineEdit::textChanged, this, [this] { EditmaxChange(); });
    connect(Editmin, &QLineEdit::textChanged, this, [this] { EditminChange(); });
}

void TChansvillkor::BuildSumPanel()
{
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setObjectName("Panel1");
    panel->setGeometry(456, 212, 241, 108);
    MakeLabel(panel, QStringLiteral("Radsumma"), QRect(8, 3, 80, 16))->setFont(ScreenFont("Arial", 9, true));
    CBSummaaktiv = new QCheckBox(QStringLiteral("aktiv"), panel);
    CBSummaaktiv->setObjectName("CBSummaaktiv");
    CBSummaaktiv->setGeometry(96, 3, 60, 17);
    Button10 = MakeButton(panel, "Button10", "Växla", QRect(186, 2, 50, 20));
    MakeLabel(panel, QString::fromUtf8("Lägst"), QRect(8, 30, 32, 22));
    // The sum limits run 0 to 700 for the minimum and 0 to 800 for the maximum, and the change
    // handlers clamp to the same bounds.
    SEMin = new WholeNumberSpinBox(panel);
    SEMin->setObjectName("SEMin");
    SEMin->setRange(0, 700);
    SEMin->setGeometry(42, 30, 60, 22);
    MakeLabel(panel, QString::fromUtf8("Högst"), QRect(122, 30, 32, 22));
    SEMax = new WholeNumberSpinBox(panel);
    SEMax->setObjectName("SEMax");
    SEMax->setRange(0, 800);
    SEMax->setValue(800);
    SEMax->setGeometry(156, 30, 60, 22);
    MakeLabel(panel, QStringLiteral("Min:"), QRect(8, 62, 32, 16));
    Legstaverde = MakeLabel(panel, QStringLiteral("0"), QRect(42, 62, 50, 16));
    Legstaverde->setObjectName("Legstaverde");
    MakeLabel(panel, QStringLiteral("Max:"), QRect(122, 62, 32, 16));
    Hogstaverde = MakeLabel(panel, QStringLiteral("0"), QRect(156, 62, 50, 16));
    Hogstaverde->setObjectName("Hogstaverde");
    SummastatusK = MakeLabel(panel, QStringLiteral("Krav"), QRect(8, 88, 60, 14));
    SummastatusK->setObjectName("SummastatusK");
    SummastatusT = MakeLabel(panel, QStringLiteral("Ta bort"), QRect(8, 88, 60, 14));
    SummastatusT->setObjectName("SummastatusT");
    for (QLabel* l : {SummastatusK, ProduktstatusK}) {
        l->setFont(ScreenFont("Arial", 8, true));
        l->setToolTip(QStringLiteral("Alla rader ska vara inom intervallet"));
    }
    for (QLabel* l : {SummastatusT, ProduktstatusT}) {
        l->setFont(ScreenFont("Arial", 8, true));
        l->setToolTip(QStringLiteral("Tar bort raderna inom intervallet"));
    }
    SummastatusT->hide();
    ProduktstatusT->hide();
    connect(CBSummaaktiv, &QCheckBox::clicked, this, [this] { CBSummaaktivClick(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(SEMax, &QSpinBox::valueChanged, this, [this] { SEMaxChange(); });
    connect(SEMin, &QSpinBox::valueChanged, this, [this] { SEMinChange(); });
}

void TChansvillkor::BuildButtons()
{
    Button1 = MakeButton(this, "Button1", "Radera", QRect(76, 447, 60, 24));
    Button8 = MakeButton(this, "Button8", "Kopiera", QRect(140, 447, 60, 24));
    Button9 = MakeButton(this, "Button9", "Klistra in", QRect(204, 447, 64, 24));
    KnappAngra = MakeButton(this, "KnappAngra", "Ångra", QRect(272, 447, 56, 24));
    // Undo starts off; only KnappS100 turns it on.
    KnappAngra->setEnabled(false);
    KnappS100 = MakeButton(this, "KnappS100", "100", QRect(332, 447, 40, 24));

    MakeLabel(this, QStringLiteral("Kommentar"), QRect(456, 330, 100, 16));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(456, 348, 225, 21);
    KeepWholeCharacters(Edit1, ShortTextMax);
    Button6 = MakeButton(this, "Button6", "Spara villkoret", QRect(456, 394, 110, 22));
    Button7 = MakeButton(this, "Button7", "Läs in sparat villkor", QRect(570, 394, 126, 22));
    Button5 = MakeButton(this, "Button5", "Streckförd.", QRect(456, 418, 72, 22));
    Button16 = MakeButton(this, "Button16", "Streck - 100", QRect(530, 418, 76, 22));
    Button15 = MakeButton(this, "Button15", "Rank", QRect(608, 418, 44, 22));
    Button17 = MakeButton(this, "Button17", "Nr", QRect(654, 418, 42, 22));
    Button2 = MakeButton(this, "Button2", "Tillbaka", QRect(609, 442, 87, 26));
    Button12 = MakeButton(this, "Button12", "Info", QRect(5, 5, 40, 22));

    Button14 = MakeButton(this, "Button14", "Ordning", QRect(456, 673, 75, 22));
    KnappProdukt = MakeButton(this, "KnappProdukt", "Begränsa produkten", QRect(540, 673, 120, 22));
    Labellegstakr = MakeLabel(this, QString(), QRect(456, 700, 260, 16));
    Labellegstakr->setObjectName("Labellegstakr");
    Labellegstakr->hide();
    Button3 = MakeButton(this, "Button3", "Beräkna antalet rader", QRect(456, 730, 130, 22));
    Button4 = MakeButton(this, "Button4", "Hämta streckfördeln. från ATG", QRect(456, 756, 170, 22));
    Button18 = MakeButton(this, "Button18", "Utdelning", QRect(456, 782, 75, 22));
    // These three buttons are created and connected but kept hidden.
    for (QPushButton* b : {Button3, Button4, Button18})
        b->hide();

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    // A table of buttons and handlers, so one loop makes all the connections.
    const struct {
        QPushButton* button;
        void (TChansvillkor::*handler)();
    } clicks[] = {
        {Nollaradvlk, &TChansvillkor::NollaradvlkClick}, {Button1, &TChansvillkor::Button1Click},
        {Button8, &TChansvillkor::Button8Click},         {Button9, &TChansvillkor::Button9Click},
        {KnappAngra, &TChansvillkor::KnappAngraClick},   {KnappS100, &TChansvillkor::KnappS100Click},
        {Button5, &TChansvillkor::Button5Click},         {Button16, &TChansvillkor::Button16Click},
        {Button15, &TChansvillkor::Button15Click},       {Button17, &TChansvillkor::Button17Click},
        {Button6, &TChansvillkor::Button6Click},         {Button7, &TChansvillkor::Button7Click},
        {Button2, &TChansvillkor::Button2Click},         {Button12, &TChansvillkor::Button12Click},
        {Button14, &TChansvillkor::Button14Click},       {Button3, &TChansvillkor::Button3Click},
        {Button18, &TChansvillkor::Button18Click},
    };
    for (const auto& c : clicks)
        connect(c.button, &QPushButton::clicked, this, c.handler);
    // "Begränsa produkten" does nothing, and the outside program of Button4 is not started.
}

// Every WindowActivate reloads the form through FormActivate before the base class handles the
// event.
bool TChansvillkor::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return Form::event(e);
}

void TChansvillkor::done(int result)
{
    // A field being typed in takes its final value before the window goes.
    Button2->setFocus(Qt::OtherFocusReason);
    Form::done(result);
}

// ---- Showing the condition --------------------------------------------------

void TChansvillkor::ShowPointsConditionHeading()
{
    // The active count is also pushed to the main window's text through the model.
    LVnr->setText(QStringLiteral("Villkor nr ") + QString::number(G.CurrentPointsCondition));
    Laktiva->setText(QStringLiteral("aktiva: ") + QString::number(G.ActivePointsConditionCount) +
                     QStringLiteral(" st"));
    Model().setText(MainText::PointsConditions, QString::number(G.ActivePointsConditionCount));
}

// Only mode 1 counts as require; 0 or any other value shows "Ta bort".
void TChansvillkor::ShowModes()
{
    const int c = G.CurrentPointsCondition;
    SummastatusK->setVisible(G.PointsSumRequire[c] == 1);
    SummastatusT->setVisible(G.PointsSumRequire[c] != 1);
    ProduktstatusK->setVisible(G.PointsProductRequire[c] == 1);
    ProduktstatusT->setVisible(G.PointsProductRequire[c] != 1);
}

// wasLoading is restored instead of simply clearing the flag, so a caller that is already loading
// stays protected. ScrollBar1->setValue raises ScrollBar1Change, which returns at once because of
// the flag.
void TChansvillkor::LoadPointsConditionIntoForm()
{
    // Filling the fields from the tables is no edit: the handlers stand aside.
    const bool wasLoading = loading_;
    loading_ = true;
    const int c = G.CurrentPointsCondition;
    ScrollBar1->setValue(c);
    SEMax->setValue(G.PointsSumMax[c]);
    SEMin->setValue(G.PointsSumMin[c]);
    Editmax->setText(QString::number(G.PointsProductMaxMantissa[c]));
    Editmin->setText(QString::number(G.PointsProductMinMantissa[c]));
    for (int j = 0; j < 6; ++j) {
        // Each row checks the radio button whose exponent equals the stored one.
        Hnollor[j]->setChecked(G.PointsProductMaxExponent[c] == PointsProductExponents[j]);
        Lnollor[j]->setChecked(G.PointsProductMinExponent[c] == PointsProductExponents[j]);
    }
    CBSummaaktiv->setChecked(G.PointsSumActive[c] == 1);
    CBProduktaktiv->setChecked(G.PointsProductActive[c] == 1);
    ShowModes();
    Edit1->setText(G.PointsConditionComment[c]);
    // vchChange is held off by loading_, so the grid values are not written back. Totals are then
    // recomputed race by race.
    for (int r = 1; r <= Races; ++r) {
        for (int h = 1; h <= MaxStartNr; ++h)
            vch[r][h]->setValue(G.PointsConditionValues[r][h][c]);
        ShowRaceTotal(r);
    }
    loading_ = wasLoading;
}

void TChansvillkor::ShowRaceTotal(int race)
{
    LabelS[race]->setText(QString::number(RacePointsTotal(G, race, G.CurrentPointsCondition)));
}

// The start number's group comes from HorseGroups[race][0]. Group 0 gives the background colour.
// Within a group, a value of 0 shows white and any other value shows the group colour.
void TChansvillkor::PaintField(int race, int startNr)
{
    const int g = G.HorseGroups[race][0][startNr];
    QColor colour = Background;
    if (g != 0)
        colour = G.PointsConditionValues[race][startNr][G.CurrentPointsCondition] == 0 ? White : Group(g);
    SetBase(vch[race][startNr], colour);
}

void TChansvillkor::PaintPointsGrid()
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            PaintField(r, h);
}

// Races that carry, according to ComputeAttainableSums, are listed in order. With races 2 and 5,
// L[1] shows 2, L[2] shows 5 and shown is 2. So L[1], L[2] and the dot Lp[1] are visible, and
// Lp[2] onward is hidden.
void TChansvillkor::ShowAttainableSumRange()
{
    const AttainableSums s = ComputeAttainableSums(G, G.CurrentPointsCondition);
    Hogstaverde->setText(QString::number(s.high));
    Legstaverde->setText(QString::number(s.low));
    int shown = 0;
    for (int r = 1; r <= Races; ++r)
        if (s.carries[r])
            L[++shown]->setText(QString::number(r));
    for (int i = 1; i <= Races; ++i) {
        L[i]->setVisible(i <= shown);
        if (i < Races)
            Lp[i]->setVisible(i < shown);
    }
}

// Nothing is invalidated while PointsFormFilling is 1. Otherwise the global InvalidateResults
// marks results stale as an editor change.
void TChansvillkor::InvalidateResults()
{
    if (PointsFormFilling == 1)
        return;
    ::InvalidateResults(Stale::EditorChange);
}

void TChansvillkor::ShowPayoutInterval()
{
    // The interval text is built with the locale's decimal point.
    Labellegstakr->setText(PayoutIntervalText(G, G.CurrentPointsCondition, LocaleDecimalPoint()));
    Labellegstakr->show();
}

// ---- Activation and the choice of condition ---------------------------------

void TChansvillkor::FormActivate()
{
    // Activation starts with PointsFormFilling at 0, shows the condition, and sets
    // ResultsInvalidated to 0 every time.
    PointsFormFilling = 0;
    ShowPointsConditionHeading();
    LoadPointsConditionIntoForm();
    PaintPointsGrid();
    G.ResultsInvalidated = 0;
    ShowAttainableSumRange();
}

// Ignored while the form loads. Undo is switched off because it belongs to the condition being
// left. PointsFormFilling is 1 during the reload, so the sum and product handlers neither store
// nor invalidate.
void TChansvillkor::ScrollBar1Change()
{
    if (loading_)
        return;
    KnappAngra->setEnabled(false);
    G.CurrentPointsCondition = static_cast<byte>(ScrollBar1->value());
    PointsFormFilling = 1;
    ShowPointsConditionHeading();
    LoadPointsConditionIntoForm();
    PaintPointsGrid();
    ShowAttainableSumRange();
    PointsFormFilling = 0;
}

// ---- Edits -------------------------------------------------------------------

void TChansvillkor::vchChange(int race, int startNr)
{
    if (loading_)
        return;
    // The spin box range of 0 to 100 fits the byte table.
    G.PointsConditionValues[race][startNr][G.CurrentPointsCondition] =
        static_cast<byte>(vch[race][startNr]->value());
    PaintField(race, startNr);
    ShowRaceTotal(race);
    InvalidateResults();
    ShowAttainableSumRange();
}

void TChansvillkor::SEMaxChange()
{
    // The attainable range is refreshed first, even when the change comes from loading.
    ShowAttainableSumRange();
    if (loading_ || PointsFormFilling == 1)
        return;
    G.PointsSumMax[G.CurrentPointsCondition] = std::clamp(SEMax->value(), 0, 800);
    InvalidateResults();
}

void TChansvillkor::SEMinChange()
{
    ShowAttainableSumRange();
    if (loading_ || PointsFormFilling == 1)
        return;
    G.PointsSumMin[G.CurrentPointsCondition] = std::clamp(SEMin->value(), 0, 700);
    InvalidateResults();
}

// mantissas is the per-condition table to update, indexed by the current condition. Text that
// ReadWholeNumber rejects, such as an emptied field, is replaced by the stored value and false is
// returned. That setText raises textChanged again; the restored number then parses and is stored
// unchanged.
bool TChansvillkor::TakeMantissa(QLineEdit* field, int* mantissas)
{
    const int c = G.CurrentPointsCondition;
    int v = 0;
    if (!ReadWholeNumber(field->text(), v)) {
        field->setText(QString::number(mantissas[c]));
        return false;
    }
    mantissas[c] = v;
    InvalidateResults();
    return true;
}

void TChansvillkor::EditmaxChange()
{
    if (loading_ || PointsFormFilling == 1)
        return;
    const int c = G.CurrentPointsCondition;
    // The payout interval appears only for a condition whose comment is "Streck - 100" and whose
    // mantissa is above zero.
    if (TakeMantissa(Editmax, G.PointsProductMaxMantissa) && G.PointsConditionComment[c] == Streck100 &&
        G.PointsProductMaxMantissa[c] > 0)
        ShowPayoutInterval();
}

void TChansvillkor::EditminChange()
{
    if (loading_ || PointsFormFilling == 1)
        return;
    const int c = G.CurrentPointsCondition;
    if (TakeMantissa(Editmin, G.PointsProductMinMantissa) && G.PointsConditionComment[c] == Streck100 &&
        G.PointsProductMinMantissa[c] > 0)
        ShowPayoutInterval();
}

void TChansvillkor::HnollorClick(int exponent)
{
    // clicked is sent only on a user click, not on setChecked during loading, so the
    // PointsFormFilling guard is the only one needed.
    if (PointsFormFilling == 1)
        return;
    InvalidateResults();
    const int c = G.CurrentPointsCondition;
    G.PointsProductMaxExponent[c] = exponent;
    if (G.PointsConditionComment[c] == Streck100 && G.PointsProductMaxMantissa[c] > 0)
        ShowPayoutInterval();
}

void TChansvillkor::LnollorClick(int exponent)
{
    if (PointsFormFilling == 1)
        return;
    InvalidateResults();
    const int c = G.CurrentPointsCondition;
    G.PointsProductMinExponent[c] = exponent;
    if (G.PointsConditionComment[c] == Streck100 && G.PointsProductMinMantissa[c] > 0)
        ShowPayoutInterval();
}

void TChansvillkor::CBSummaaktivClick()
{
    // Also sent only by user clicks. Recounting updates the active count that the heading shows.
    G.PointsSumActive[G.CurrentPointsCondition] = CBSummaaktiv->isChecked() ? 1 : 0;
    RecountActivePointsConditions(G);
    ShowPointsConditionHeading();
    InvalidateResults();
}

void TChansvillkor::CBProduktaktivClick()
{
    G.PointsProductActive[G.CurrentPointsCondition] = CBProduktaktiv->isChecked() ? 1 : 0;
    RecountActivePointsConditions(G);
    ShowPointsConditionHeading();
    InvalidateResults();
}

void TChansvillkor::Button10Click()
{
    // Toggles between 1 and 0; any value other than 1 becomes 1, so 2 becomes 1.
    int32& mode = G.PointsSumRequire[G.CurrentPointsCondition];
    mode = mode == 1 ? 0 : 1;
    ShowModes();
    InvalidateResults();
}

void TChansvillkor::Button11Click()
{
    int32& mode = G.PointsProductRequire[G.CurrentPointsCondition];
    mode = mode == 1 ? 0 : 1;
    ShowModes();
    InvalidateResults();
}

void TChansvillkor::Edit1Change()
{
    if (loading_)
        return;
    QString& comment = G.PointsConditionComment[G.CurrentPointsCondition];
    // Stored through ShortText. An unchanged comment does not mark the model modified, and the
    // comment never invalidates results.
    const QString typed = ShortText(Edit1->text());
    if (comment == typed)
        return;
    comment = typed;
    Model().markModified();
}

// ---- Clearing ------------------------------------------------------------------

void TChansvillkor::NollaradvlkClick()
{
    // On a no answer, nothing changes. After clearing, the main window's count is set to 0
    // directly.
    if (!AskYesNo(QString::fromUtf8("Ska vi ta bort alla villkor på chans/poäng?")))
        return;
    ClearAllPointsConditions(G);
    Edit1->clear();
    ShowPointsConditionHeading();
    LoadPointsConditionIntoForm();
    PaintPointsGrid();
    InvalidateResults();
    ShowAttainableSumRange();
    Model().setText(MainText::PointsConditions, QStringLiteral("0"));
}

void TChansvillkor::Button1Click()
{
    const int c = G.CurrentPointsCondition;
    // Clears only the current condition, then recounts, since that condition may have been active.
    ClearPointsCondition(G, c);
    RecountActivePointsConditions(G);
    ShowPointsConditionHeading();
    Edit1->clear();
    LoadPointsConditionIntoForm();
    PaintPointsGrid();
    InvalidateResults();
    ShowAttainableSumRange();
}

// ---- Fills, copy, paste and undo -------------------------------------------------

void TChansvillkor::ShowFillResult()
{
    // The shared refresh after a fill, scale or undo: grid, panels and colours show G again, and
    // results are invalidated.
    LoadPointsConditionIntoForm();
    PaintPointsGrid();
    InvalidateResults();
    ShowAttainableSumRange();
}

void TChansvillkor::Button5Click()
{
    FillConditionFromBetPercent(G, G.CurrentPointsCondition);
    ShowFillResult();
}

void TChansvillkor::Button16Click()
{
    // When this returns false, the message asks for the start list and the form is left as it was.
    if (!FillConditionStreck100(G, G.CurrentPointsCondition)) {
        ShowMessage(QStringLiteral("Läs in startlistan. Sedan kan vi beräkna streck-100"));
        return;
    }
    ShowFillResult();
}

void TChansvillkor::Button15Click()
{
    // The display ranking is captured first, so G.DisplayRank is current for the fill.
    Data->CaptureDisplayRanking();
    FillConditionFromRank(G, G.CurrentPointsCondition, G.DisplayRank);
    ShowFillResult();
}

void TChansvillkor::Button17Click()
{
    FillConditionWithStartNumbers(G, G.CurrentPointsCondition);
    ShowFillResult();
}

void TChansvillkor::KnappS100Click()
{
    ScaleConditionTo100(G, G.CurrentPointsCondition);
    ShowFillResult();
    // Undo is offered only after scaling, and one restore turns it off again.
    KnappAngra->setEnabled(true);
}

void TChansvillkor::KnappAngraClick()
{
    RestorePointsUndo(G, G.CurrentPointsCondition);
    ShowFillResult();
    KnappAngra->setEnabled(false);
}

// Only copies; the form does not change, so nothing is refreshed.
void TChansvillkor::Button8Click() { CopyPointsCondition(G, G.CurrentPointsCondition); }

void TChansvillkor::Button9Click()
{
    // A failed paste leaves the form as it was.
    if (!PastePointsCondition(G, G.CurrentPointsCondition))
        return;
    InvalidateResults();
    ShowAttainableSumRange();
    ShowPointsConditionHeading();
    LoadPointsConditionIntoForm();
    PaintPointsGrid();
}

// ---- The points file ------------------------------------------------------------

void TChansvillkor::Button6Click()
{
    // Saves only the current condition. An empty name means the dialog was cancelled. The .str
    // extension is added as needed, and when MaySaveOnto gives no name the save stops.
    QString name = GetSaveFileName(FileFilter);
    if (name.isEmpty())
        return;
    name = WithExtension(name, QStringLiteral(".str"));
    const auto onto = MaySaveOnto(name);
    if (!onto)
        return;
    QString error;
    if (!TextFile::Write(*onto, PointsFileLines(G, G.CurrentPointsCondition, LocaleDecimalPoint()), PointsFileKind, &error))
        ShowMessage(error);
}

void TChansvillkor::Button7Click()
{
    // lastOpenName_ is remembered only after the file has been read. The lines are parsed into the
    // current condition, and a parse error is shown with the file's name.
    QString name = GetOpenFileName(FileFilter, lastOpenName_);
    if (name.isEmpty())
        return;
    name = WithExtension(name, QStringLiteral(".str"));
    QStringList lines;
    QString error;
    if (!TextFile::Read(name, PointsFileKind, lines, &error)) {
        ShowMessage(error);
        return;
    }
    lastOpenName_ = name;
    if (!ReadPointsFileLines(G, G.CurrentPointsCondition, lines, LocaleDecimalPoint(), error)) {
        ShowMessage(FileReader::DamagedText(name, error));
        return;
    }
    ShowPointsConditionHeading();
    LoadPointsConditionIntoForm();
    PaintPointsGrid();
    ShowAttainableSumRange();
    InvalidateResults();
}

// ---- Other buttons ------------------------------------------------------------------

void TChansvillkor::Button2Click() { close(); }
// These three windows are shown without blocking this one.
void TChansvillkor::Button12Click() { InfoChans->showModeless(); }
void TChansvillkor::Button14Click() { Ordningsf->showModeless(); }
void TChansvillkor::Button18Click() { Infoutdelning->showModeless(); }

// ResultsInvalidated is cleared after the row count.
void TChansvillkor::Button3Click()
{
    CountRowsStub();
    G.ResultsInvalidated = 0;
}
