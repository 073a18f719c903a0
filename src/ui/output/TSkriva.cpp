/*
 * Lets the user choose which parts of the constructed system to print, which coupons, how many
 * copies, the margins, line spacing and font, and then prints through PrintSystem. The constructor
 * builds the widgets, reads saved choices from the settings file and subscribes to system changes.
 * currentSettings collects the savable choices for "Spara inställningarna", and ReadSettings puts
 * them back. FormActivate and FollowSystem keep the coupon range within G.CouponCount, while the
 * page orientation passes between the shared printer and G.PrintOrientation on activation and
 * close.
 */
#include "output/TSkriva.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "core/TextFile.h"
#include "mainwindow/Windows.h"
#include "output/PrintCanvas.h"
#include "output/PrintProgress.h"
#include "output/SystemPrint.h"
#include "output/TEgentext.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "widgets/WholeNumberSpinBox.h"

namespace {

// Every section box starts checked and gets the same 170 by 20 size, so a box stays checked until
// saved settings or the user clear it.
QCheckBox* Box(QWidget* parent, const char* name, const QString& caption, int x, int y)
{
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, 170, 20);
    b->setChecked(true);
    return b;
}

// The range is set before the value because a spin box clamps setValue to its current range. In
// the other order, a start value above the default maximum would be cut down.
WholeNumberSpinBox* Spin(QWidget* parent, const char* name, const QRect& r, int lo, int hi, int value)
{
    auto* s = new WholeNumberSpinBox(parent);
    s->setObjectName(name);
    s->setGeometry(r);
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 150)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 18);
    return l;
}
}  // namespace

// Order matters here. PrintFont is set before build. MetricSize is taken from the printer's font
// before ReadSettings, so that a settings file with a font size can overwrite it. The change
// signal is connected last, after the coupon widgets exist.
TSkriva::TSkriva(QWidget* parent) : ActivatingForm(parent, QStringLiteral("Skriva"), 403, 454)
{
    setObjectName("TSkriva");
    setFont(ScreenFont("MS Sans Serif", 8.25));
    // "System", 13 pixels at 96 dots per inch.
    PrintFont = PrintFontNamed(QStringLiteral("System"));
    PrintFont.setPointSizeF(9.75);
    build();
    MetricSize = FontPoints(SharedPrinter::instance().font());
    ReadSettings();
    connect(&Model(), &SystemModel::systemChanged, this, &TSkriva::FollowSystem);
}

