/*
 * Sets up and prints the filling-in of paper coupons: margins, stroke size, print area, centre
 * shift, rotation, numbering, weekday and coupon range. Settings() gathers the widgets into a
 * FillSettings and apply() writes one back into them; readSettings loads the saved file at
 * construction and KnappsparaClick saves it. Printing hands Settings(), PrintFont, the range and
 * the weekday to PrintPaperCoupons, with the progress panel following the job. The printer
 * orientation is kept in G.FyllikupOrientation: restored on every activation, stored on close.
 * FollowSystem keeps the coupon range limits in line with the system.
 */
#include "output/TFyllikup.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "core/TextFile.h"
#include "output/CouponPicture.h"
#include "output/PrintCanvas.h"
#include "output/PrintProgress.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/WaitCursor.h"
#include "widgets/WholeNumberSpinBox.h"

namespace {

// A label of fixed height 16 at (x, y), 100 wide unless a width is given.
QLabel* Label(QWidget* parent, const QString& name, const QString& text, int x, int y, int w = 100)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 16);
    return l;
}

// The range is set before the value, so the starting value is judged against its own range and not
// the spin box's default one.
WholeNumberSpinBox* Spin(QWidget* parent, const char* name, int x, int y, FillRange r, int value)
{
    auto* s = new WholeNumberSpinBox(parent);
    s->setObjectName(name);
    s->setGeometry(x, y, 58, 21);
    s->setRange(r.lo, r.hi);
    s->setValue(value);
    return s;
}
}  // namespace

TFyllikup::TFyllikup(QWidget* parent)
    : ActivatingForm(parent, QStringLiteral("Fylla i kuponger"), 570, 434, Colours::Silver)
{
    setObjectName("TFyllikup");
    setFont(ScreenFont("MS Sans Serif", 8.25));
    // A default font at 10 points, used until readSettings applies a saved one.
    PrintFont = QFont();
    PrintFont.setPointSize(10);
    // The widgets must exist before readSettings, because apply writes straight into them.
    build();
    readSettings();
    connect(&Model(), &SystemModel::systemChanged, this, &TFyllikup::FollowSystem);
}

