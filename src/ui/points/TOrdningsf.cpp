/*
 * Lists the horses of one race in the order one points condition ranks them, with each horse's
 * points, its percent share and the race total. A condition number field and eight race buttons
 * choose what is listed. Activation resets the window only once per opening: FormActivate sets
 * OrderWindowOpen and hideEvent clears it through FormClose. The same file builds the two help
 * windows of the points editor. Each is a fixed text handed to FillHelpWindow together with its
 * memo and its "Tillbaka" button.
 */
#include "points/TOrdningsf.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>

#include "core/SharedData.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "points/WindowParts.h"
#include "points/PointsConditions.h"
#include "reduction/SmartReduction.h"
#include "widgets/ColourBlock.h"
#include "widgets/Colours.h"

namespace {

// Row geometry: row k's cells start at 38 + 16·(k − 1). Each cell is 15 high, leaving one pixel
// for the maroon line above the next row.
constexpr int RowsTop = 38;
constexpr int RowPitch = 16;

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r,
                  Qt::Alignment align = Qt::AlignRight)
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setGeometry(r);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}


}  // namespace

// On a 1024-pixel screen the shift is 512 − 400 = 112 and 384 − 300 = 84, giving (747, 112). An
// odd width such as 801 gives 400.5, which nearbyint rounds to the even 400, so the x shift is 0.
// Widths up to 800 keep (635, 28).
QPoint OrderWindowDesignPosition(int screenWidth)
{
    QPoint place(635, 28);
    // Each share rounded to the nearest pixel, halves to even.
    if (screenWidth > 800)
        place += QPoint(static_cast<int>(std::nearbyint(screenWidth / 2.0)) - 400,
                        static_cast<int>(std::nearbyint(screenWidth * 3 / 8.0)) - 300);
    return place;
}