void TSkriva::build()
{
    Kollarank = Box(this, "Kollarank", QStringLiteral("Ranking"), 16, 12);
    Kollavinnare = Box(this, "Kollavinnare", QStringLiteral("Vinnare"), 16, 34);
    Kollavillkor = Box(this, "Kollavillkor", QStringLiteral("Villkor på ABCD"), 16, 56);
    Kollastartnr = Box(this, "Kollastartnr", QStringLiteral("Startnr, kusk"), 16, 78);
    Kollapoeng = Box(this, "Kollapoeng", QStringLiteral("Poängvillkor"), 16, 100);
    Kollautdelning = Box(this, "Kollautdelning", QStringLiteral("Utdelning"), 16, 122);
    Kollaovrigt = Box(this, "Kollaovrigt", QStringLiteral("Par, triss ..."), 16, 144);
    Kollaavskrifter = Box(this, "Kollaavskrifter", QStringLiteral("Kuponger"), 16, 166);
    Kollatext = Box(this, "Kollatext", QStringLiteral("Egen text"), 16, 188);
    Kollachanser = Box(this, "Kollachanser", QStringLiteral("Rader med ABCD-komb."), 16, 210);
    // The two hidden boxes share one place on the form. Kollachanser still takes part in saving
    // and restoring through currentSettings and ReadSettings.
    Kollachanser->hide();
    Kollaprocenten = Box(this, "Kollaprocenten", QStringLiteral("Procenten, enkelrader"), 16, 210);
    Kollaprocenten->hide();

    KnappAllaKup = new QRadioButton(QStringLiteral("Alla rader"), this);
    KnappAllaKup->setObjectName("KnappAllaKup");
    KnappAllaKup->setGeometry(200, 12, 180, 20);
    KnappAllaKup->setChecked(true);
    KnappValdaKup = new QRadioButton(QStringLiteral("Fr o m kupnr"), this);
    KnappValdaKup->setObjectName("KnappValdaKup");
    KnappValdaKup->setGeometry(200, 36, 100, 20);
    // 1 to MaxRows is only the starting range; ShowCouponCount narrows both spin boxes to the
    // coupon count of the current system.
    FromkupEdit = Spin(this, "FromkupEdit", QRect(305, 35, 70, 22), 1, MaxRows, 1);
    Label(this, "LabelTom", QStringLiteral("till och med nr"), 218, 62, 85);
    TomkupEdit = Spin(this, "TomkupEdit", QRect(305, 60, 70, 22), 1, MaxRows, 1);
    LabelNKup = Label(this, "LabelNKup", QStringLiteral("Totalt 49 kup."), 218, 88, 160);
    QLabel* copies = Label(this, "LabelKopior", QStringLiteral("Antal kopior"), 218, 122, 85);
    NKopiorEdit = Spin(this, "NKopiorEdit", QRect(305, 120, 70, 22), 0, 99, 1);
    const QString oneFile = QStringLiteral("Med skrivaren ") + PdfPrinterName() +
                            QStringLiteral(" hamnar alla kopior efter varandra i samma pdf-fil.");
    copies->setToolTip(oneFile);
    NKopiorEdit->setToolTip(oneFile);

    auto* margins = new QGroupBox(QStringLiteral(" Marginaler [mm] "), this);
    margins->setObjectName("GroupBoxMarginaler");
    margins->setGeometry(16, 236, 180, 128);
    // The reference member lets the loop assign each created spin box straight into its named
    // field, such as tmarginal.
    struct M {
        WholeNumberSpinBox*& box;
        const char* name;
        const char* labelName;
        QString caption;
    };
    const M ms[] = {{tmarginal, "tmarginal", "Labeltmarginal", QStringLiteral("Toppmarginal:")},
                    {bmarginal, "bmarginal", "Labelbmarginal", QStringLiteral("Bottenmarginal:")},
                    {vmarginal, "vmarginal", "Labelvmarginal", QStringLiteral("Vänstermarginal:")},
                    {hmarginal, "hmarginal", "Labelhmarginal", QStringLiteral("Högermarginal:")}};
    int y = 24;
    for (const M& m : ms) {
        Label(margins, m.labelName, m.caption, 10, y + 2, 95);
        // The form's 10 mm are replaced by 0 when the window is made.
        m.box = Spin(margins, m.name, QRect(108, y, 60, 22), 0, 999, 0);
        y += 25;
    }

    auto* spacingBox = new QGroupBox(QStringLiteral(" Radavstånd "), this);
    spacingBox->setObjectName("GroupBoxRadavstand");
    spacingBox->setGeometry(210, 236, 175, 128);
    struct S {
        QRadioButton*& b;
        const char* name;
        QString caption;
    };
    // ReadSettings uses the same order, extra large down to small, when it picks a button by the
    // LineSpacing value.
    const S ss[] = {{extrastortavstand, "extrastortavstand", QStringLiteral("Extra stor")},
                    {stortavstand, "stortavstand", QStringLiteral("Stor")},
                    {normalavstand, "normalavstand", QStringLiteral("Normal")},
                    {litetavstand, "litetavstand", QStringLiteral("Liten")}};
    y = 24;
    for (const S& s : ss) {
        s.b = new QRadioButton(s.caption, spacingBox);
        s.b->setObjectName(s.name);
        s.b->setGeometry(14, y, 140, 20);
        y += 25;
    }
    // The four buttons share the group box as parent, so Qt's auto-exclusivity leaves exactly one
    // of them checked. Normal is the default.
    normalavstand->setChecked(true);

    // The PDF printer by the name this platform's print dialog gives it.
    auto* pdf = Label(this, "LabelPdf",
                      QStringLiteral("Välj skrivaren ") + PdfPrinterName() + QStringLiteral(" för att göra en pdf-fil."),
                      16, 370, 380);
    pdf->setWordWrap(true);

    // Each entry pairs a field with its click handler through a pointer to member, so one loop
    // creates, places and connects all six buttons.
    struct B {
        QPushButton*& b;
        const char* name;
        QString caption;
        QRect r;
        void (TSkriva::*click)();
    };
    const B bs[] = {{Button3, "Button3", QStringLiteral("Skrivare"), QRect(16, 392, 90, 25), &TSkriva::Button3Click},
                    {Button1, "Button1", QStringLiteral("Teckensnitt"), QRect(112, 392, 90, 25),
                     &TSkriva::Button1Click},
                    {Button5, "Button5", QStringLiteral("Lägg till egen text"), QRect(208, 392, 177, 25),
                     &TSkriva::Button5Click},
                    {Button2, "Button2", QStringLiteral("Skriv"), QRect(16, 422, 90, 25), &TSkriva::Button2Click},
                    {SparaKnapp, "SparaKnapp", QStringLiteral("Spara inställningarna"), QRect(112, 422, 177, 25),
                     &TSkriva::SparaKnappClick},
                    {Button4, "Button4", QStringLiteral("Tillbaka"), QRect(295, 422, 90, 25),
                     &TSkriva::Button4Click}};
    for (const B& b : bs) {
        b.b = new QPushButton(b.caption, this);
        b.b->setObjectName(b.name);
        b.b->setGeometry(b.r);
        connect(b.b, &QPushButton::clicked, this, b.click);
    }
    // Printing stays off until FormActivate enables it.
    Button2->setEnabled(false);
    PanelUtskrift = new PrintProgressPanel(this);
    PanelUtskrift->setGeometry(14, 389, 373, 61);  // over both rows of buttons
}

