/*
 * Builds the coupon drop-out window and connects its buttons to the drop-out routines, all of
 * which act on the shared state G. The constructor lays out four panels: the drop with its from/to
 * edits and stride choice, the before/after counts, the max-rows box, and the current coupon with
 * its toggle. The drop button acts on G only when DropCoupons reports success; then it shows the
 * undo button and refreshes the toggle caption. Keep-all and toggle both hide the undo and refresh
 * the caption, while the undo itself leaves the button and caption as they are.
 */
#include "reduction/TReducera.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

#include "core/SharedData.h"
#include "mainwindow/Windows.h"
#include "platform/Printer.h"
#include "reduction/CouponDropOut.h"
#include "reduction/TReducinfo.h"
#include "widgets/Labels.h"
#include "widgets/SpinButton.h"
#include "widgets/SpinEdit.h"

namespace {

// Makes a raised frame with a one-pixel line. An empty heading adds no caption label, which is how
// Panel4 gets none. Otherwise the caption spans the panel less 4 pixels on each side, so a
// 282-wide panel gets a 274-wide label.
QFrame* MakePanel(QWidget* parent, const QString& name, const QString& heading, const QRect& r)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(r);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    if (!heading.isEmpty())
        MakeLabel(panel, name + QStringLiteral("Caption"), heading, QRect(4, 6, r.width() - 8, 18), Qt::AlignCenter);
    return panel;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    return b;
}

// The spin edits of this window take any whole number the box can hold.
SpinEdit* MakeOpenSpinEdit(QWidget* parent, const char* name, const QRect& r, int value)
{
    // The bounds stop one short of each int limit, so the box allows min()+1 through max()-1. The
    // trailing 11 is passed to SpinEdit as it stands.
    auto* s = new SpinEdit(parent, QString::fromLatin1(name), r, std::numeric_limits<int>::min() + 1,
                           std::numeric_limits<int>::max() - 1, 11);
    s->setValue(value);
    return s;
}

QLabel* MakeCell(QWidget* parent, const char* name, const QString& text, const QRect& r, const QColor& back)
{
    // Every count and coupon cell is a centred label with a plain box frame on the given
    // background colour.
    QLabel* l = MakeLabel(parent, QString::fromLatin1(name), text, r, Qt::AlignCenter, back);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

}  // namespace