TOrdningsf::TOrdningsf(QWidget* parent)
    : Form(parent, QString::fromUtf8("Ordningsföljd"), 114, 408, Colours::Silver)
{
    setObjectName("Ordningsf");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFont(ScreenFont("Arial", 8));

    rubrik = MakeLabel(this, "rubrik", QString(), QRect(4, 2, 106, 16), Qt::AlignHCenter);
    rubrik->setFont(ScreenFont("Arial", 9, true));
    MakeLabel(this, {}, QStringLiteral("Nr"), QRect(2, 20, 22, 16));
    MakeLabel(this, {}, QStringLiteral("Chansv. (%)"), QRect(26, 20, 84, 16), Qt::AlignHCenter);
    // Maroon lines between the rows and the columns.
    const int bottom = RowsTop + RowPitch * 16;
    for (int k = 0; k <= 16; ++k)
        MakeColourBlock(this, QRect(2, RowsTop - 1 + RowPitch * k, 110, 1), Colours::Maroon);
    for (int x : {2, 25, 58, 111})
        MakeColourBlock(this, QRect(x, RowsTop - 1, 1, bottom - RowsTop + 1), Colours::Maroon);
    // The label arrays hold 16 entries and are used from index 1. Start numbers 1..MaxStartNr
    // therefore need MaxStartNr to be at most 15. The percent sign gets its own narrow column w.
    for (int k = 1; k <= MaxStartNr; ++k) {
        const int y = RowsTop + RowPitch * (k - 1);
        rn[k] = MakeLabel(this, QStringLiteral("rn%1").arg(k), QString::number(k), QRect(4, y, 19, RowPitch - 1));
        rs[k] = MakeLabel(this, QStringLiteral("rs%1").arg(k), QString(), QRect(27, y, 28, RowPitch - 1));
        p[k] = MakeLabel(this, QStringLiteral("p%1").arg(k), QString(), QRect(60, y, 30, RowPitch - 1));
        w[k] = MakeLabel(this, QStringLiteral("w%1").arg(k), QString(), QRect(92, y, 16, RowPitch - 1),
                         Qt::AlignLeft);
    }
    // The total takes the sixteenth row slot, y 278, the one after row 15's slot.
    const int sumY = RowsTop + RowPitch * 15;
    MakeLabel(this, {}, QStringLiteral("S:a"), QRect(2, sumY, 22, RowPitch - 1));
    LSumma = MakeLabel(this, QStringLiteral("LSumma"), QString(), QRect(27, sumY, 28, RowPitch - 1));

    // Race buttons "1".."4" above "5".."8".
    const char* names[9] = {"", "Button1", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8", "Button9"};
    for (int r = 1; r <= Races; ++r) {
        auto* b = new QPushButton(QString::number(r), this);
        b->setObjectName(QLatin1String(names[r]));
        // Four buttons per row, 27 pixels apart. Races 1–4 sit at y 300 and races 5–8 at y 324,
        // each row starting at x 4.
        b->setGeometry(4 + 27 * ((r - 1) % 4), bottom + 6 + 24 * ((r - 1) / 4), 25, 22);
        connect(b, &QPushButton::clicked, this, [this, r] { RaceClick(r); });
        RaceButton[r] = b;
    }
    const int fieldY = bottom + 58;
    MakeLabel(this, {}, QStringLiteral("Villkor nr:"), QRect(2, fieldY, 56, 20), Qt::AlignLeft);
    Edit1 = new QLineEdit(QStringLiteral("1"), this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(3);
    Edit1->setGeometry(60, fieldY, 28, 20);
    Button2 = new QPushButton(QString::fromUtf8("Stäng"), this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(30, fieldY + 24, 54, 22);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    // close hides the window, and the resulting hideEvent clears OrderWindowOpen. The next
    // activation then resets the window.
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    TakeNoDefaultButton(this);
}

bool TOrdningsf::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return Form::event(e);
}

QPoint TOrdningsf::firstPlace(const QSize&) const
{
    // The design place on the screen it opens on, moved along on screens wider
    // than 800 pixels.
    const QRect screen = ScreenOf(this).full;
    return screen.topLeft() + OrderWindowDesignPosition(screen.width());
}

void TOrdningsf::hideEvent(QHideEvent* e)
{
    FormClose();
    Form::hideEvent(e);
}

void TOrdningsf::FormActivate()
{
    // Without this guard, every return of focus would reload the condition number and wipe a
    // listing the user just asked for.
    if (OrderWindowOpen != 0)
        return;
    OrderWindowOpen = 1;
    OrderConditionNumber = G.CurrentPointsCondition;
    // Changing the text also runs Edit1Change, which clears the listing again. A text that is
    // already equal raises no change, hence the explicit ClearListing below.
    Edit1->setText(QString::number(OrderConditionNumber));
    rubrik->setText(QStringLiteral("Välj avd."));
    // RaceClick overwrites the number column with the start numbers in points order. The plain
    // order 1..MaxStartNr is restored here.
    for (int k = 1; k <= MaxStartNr; ++k)
        rn[k]->setText(QString::number(k));
    ClearListing();
}

void TOrdningsf::FormClose() { OrderWindowOpen = 0; }

void TOrdningsf::ClearListing()
{
    for (int k = 1; k <= MaxStartNr; ++k) {
        rs[k]->clear();
        p[k]->clear();
        w[k]->clear();
    }
    LSumma->clear();
}

void TOrdningsf::Edit1Change()
{
    int v = 0;
    // A text that is no whole number, or lies outside 1..MaxConditions, keeps the previous number,
    // and the field is rewritten to it. The rewrite re-enters this handler once and then stops,
    // because the text then matches.
    if (ReadWholeNumber(Edit1->text(), v) && v >= 1 && v <= MaxConditions)
        OrderConditionNumber = v;
    const QString shown = QString::number(OrderConditionNumber);
    if (Edit1->text() != shown)
        Edit1->setText(shown);
    ClearListing();
}

void TOrdningsf::RaceClick(int race)
{
    rubrik->setText(QStringLiteral("Avd ") + QString::number(race));
    // Ranks by the condition chosen in this window's own field, not by the one shown in the points
    // editor.
    const PointsOrder o = OrderRaceByPoints(G, race, OrderConditionNumber);
    for (int k = 1; k <= MaxStartNr; ++k) {
        rn[k]->setText(QString::number(o.startNr[k]));
        rs[k]->setText(QString::number(o.points[k]));
        // A negative percent leaves both the number and the "%" cell blank for that row.
        if (o.percent[k] >= 0) {
            p[k]->setText(QString::number(o.percent[k]));
            w[k]->setText(QStringLiteral("%"));
        } else {
            p[k]->clear();
            w[k]->clear();
        }
    }
    LSumma->setText(QString::number(o.total));
}

TInfoChans::TInfoChans(QWidget* parent)
    : Form(parent, QString::fromUtf8("Information till chansvärdering, poäng och streckfördelning"), 520, 360,
           Colours::LightCream)
{
    setObjectName("InfoChans");
    setFont(ScreenFont("Arial", 10));
    // The help text, its memo and its "Tillbaka" button are all set up by FillHelpWindow from the
    // arguments given here.
    FillHelpWindow(this, QString::fromUtf8(
        "Poängvillkor\n\n"
        "Ge varje häst 0 - 100 poäng. Poängen kan stå för hästens chans, streckprocent, rank "
        "eller vad du vill. Knapparna under rutorna fyller i alla hästar på en gång: "
        "\"Streckförd.\" tar streckprocenten, \"Streck - 100\" streckprocenten omräknad till 100 "
        "i varje avdelning, \"Rank\" hästens plats i startlistan och \"Nr\" startnumret. \"100\" "
        "räknar om de markerade hästarnas poäng så att de blir 100 i varje avdelning, och "
        "\"Ångra\" tar tillbaka det.\n\n"
        "Radsumma: summan av poängen för radens åtta hästar. Radprodukt: poängen "
        "multiplicerade med varandra (0 poäng räknas som 1). Ange ett intervall med \"Lägst\" och "
        "\"Högst\". Med \"Krav\" måste alla rader ligga inom intervallet, med \"Ta bort\" tas raderna "
        "inom intervallet bort. \"Växla\" byter mellan de två.\n\n"
        "Ett intervall gäller bara när dess ruta \"aktiv\" är ikryssad, och poängvillkoren gäller "
        "bara när \"aktiv\" vid \"Poängvillkor\" i huvudfönstret är ikryssad. \"Min:\" och \"Max:\" "
        "visar den lägsta och den högsta radsumma som de markerade hästarna kan ge.\n\n"
        "Du kan ha upp till 100 villkor; välj villkor med rullningslisten. \"Kopiera\" och "
        "\"Klistra in\" för över ett villkor till ett annat.\n\n"
        "\"Spara villkoret\" sparar poäng och gränser i en fil, och \"Läs in sparat villkor\" "
        "hämtar dem till det villkor som visas.\n\n"
        "\"Ordning\" listar hästarna i en avdelning i poängordning."),
                   QStringLiteral("Tillbaka"), Memo1, Button1);
}

TInfoutdelning::TInfoutdelning(QWidget* parent)
    : Form(parent, QStringLiteral("Utdelningsintervall"), 420, 260, Colours::LightCream)
{
    setObjectName("Infoutdelning");
    setFont(ScreenFont("Arial", 10));
    FillHelpWindow(this, QString::fromUtf8(
        "Med radprodukten kan du begränsa systemet efter ungefärlig utdelning. Fyll i poängen "
        "med \"Streck - 100\", så blir radprodukten produkten av radens streckprocent. En liten "
        "produkt betyder en rad som få har spelat och därmed en hög utdelning, en stor produkt "
        "en låg utdelning.\n\n"
        "Sätt radproduktens gränser och kryssa i \"aktiv\". Tänk på att beräkningen är mycket "
        "ungefärlig."),
                   QStringLiteral("Tillbaka"), Memo1, Button1);
}