QString TSkriva::SettingsPath() { return Config.DataFolder + QStringLiteral("ninst.pap"); }

LineSpacing TSkriva::spacing() const
{
    if (extrastortavstand->isChecked())
        return LineSpacing::ExtraLarge;
    if (stortavstand->isChecked())
        return LineSpacing::Large;
    if (litetavstand->isChecked())
        return LineSpacing::Small;
    return LineSpacing::Normal;
}

// Returns with the widgets unchanged when the file is missing or TextFile::Read fails. The
// settings start from the current widget values, so whatever ReadPrintSettings leaves untouched
// keeps what the form already shows.
void TSkriva::ReadSettings()
{
    QStringList lines;
    if (!QFile::exists(SettingsPath()) || !TextFile::Read(SettingsPath(), DataFolder::SettingsKind, lines))
        return;
    PrintSettings s = currentSettings();
    ReadPrintSettings(lines, s);

    Kollarank->setChecked(s.ranking);
    Kollachanser->setChecked(s.chances);
    Kollavinnare->setChecked(s.winners);
    Kollavillkor->setChecked(s.conditions);
    Kollaavskrifter->setChecked(s.coupons);
    Kollatext->setChecked(s.ownText);
    tmarginal->setValue(s.top);
    bmarginal->setValue(s.bottom);
    vmarginal->setValue(s.left);
    hmarginal->setValue(s.right);
    QRadioButton* const spacingButton[] = {extrastortavstand, stortavstand, normalavstand, litetavstand};
    // Indexes by the enum's numeric value, so it relies on LineSpacing listing its values in the
    // same order as this array.
    spacingButton[static_cast<int>(s.spacing)]->setChecked(true);
    PrintFont.setFamily(s.fontName);
    // Without a stored size, the font keeps its 9.75 points and MetricSize keeps the printer
    // font's size taken in the constructor.
    if (s.fontSizeRead) {
        PrintFont.setPointSize(s.fontSize);
        MetricSize = s.fontSize;
    }
    ApplyStyle(PrintFont, s.style);
    SharedPrinter::instance().setFont(PrintFont);
}

// The font size is rounded to whole points, so 9.75 is stored as 10. The orientation comes from
// the shared printer, not from a widget.
PrintSettings TSkriva::currentSettings() const
{
    PrintSettings s;
    s.ranking = Kollarank->isChecked();
    s.chances = Kollachanser->isChecked();
    s.winners = Kollavinnare->isChecked();
    s.conditions = Kollavillkor->isChecked();
    s.coupons = Kollaavskrifter->isChecked();
    s.ownText = Kollatext->isChecked();
    s.top = tmarginal->value();
    s.bottom = bmarginal->value();
    s.left = vmarginal->value();
    s.right = hmarginal->value();
    s.spacing = spacing();
    s.fontName = PrintFont.family();
    s.fontSize = static_cast<int>(std::lround(FontPoints(PrintFont)));
    s.portrait = SharedPrinter::instance().portrait();
    s.style = StyleOf(PrintFont);
    return s;
}

// WriteSettings returns an empty string on success and otherwise a message to show.
void TSkriva::SparaKnappClick()
{
    if (const QString failure = DataFolder::WriteSettings(SettingsPath(), BuildPrintSettings(currentSettings()));
        !failure.isEmpty())
        ShowMessage(failure);
}