TReducera::TReducera(QWidget* parent)
    : Form(parent, QStringLiteral("Reducera kuponger"), 660, 426, Colours::Silver)
{
    setObjectName("TReducera");
    setFont(ScreenFont("MS Sans Serif", 8.25));

    // The drop and its undo.
    QFrame* drop = MakePanel(this, "Panel2", QStringLiteral("Välj bort kuponger"), QRect(26, 20, 282, 170));
    MakeLabel(drop, "Label1", QStringLiteral("Fr o m         t o m"), QRect(18, 32, 160, 16));
    // Both range edits start at 1, so OK with untouched edits hands DropCoupons the range 1 to 1.
    SValjbortfrom = MakeOpenSpinEdit(drop, "SValjbortfrom", QRect(16, 50, 70, 22), 1);
    MakeLabel(drop, "Label2", QStringLiteral("-"), QRect(90, 52, 12, 16), Qt::AlignCenter);
    SValjborttom = MakeOpenSpinEdit(drop, "SValjborttom", QRect(106, 50, 70, 22), 1);
    Button4 = MakeButton(drop, "Button4", QStringLiteral("OK"), QRect(192, 49, 44, 24));
    RBAlla = new QRadioButton(QStringLiteral("Alla"), drop);
    RB2 = new QRadioButton(QStringLiteral("Varannan"), drop);
    RB3 = new QRadioButton(QStringLiteral("Var tredje"), drop);
    // Names and buttons are paired by index, so the two arrays must stay in the same order.
    const char* radioNames[] = {"RBAlla", "RB2", "RB3"};
    QRadioButton* radios[] = {RBAlla, RB2, RB3};
    for (int i = 0; i < 3; ++i) {
        radios[i]->setObjectName(QString::fromLatin1(radioNames[i]));
        // The choices stack 22 pixels apart, at y 86, 108 and 130 inside the drop panel.
        radios[i]->setGeometry(16, 86 + 22 * i, 110, 17);
    }
    // Alla starts checked, so Button4Click uses a stride of 1 until another choice is made.
    RBAlla->setChecked(true);
    KAngra = MakeButton(drop, "KAngra", QStringLiteral("Ångra"), QRect(192, 120, 70, 25));
    // The undo stays hidden until a drop succeeds. Button4Click shows it; KnTBClick and
    // Button5Click hide it again.
    KAngra->hide();

    // Rows and coupons before and after; nothing fills these cells.
    QFrame* counts = MakePanel(this, "Panel1", QStringLiteral("Antal rader och kuponger"), QRect(329, 20, 305, 170));
    MakeLabel(counts, "Label3", QStringLiteral("Före"), QRect(84, 34, 70, 16), Qt::AlignCenter);
    MakeLabel(counts, "Label4", QStringLiteral("reduc."), QRect(84, 50, 70, 16), Qt::AlignCenter);
    MakeLabel(counts, "Label5", QStringLiteral("Efter"), QRect(164, 34, 70, 16), Qt::AlignCenter);
    MakeLabel(counts, "Label6", QStringLiteral("reduc."), QRect(164, 50, 70, 16), Qt::AlignCenter);
    MakeLabel(counts, "Label7", QStringLiteral("Reduc."), QRect(240, 50, 56, 16), Qt::AlignCenter);
    MakeLabel(counts, "Label8", QStringLiteral("Rader"), QRect(12, 84, 70, 20));
    MakeLabel(counts, "Label9", QStringLiteral("Kuponger"), QRect(12, 114, 70, 20));
    LRaderforereduc = MakeCell(counts, "LRaderforereduc", QStringLiteral("0"), QRect(84, 84, 70, 20), Colours::Yellow);
    LKupongerforereduc =
        MakeCell(counts, "LKupongerforereduc", QStringLiteral("0"), QRect(84, 114, 70, 20), Colours::Yellow);
    LRaderefterreduc =
        MakeCell(counts, "LRaderefterreduc", QStringLiteral("0"), QRect(164, 84, 70, 20), Colours::Yellow);
    LKupongerefterreduc =
        MakeCell(counts, "LKupongerefterreduc", QStringLiteral("0"), QRect(164, 114, 70, 20), Colours::Yellow);
    LReducprocent = MakeCell(counts, "LReducprocent", QStringLiteral("0 %"), QRect(240, 98, 56, 20), Colours::Yellow);

    // "Max antal rader": kept for its look; nothing acts on it.
    QFrame* maxRows = MakePanel(this, "Panel4", QString(), QRect(70, 201, 238, 80));
    MakeLabel(maxRows, "Label10", QStringLiteral("Max antal rader"), QRect(12, 12, 150, 16));
    SMaxrader = MakeOpenSpinEdit(maxRows, "SMaxrader", QRect(12, 36, 80, 22), 0);
    Button6 = MakeButton(maxRows, "Button6", QStringLiteral("OK"), QRect(110, 35, 44, 24));

    // The current coupon; its arrows and cells are for show.
    QFrame* current =
        MakePanel(this, "Panel3", QStringLiteral("Kupongerna före ev. reducering"), QRect(329, 201, 305, 175));
    MakeLabel(current, "Label11", QStringLiteral("Kupong"), QRect(12, 32, 60, 16), Qt::AlignCenter);
    MakeLabel(current, "Label12", QStringLiteral("nr"), QRect(12, 48, 60, 16), Qt::AlignCenter);
    LKupongnr = MakeCell(current, "LKupongnr", QStringLiteral("0"), QRect(12, 70, 60, 20), Colours::White);
    MakeLabel(current, "Label13", QStringLiteral("+ / -"), QRect(80, 32, 124, 16), Qt::AlignCenter);
    MakeLabel(current, "Label14", QStringLiteral("1  10 100 1000"), QRect(80, 48, 124, 16));
    // The four arrow pairs grow wider from 1 to 1000: SpinButton5 is 20 wide and SpinButton2 is
    // 38. None of them is connected here.
    SpinButton5 = new SpinButton(current, QStringLiteral("SpinButton5"), QRect(80, 66, 20, 28));
    SpinButton4 = new SpinButton(current, QStringLiteral("SpinButton4"), QRect(102, 66, 26, 28));
    SpinButton3 = new SpinButton(current, QStringLiteral("SpinButton3"), QRect(130, 66, 32, 28));
    SpinButton2 = new SpinButton(current, QStringLiteral("SpinButton2"), QRect(164, 66, 38, 28));
    MakeLabel(current, "Label15", QStringLiteral("Antal"), QRect(222, 32, 70, 16), Qt::AlignCenter);
    MakeLabel(current, "Label16", QStringLiteral("rader"), QRect(222, 48, 70, 16), Qt::AlignCenter);
    LAntalrader = MakeCell(current, "LAntalrader", QStringLiteral("0"), QRect(222, 70, 70, 20), Colours::White);
    KnTB = MakeButton(current, "KnTB", QStringLiteral("Lägg till kupongen"), QRect(12, 124, 150, 25));

    Button5 = MakeButton(this, "Button5", QStringLiteral("Ta bort all reducering"), QRect(26, 300, 160, 25));
    Button3 = MakeButton(this, "Button3", QStringLiteral("Streckfördelning"), QRect(26, 334, 160, 25));
    // The program has no betting-distribution view for this window to open.
    Button3->setEnabled(false);
    Button2 = MakeButton(this, "Button2", QStringLiteral("Info"), QRect(26, 384, 75, 25));
    Button1 = MakeButton(this, "Button1", QStringLiteral("Tillbaka"), QRect(233, 384, 75, 25));

    // The drop-out position starts at coupon 1 whenever this window is constructed.
    G.DropOutCurrentCoupon = 1;

    // Only six buttons get handlers. Button3, Button6 and the spin buttons are left unconnected.
    connect(Button4, &QPushButton::clicked, this, &TReducera::Button4Click);
    connect(KAngra, &QPushButton::clicked, this, &TReducera::KAngraClick);
    connect(Button5, &QPushButton::clicked, this, &TReducera::Button5Click);
    connect(KnTB, &QPushButton::clicked, this, &TReducera::KnTBClick);
    connect(Button2, &QPushButton::clicked, this, &TReducera::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TReducera::Button1Click);
}