void TFyllikup::build()
{
    // A default FillSettings supplies each box's starting value; values from the saved file
    // replace them later.
    const FillSettings d;
    Image1 = new CouponPicture(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(66, 40, 305, 132);
    // Dimension labels around the picture.
    Label(this, "LabelVanster", QStringLiteral("Vänstermarginal"), 8, 8, 90);
    Label(this, "LabelToppmarg", QStringLiteral("Toppmarg."), 4, 44, 60);
    // The height beside the picture's left edge: right of it lies the coupon range.
    Label(this, "LabelHojd", QStringLiteral("Höjd"), 4, 96, 60);
    Label(this, "LabelHojd620", QStringLiteral("( 620 )"), 4, 112, 60);
    Label(this, "LabelBredd", QStringLiteral("Bredd ( 1600 )"), 180, 176, 90);
    Label(this, "LabelMittpunkt", QStringLiteral("Mittpunkt ( 0,0 )"), 120, 22, 100);
    Label(this, "LabelVridning", QStringLiteral("Vridning (0)"), 250, 22, 80);
    Label(this, "LabelPlus", QStringLiteral("+"), 336, 22, 10);
    Label(this, "LabelMinus", QStringLiteral("-"), 240, 22, 10);

    auto* margins = new QGroupBox(QStringLiteral(" Marginaler [ 0,1 mm] "), this);
    margins->setObjectName("GroupBoxMarginaler");
    margins->setGeometry(8, 198, 180, 76);
    Label(margins, "LabelvmarginalK", QStringLiteral("Vänstermarginal:"), 8, 22, 100);
    vmarginalK = Spin(margins, "vmarginalK", 110, 20, FillRanges::Margin, d.left);
    Label(margins, "LabeltmarginalK", QStringLiteral("Toppmarginal:"), 8, 48, 100);
    tmarginalK = Spin(margins, "tmarginalK", 110, 46, FillRanges::Margin, d.top);

    auto* strokes = new QGroupBox(QStringLiteral(" Strecken [ 0,1 mm] "), this);
    strokes->setObjectName("GroupBoxStrecken");
    strokes->setGeometry(8, 280, 180, 76);
    Label(strokes, "LabelTjocklek", QStringLiteral("Tjocklek"), 8, 22, 100);
    strecktjocklekK = Spin(strokes, "strecktjocklekK", 110, 20, FillRanges::Thickness, d.thickness);
    Label(strokes, "LabelLangd", QStringLiteral("Längd"), 8, 48, 100);
    StrecklengdK = Spin(strokes, "StrecklengdK", 110, 46, FillRanges::Length, d.length);

    auto* area = new QGroupBox(QStringLiteral(" Skrivyta [ 0,1 mm] "), this);
    area->setObjectName("GroupBoxSkrivyta");
    area->setGeometry(196, 198, 186, 158);
    Label(area, "LabelBreddK", QStringLiteral("Bredd (1600) "), 8, 22, 100);
    skrivbrK = Spin(area, "skrivbrK", 116, 20, FillRanges::Width, d.width);
    Label(area, "LabelHojdK", QStringLiteral("Höjd (620) "), 8, 48, 100);
    skrivhojdK = Spin(area, "skrivhojdK", 116, 46, FillRanges::Height, d.height);
    Label(area, "LabelFlytta", QStringLiteral("Flytta mittpunkten"), 8, 74, 120);
    Label(area, "LabelSidled", QStringLiteral("i sidled"), 16, 94, 90);
    JusterpS = Spin(area, "JusterpS", 116, 92, FillRanges::Shift, d.shiftAcross);
    Label(area, "LabelHojdled", QStringLiteral("i höjdled"), 16, 118, 90);
    JusterpH = Spin(area, "JusterpH", 116, 116, FillRanges::Shift, d.shiftDown);
    Label(area, "LabelVridN", QStringLiteral("Vridning"), 8, 140, 90);
    VridN = Spin(area, "VridN", 116, 136, FillRanges::Rotation, d.rotation);
    area->setFixedHeight(162);

    auto* numbering = new QWidget(this);
    numbering->setObjectName("PanelNumrera");
    numbering->setGeometry(390, 198, 172, 76);
    CBNumrera = new QCheckBox(QStringLiteral("Numrera kup."), numbering);
    CBNumrera->setObjectName("CBNumrera");
    CBNumrera->setGeometry(6, 4, 120, 20);
    CBNumrera->setChecked(d.numbered);
    Label(numbering, "LabelNumleft", QStringLiteral(">"), 6, 30, 10);
    Numleft = Spin(numbering, "Numleft", 18, 28, FillRanges::LabelX, d.labelX);
    Label(numbering, "LabelNumtopp", QStringLiteral("V"), 6, 54, 10);
    Numtopp = Spin(numbering, "Numtopp", 18, 52, FillRanges::LabelY, d.labelY);

    auto* days = new QWidget(this);
    days->setObjectName("PanelVeckodag");
    days->setGeometry(390, 8, 172, 48);
    // Letters and object names go by index, Monday first; index 7, "Ej", means no weekday.
    static const char* const letters[] = {"M", "T", "O", "T", "F", "L", "S", "Ej"};
    static const char* const names[] = {"mandag", "tisdag", "onsdag", "torsdag", "fredag", "lordag", "sondag", "ejdag"};
    for (int i = 0; i < 8; ++i) {
        Label(days, QStringLiteral("LabelDag%1").arg(i + 1), QString::fromLatin1(letters[i]), 6 + i * 20, 4, 18);
        Weekday[i] = new QRadioButton(days);
        Weekday[i]->setObjectName(names[i]);
        Weekday[i]->setGeometry(4 + i * 20, 22, 18, 18);
    }
    Weekday[2]->setChecked(true);  // Wednesday

    GroupBoxKuponger = new QGroupBox(QStringLiteral(" 0 kuponger "), this);
    GroupBoxKuponger->setObjectName("GroupBoxKuponger");
    GroupBoxKuponger->setGeometry(390, 64, 172, 76);
    Label(GroupBoxKuponger, "LabelFrom", QStringLiteral("Skriv fr o m kup."), 8, 22, 100);
    // Both range boxes start at 1..1 until FollowSystem sets the system's count.
    Skrivfromkup = Spin(GroupBoxKuponger, "Skrivfromkup", 106, 20, FillRange{1, 1}, 1);
    Label(GroupBoxKuponger, "LabelTom", QStringLiteral("t o m kupong"), 8, 48, 100);
    Skrivtomkup = Spin(GroupBoxKuponger, "Skrivtomkup", 106, 46, FillRange{1, 1}, 1);

    struct B {
        QPushButton*& b;
        const char* name;
        QString caption;
        QRect r;
        void (TFyllikup::*click)();
    };
    const B bs[] = {
        {Button4, "Button4", QStringLiteral("Skriv ut en testkupong"), QRect(8, 370, 180, 25), &TFyllikup::Button4Click},
        {Knappskriv, "Knappskriv", QStringLiteral("Skriv"), QRect(196, 370, 88, 25), &TFyllikup::KnappskrivClick},
        {Button2, "Button2", QStringLiteral("Tillbaka"), QRect(292, 370, 90, 25), &TFyllikup::Button2Click},
        {Button1, "Button1", QStringLiteral("Skrivare"), QRect(196, 402, 88, 25), &TFyllikup::Button1Click},
        {Button3, "Button3", QStringLiteral("Teckensnitt"), QRect(292, 402, 90, 25), &TFyllikup::Button3Click},
        {Knappspara, "Knappspara", QStringLiteral("Spara inställn."), QRect(390, 370, 172, 25),
         &TFyllikup::KnappsparaClick},
    };
    for (const B& b : bs) {
        b.b = new QPushButton(b.caption, this);
        b.b->setObjectName(b.name);
        b.b->setGeometry(b.r);
        connect(b.b, &QPushButton::clicked, this, b.click);
    }

    PanelUtskrift = new PrintProgressPanel(this);
    PanelUtskrift->setGeometry(6, 367, 558, 63);  // over both rows of buttons

    // The coupon types and the stake box lie outside the visible area.
    V75 = new QRadioButton(QStringLiteral("V75"), this);
    V75->setObjectName("V75");
    V75->setGeometry(600, 10, 60, 20);
    V75->setChecked(true);
    GammalLang = new QRadioButton(QStringLiteral("Gammal, lång"), this);
    GammalLang->setObjectName("GammalLang");
    GammalLang->setGeometry(600, 30, 100, 20);
    GammalKort = new QRadioButton(QStringLiteral("Gammal, kort"), this);
    GammalKort->setObjectName("GammalKort");
    GammalKort->setGeometry(600, 50, 100, 20);
    // The two old coupon types can never be picked, though Settings still reads them and apply can
    // still check them.
    for (QRadioButton* old : {GammalLang, GammalKort}) {
        old->setEnabled(false);
        old->hide();
    }
    FyllaInsatsen = new QCheckBox(QStringLiteral("Fylla i insatsen"), this);
    FyllaInsatsen->setObjectName("FyllaInsatsen");
    FyllaInsatsen->setGeometry(600, 70, 120, 20);
    FyllaInsatsen->setChecked(d.fillStake);
    FyllaInsatsen->setEnabled(false);
    FyllaInsatsen->hide();
}

QString TFyllikup::SettingsPath() { return Config.DataFolder + QStringLiteral("ninstV86.kup"); }

FillSettings TFyllikup::Settings() const
{
    FillSettings s;
    s.left = vmarginalK->value();
    s.top = tmarginalK->value();
    s.width = skrivbrK->value();
    s.height = skrivhojdK->value();
    s.shiftAcross = JusterpS->value();
    s.shiftDown = JusterpH->value();
    s.rotation = VridN->value();
    s.thickness = strecktjocklekK->value();
    s.length = StrecklengdK->value();
    s.numbered = CBNumrera->isChecked();
    s.labelX = Numleft->value();
    s.labelY = Numtopp->value();
    s.fillStake = FyllaInsatsen->isChecked();
    // The saved coupon type is "ja" for the long old coupon, "nej" for the short one and "ny"
    // otherwise; apply maps these back to the buttons.
    s.couponType = GammalLang->isChecked() ? QStringLiteral("ja")
                   : GammalKort->isChecked() ? QStringLiteral("nej")
                                             : QStringLiteral("ny");
    s.spare = Spare;
    s.fontName = PrintFont.family();
    // Rounds to the nearest point, so 10.6 becomes 11; a font with no point size, where pointSizeF
    // is not positive, is stored as 10.
    s.fontSize = static_cast<int>(PrintFont.pointSizeF() > 0 ? PrintFont.pointSizeF() + 0.5 : 10);
    // Orientation comes from the shared printer, not from G.
    s.portrait = SharedPrinter::instance().portrait();
    s.style = StyleOf(PrintFont);
    return s;
}

void TFyllikup::apply(const FillSettings& s)
{
    vmarginalK->setValue(s.left);
    tmarginalK->setValue(s.top);
    skrivbrK->setValue(s.width);
    skrivhojdK->setValue(s.height);
    JusterpS->setValue(s.shiftAcross);
    JusterpH->setValue(s.shiftDown);
    VridN->setValue(s.rotation);
    strecktjocklekK->setValue(s.thickness);
    StrecklengdK->setValue(s.length);
    CBNumrera->setChecked(s.numbered);
    Numleft->setValue(s.labelX);
    Numtopp->setValue(s.labelY);
    FyllaInsatsen->setChecked(s.fillStake);
    // apply also sets the shared stake setting from the file, not only the hidden box.
    G.FillStakeSetting = s.fillStake ? 1 : 0;
    if (s.couponType == QLatin1String("ja"))
        GammalLang->setChecked(true);
    else if (s.couponType == QLatin1String("nej"))
        GammalKort->setChecked(true);
    else
        V75->setChecked(true);
    Spare = s.spare;
    // An empty family in the file keeps the current one; the size and style are applied in any
    // case.
    if (!s.fontName.isEmpty())
        PrintFont.setFamily(s.fontName);
    PrintFont.setPointSize(s.fontSize);
    ApplyStyle(PrintFont, s.style);
}

void TFyllikup::readSettings()
{
    QStringList lines;
    // A missing or unreadable file leaves the defaults from build, with no message.
    if (!QFile::exists(SettingsPath()) || !TextFile::Read(SettingsPath(), DataFolder::SettingsKind, lines))
        return;
    // Starts from the current widgets so that keys the file lacks keep their values; portrait
    // comes from G and not from the printer.
    FillSettings s = Settings();
    s.portrait = G.FyllikupOrientation == 1;
    ReadFillSettings(lines, s);
    apply(s);
    G.FyllikupOrientation = s.portrait ? 1 : 0;
}

int TFyllikup::ChosenWeekday() const
{
    // Only the seven real days are searched, giving 1 for Monday up to 7 for Sunday; "Ej" or no
    // choice gives 0.
    for (int i = 0; i < 7; ++i)
        if (Weekday[i]->isChecked())
            return i + 1;
    return 0;
}

void TFyllikup::Button1Click() { SharedPrinter::instance().askPrintDialog(); }

void TFyllikup::Button2Click() { close(); }

void TFyllikup::Button3Click()
{
    // The font takes the dialog's answer; a cancel keeps it as it was. The
    // dialog offers sizes up to 14 points: larger figures leave the boxes.
    ChooseFont(PrintFont);
    // The clamp runs after the dialog whatever its answer, so a font over 14 points is brought
    // down to 14.
    if (PrintFont.pointSizeF() > 14)
        PrintFont.setPointSize(14);
}

void TFyllikup::KnappsparaClick()
{
    if (const QString failure = DataFolder::WriteSettings(SettingsPath(), BuildFillSettings(Settings()));
        !failure.isEmpty())
        ShowMessage(failure);
}

void TFyllikup::KnappskrivClick()
{
    WaitCursor wait;
    // The canvas and the progress run last until the function returns, covering the whole job; the
    // range values are passed as they stand.
    SharedPrinterCanvas canvas(PrintKind::PaperCoupons);
    PrintRun run(PanelUtskrift);
    PrintPaperCoupons(G, canvas, Settings(), PrintFont, Skrivfromkup->value(), Skrivtomkup->value(),
                      ChosenWeekday(), &run);
}

void TFyllikup::Button4Click()
{
    SharedPrinterCanvas canvas(PrintKind::PaperCoupons);
    // The test coupon takes only the layout settings and font, no coupons of the system.
    PrintTestCoupon(canvas, Settings(), PrintFont);
}

void TFyllikup::FollowSystem()
{
    const int top = std::max(1, G.CouponCount);
    // Compared before setRange changes the maximum, so a change in coupon count is noticed.
    const bool otherCount = Skrivtomkup->maximum() != top;
    GroupBoxKuponger->setTitle(QStringLiteral(" ") + QString::number(G.CouponCount) + QStringLiteral(" kuponger "));
    Skrivfromkup->setRange(1, top);
    Skrivtomkup->setRange(1, top);
    // A range chosen among the coupons of another system means nothing now.
    if (otherCount) {
        Skrivfromkup->setValue(1);
        Skrivtomkup->setValue(top);
    }
}

void TFyllikup::FormActivate()
{
    FollowSystem();
    // Activation always resets the range to the whole system, whether or not the count changed.
    Skrivfromkup->setValue(1);
    Skrivtomkup->setValue(Skrivtomkup->maximum());
    // Each activation restores the orientation stored at the last close or read from the settings.
    SharedPrinter::instance().setPortrait(G.FyllikupOrientation == 1);
}

void TFyllikup::FormClose()
{
    // Stores the stake box and the printer's current orientation in G for the next activation and
    // for apply.
    G.FillStakeSetting = FyllaInsatsen->isChecked() ? 1 : 0;
    G.FyllikupOrientation = SharedPrinter::instance().portrait() ? 1 : 0;
}