// MetricSize follows the chosen font's point size, so the next print uses the new size.
void TSkriva::Button1Click()
{
    ChooseFont(PrintFont);
    SharedPrinter::instance().setFont(PrintFont);
    MetricSize = FontPoints(PrintFont);
}

void TSkriva::Button3Click() { SharedPrinter::instance().askPrintDialog(); }

void TSkriva::Button4Click() { close(); }

void TSkriva::Button5Click() { Egentext->showModeless(); }

// Each printable section gets both the user's box here and an "Active" flag from the model's
// condition switches. The own text lines and font come from the Egentext window. The canvas and
// the PrintRun live only for this call, and the run reports progress on PanelUtskrift.
void TSkriva::Button2Click()
{
    SystemPrintOptions o;
    o.ranking = Kollarank->isChecked();
    o.winners = Kollavinnare->isChecked();
    o.groupConditions = Kollavillkor->isChecked();
    o.startNr = Kollastartnr->isChecked();
    o.points = Kollapoeng->isChecked();
    o.payout = Kollautdelning->isChecked();
    o.other = Kollaovrigt->isChecked();
    o.coupons = Kollaavskrifter->isChecked();
    o.ownText = Kollatext->isChecked();
    o.startNrActive = Model().switchOn(ConditionSwitch::StartNr);
    o.pointsActive = Model().switchOn(ConditionSwitch::Points);
    o.otherActive = Model().switchOn(ConditionSwitch::Other);
    o.payoutActive = Model().switchOn(ConditionSwitch::Payout);
    o.allCoupons = KnappAllaKup->isChecked();
    o.fromCoupon = FromkupEdit->value();
    o.toCoupon = TomkupEdit->value();
    o.copies = NKopiorEdit->value();
    o.printFont = PrintFont;
    o.metricSize = MetricSize;
    o.spacing = spacing();
    o.margins = {tmarginal->value(), bmarginal->value(), vmarginal->value(), hmarginal->value()};
    o.ownTextLines = Egentext->PrintLines();
    o.ownTextFont = Egentext->MemoFont;
    SharedPrinterCanvas canvas(PrintKind::SystemPrintout);
    PrintRun run(PanelUtskrift);
    PrintSystem(G, canvas, o, &run);
}

// std::max keeps the ranges at least 1 to 1. For example, with 0 coupons the label reads "Totalt 0
// kup." and both spin boxes allow only 1. The radio captions are also set to their short form
// here.
void TSkriva::ShowCouponCount()
{
    LabelNKup->setText(QStringLiteral("Totalt ") + QString::number(G.CouponCount) + QStringLiteral(" kup."));
    const int top = std::max(1, G.CouponCount);
    FromkupEdit->setRange(1, top);
    TomkupEdit->setRange(1, top);
    KnappValdaKup->setText(QStringLiteral("Fr o m kupnr"));
    KnappAllaKup->setText(QStringLiteral("Alla kup."));
}

// Acts only when a system exists. The old maximum is compared with the new count before
// ShowCouponCount changes it. Going from 49 to 120 coupons resets the range to 1 through 120,
// while an unchanged count keeps the user's range.
void TSkriva::FollowSystem()
{
    if (G.SystemExists != 1)
        return;
    const bool otherCount = TomkupEdit->maximum() != std::max(1, G.CouponCount);
    ShowCouponCount();
    // A range chosen among the coupons of another system means nothing now.
    if (otherCount) {
        FromkupEdit->setValue(1);
        TomkupEdit->setValue(TomkupEdit->maximum());
    }
}

// Each activation resets the start coupon to 1 and, when a system exists, the end coupon to the
// last one. G.PrintOrientation 1 means portrait; any other value means landscape.
void TSkriva::FormActivate()
{
    Button2->setEnabled(true);
    if (G.SystemExists == 1) {
        ShowCouponCount();
        TomkupEdit->setValue(TomkupEdit->maximum());
    }
    FromkupEdit->setValue(1);
    SharedPrinter::instance().setPortrait(G.PrintOrientation == 1);
}

// Stores the printer's orientation back as 1 for portrait and 0 for landscape, for FormActivate to
// restore next time.
void TSkriva::FormClose() { G.PrintOrientation = SharedPrinter::instance().portrait() ? 1 : 0; }