void TReducera::Button4Click()
{
    // RB3 is tested before RB2, with 1 as the fallback. With Varannan checked the stride is 2;
    // with Var tredje it is 3.
    const int step = RB3->isChecked() ? 3 : RB2->isChecked() ? 2 : 1;
    // A failed drop returns at once, so the undo button and the toggle caption stay as they were.
    if (!DropCoupons(G, SValjbortfrom->value(), SValjborttom->value(), step))
        return;
    KAngra->show();
    UpdateCouponToggleCaption();
}

// Undoing leaves KAngra showing and does not refresh the toggle caption.
void TReducera::KAngraClick() { UndoLastDrop(G); }

void TReducera::Button5Click()
{
    // The undo is hidden first, so it cannot be offered after every coupon has been kept again.
    KAngra->hide();
    KeepAllCoupons(G);
    UpdateCouponToggleCaption();
}

void TReducera::KnTBClick()
{
    // The caption is refreshed after the toggle, so it follows the current coupon's new state in
    // G.
    ToggleCurrentCoupon(G);
    UpdateCouponToggleCaption();
    // A toggle also withdraws the undo of the last drop.
    KAngra->hide();
}

// Shared by the drop, keep-all and toggle handlers, so the caption is rebuilt from G after each of
// them.
void TReducera::UpdateCouponToggleCaption() { KnTB->setText(CouponToggleCaption(G)); }

// The info window is opened through showModal on the shared Reducinfo form.
void TReducera::Button2Click() { Reducinfo->showModal(); }

void TReducera::Button1Click() { close(); }
