/*
 * Builds the window that writes the ATG file-bet file and runs the save. The constructor lays out
 * and connects the widgets. Each activation that is not a return from the window's own dialogs
 * resets the date and refreshes the track name and code. Each system change refreshes the coupon
 * count, the spin ranges and the price through FollowSystem. The track-code box and the shared
 * data G stay in step on every keystroke. "Spara filen" runs every check and reports each failing
 * one, then WriteATGFile computes the checksum, builds the tagged file name, writes the file
 * atomically and, if the hidden box is ticked, writes an app coupon file after it.
 */
#include "output/TATGFilform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "core/FileWriter.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "grading/DialogReturn.h"
#include "output/AtgFile.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/WaitCursor.h"
#include "widgets/WholeNumberSpinBox.h"

namespace {

// The seven bet multipliers, each paired with the radio button of the same index; a click stores
// that button's value in G.BetMultiplier.
constexpr int kMultipliers[7] = {1, 2, 5, 10, 20, 50, 100};
// Object names for the same buttons, matched by index and kept exactly as written, including the
// one with a lower-case m.
constexpr const char* kMultiplierNames[7] = {"RBMulti1",  "RBmulti2",  "RBMulti5",  "RBMulti10",
                                             "RBMulti20", "RBMulti50", "RBMulti100"};

// Creates a label at (x, y), sized to its text by adjustSize; bold labels use 9-point Arial. The
// parent widget owns the label.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int x, int y, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (bold)
        l->setFont(ScreenFont("Arial", 9, true));
    l->move(x, y);
    l->adjustSize();
    return l;
}

}  // namespace

TATGFilform::TATGFilform(QWidget* parent) : Form(parent, QStringLiteral("ATG-fil"), 277, 356, LightCream)
{
    setObjectName("ATGFilform");
    setFont(ScreenFont("Arial", 9));

    AddLabel(this, "Label1", QStringLiteral("Filen ska innehålla"), 8, 6, true);
    RadioButton1 = new QRadioButton(this);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setGeometry(8, 26, 17, 17);
    // "All coupons" is the starting choice, so ChosenRange gives 1..CouponCount until the range
    // button is picked.
    RadioButton1->setChecked(true);
    labelalla = AddLabel(this, "labelalla", QStringLiteral("alla kuponger, 0 st"), 28, 27);
    RadioButton2 = new QRadioButton(QStringLiteral("kupongerna"), this);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton2->setGeometry(8, 50, 90, 17);
    SpinEdit1 = new WholeNumberSpinBox(this);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setGeometry(100, 48, 65, 22);
    // Starts at 1..1; FollowSystem widens both spin boxes to the system's coupon count.
    SpinEdit1->setRange(1, 1);
    AddLabel(this, "Label2", QStringLiteral("-"), 170, 51);
    SpinEdit2 = new WholeNumberSpinBox(this);
    SpinEdit2->setObjectName("SpinEdit2");
    SpinEdit2->setGeometry(180, 48, 65, 22);
    SpinEdit2->setRange(1, 1);
    // The group makes the two range buttons exclusive of each other only, apart from the
    // multiplier buttons that share the same parent.
    RangeGroup = new QButtonGroup(this);
    RangeGroup->addButton(RadioButton1);
    RangeGroup->addButton(RadioButton2);

    AddLabel(this, "Label3", QStringLiteral("Kolla datumet!"), 8, 80, true);
    AddLabel(this, "Label4", QStringLiteral("Lördag? Ändra om det"), 8, 98);
    AddLabel(this, "Label5", QStringLiteral("behövs. Det måste stå"), 8, 113);
    AddLabel(this, "Label6", QStringLiteral("på exakt rätt form."), 8, 128);
    AddLabel(this, "Label7", QStringLiteral("Tävlingsdag."), 160, 80);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(160, 98, 100, 21);
    AddLabel(this, "Label8", QStringLiteral("åååå-mm-dd"), 160, 122);

    AddLabel(this, "Label9", QStringLiteral("Antal system per kupong "), 8, 150);
    const int xs[7] = {8, 40, 72, 104, 144, 184, 224};
    MultiplierGroup = new QButtonGroup(this);
    for (int i = 0; i < 7; ++i) {
        RBMulti[i] = new QRadioButton(QString::number(kMultipliers[i]), this);
        MultiplierGroup->addButton(RBMulti[i]);
        RBMulti[i]->setObjectName(QString::fromLatin1(kMultiplierNames[i]));
        // The first three buttons (1, 2, 5) have one-digit captions and get a narrower width of 32
        // instead of 40.
        RBMulti[i]->setGeometry(xs[i], 168, i < 3 ? 32 : 40, 17);
        const int m = kMultipliers[i];
        // The multiplier is captured by value, so each button's lambda keeps its own number after
        // the loop ends.
        connect(RBMulti[i], &QRadioButton::clicked, this, [this, m] { MultiplierClick(m); });
    }
    RBMulti[0]->setChecked(true);

    Pris2 = AddLabel(this, "Pris2", QString(), 8, 194, true);
    Pris2->setFixedWidth(260);

    Button4 = new QPushButton(QStringLiteral("Spara filen"), this);
    Button4->setObjectName("Button4");
    Button4->setGeometry(8, 216, 85, 25);
    AddLabel(this, "Label10", QStringLiteral("utan  bindestreck i filnamnet."), 100, 216);
    AddLabel(this, "Label11", QStringLiteral("Det lägger programmet till."), 100, 230);

    // Elided in the middle, so that the start of the folder and the file's
    // name both stay in sight.
    EditSparadfil = new ElidingLineEdit(this, Qt::ElideMiddle);
    EditSparadfil->setObjectName("EditSparadfil");
    EditSparadfil->setGeometry(8, 248, 261, 18);
    EditSparadfil->setFrame(false);
    QPalette plain = EditSparadfil->palette();
    plain.setColor(QPalette::Base, LightCream);
    EditSparadfil->setPalette(plain);

    LabelBana = new QLabel(this);
    LabelBana->setObjectName("LabelBana");
    LabelBana->setGeometry(8, 272, 150, 16);
    LabelBana->setAlignment(Qt::AlignHCenter);
    AddLabel(this, "Label12", QStringLiteral("Bankod"), 166, 273);
    EditBkod = new QLineEdit(this);
    EditBkod->setObjectName("EditBkod");
    EditBkod->setGeometry(214, 270, 40, 21);
    // Only digits can be typed; whether the code has the two-digit form is checked only when
    // saving, by IsTrackCode.
    EditBkod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditBkod));
    AddLabel(this, "Label13", QStringLiteral("Bankoden hämtas med startlistorna. Fyll i"), 8, 296);
    AddLabel(this, "Label14", QStringLiteral("eller ändra bankoden om det behövs."), 8, 310);

    Button3 = new QPushButton(QStringLiteral("Tillbaka"), this);
    Button3->setObjectName("Button3");
    Button3->setGeometry(190, 326, 75, 25);

    // Out of sight, as in the window's layout; nothing normally sets it.
    CBAndroid = new QCheckBox(QStringLiteral("Android-fil"), this);
    CBAndroid->setObjectName("CBAndroid");
    CBAndroid->setGeometry(300, 20, 100, 17);

    connect(EditBkod, &QLineEdit::textChanged, this, [this] { EditBkodChange(); });
    // The filter lets focus loss commit the box's text through EditBkodExit.
    EditBkod->installEventFilter(this);
    connect(Button4, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Tells event() whether an activation is a return from this window's own message boxes or save
    // dialog.
    dialogReturn_ = new DialogReturnWatch(this);
    // Stays connected while the window lives, so the count, ranges and price stay current even
    // while it is not active.
    connect(&Model(), &SystemModel::systemChanged, this, &TATGFilform::FollowSystem);
}

bool TATGFilform::event(QEvent* e)
{
    // Coming back from one of its own message boxes or the save dialog is no
    // new activation: the date typed so far stays.
    if (e->type() == QEvent::WindowActivate && !dialogReturn_->returningFromDialog())
        FormActivate();
    return Form::event(e);
}

bool TATGFilform::eventFilter(QObject* watched, QEvent* e)
{
    // Only the track-code box losing focus is acted on; every event still goes on to Form.
    if (watched == EditBkod && e->type() == QEvent::FocusOut)
        EditBkodExit();
    return Form::eventFilter(watched, e);
}

void TATGFilform::FollowSystem()
{
    labelalla->setText(QStringLiteral("alla kuponger, %1 st").arg(G.CouponCount));
    labelalla->adjustSize();
    // QSpinBox brings a value above the new maximum down to it.
    const int top = std::max(1, G.CouponCount);
    SpinEdit1->setRange(1, top);
    SpinEdit2->setRange(1, top);
    ShowATGFilePrice();
}

void TATGFilform::FormActivate()
{
    FollowSystem();
    // Every real activation overwrites G.RaceDate with the text derived from today, dropping any
    // date typed earlier.
    G.RaceDate = FirstSaturdayText(QDate::currentDate());
    Edit1->setText(G.RaceDate);
    LabelBana->setText(G.TrackName);
    // A code known for the track's name replaces the stored code; an unknown name keeps the code
    // already in G.
    const QString code = TrackCodeForName(G.TrackName);
    if (!code.isEmpty())
        G.TrackCode = code;
    // setText emits textChanged, so EditBkodChange runs next and may set G.TrackName from the
    // code.
    EditBkod->setText(G.TrackCode);
    ShowATGFilePrice();
}

void TATGFilform::EditBkodChange()
{
    // Each keystroke stores the partial text; a code with no known name leaves the last track name
    // shown.
    G.TrackCode = EditBkod->text();
    const QString name = TrackNameForCode(G.TrackCode);
    if (!name.isEmpty())
        G.TrackName = name;
    LabelBana->setText(G.TrackName);
}

void TATGFilform::EditBkodExit() { G.TrackCode = EditBkod->text(); }

void TATGFilform::MultiplierClick(int multiplier)
{
    // Stored in G, from which ShowATGFilePrice reads it together with G.RowCount.
    G.BetMultiplier = multiplier;
    ShowATGFilePrice();
}

void TATGFilform::ShowATGFilePrice() { Pris2->setText(AtgFilePriceText(G.BetMultiplier, G.RowCount)); }

void TATGFilform::Button1Click()
{
    // All checks run before deciding, so each failing one shows its own message before the save is
    // refused.
    bool ok = true;
    // With no system a reversed range is still named; the missing system has its own message below.
    const auto [first, last] = ChosenRange();
    // For example, a chosen range of 5..3 gets the reversed-range message whether or not a system
    // exists; with coupons AtgRangeFault judges any other range, and with none no range message is
    // given.
    const QString fault = RadioButton2->isChecked() && last < first ? QStringLiteral("Skriva från - till? Ändra!")
                          : G.CouponCount > 0                       ? AtgRangeFault(first, last, G.CouponCount)
                                                                    : QString();
    if (!fault.isEmpty()) {
        ShowMessage(fault);
        ok = false;
    }
    // The operator's schema takes only a real date and a two-digit code.
    if (!IsRaceDate(Edit1->text())) {
        ShowMessage(BadRaceDateMessage);
        ok = false;
    }
    // The empty test uses G.TrackCode and the format test the box text; EditBkodChange copies each
    // change of the box into G, so both see the same code.
    if (G.TrackCode.isEmpty()) {
        ShowMessage(QStringLiteral("Bankod saknas."));
        ok = false;
    } else if (!IsTrackCode(EditBkod->text())) {
        ShowMessage(BadTrackCodeMessage);
        ok = false;
    }
    if (G.CouponCount == 0) {
        ShowMessage(QStringLiteral("Inget system."));
        ok = false;
    }
    if (ok)
        WriteATGFile();
}

void TATGFilform::Button2Click() { close(); }

std::pair<int, int> TATGFilform::ChosenRange() const
{
    // The range button gives the spin values as they stand, possibly reversed; otherwise the whole
    // system, which is 1..0 when there are no coupons.
    if (RadioButton2->isChecked())
        return {SpinEdit1->value(), SpinEdit2->value()};
    return {1, G.CouponCount};
}

void TATGFilform::WriteATGFile()
{
    // The busy cursor lasts until the function returns, on every path out.
    WaitCursor wait;
    // Named apart: the writer's lambda below takes them, and clang before 16
    // cannot capture a structured binding.
    const std::pair<int, int> range = ChosenRange();
    const int first = range.first, last = range.second;
    // A range with no coupon of the system in it, or more than one file may
    // hold, is never written.
    if (const QString fault = AtgRangeFault(first, last, G.CouponCount); !fault.isEmpty()) {
        ShowMessage(fault);
        return;
    }

    G.RaceDate = Edit1->text();
    G.TrackCode = AtgFileTrackCode(G.TrackName, EditBkod->text());

    // An empty answer is a cancel: nothing is written, though G keeps the date and code just
    // stored.
    const QString chosen = GetSaveFileName(QStringLiteral("ATG-fil (*.xml)|*.xml"), SaveDialogFilName);
    if (chosen.isEmpty())
        return;

    // The name carries the checksum of the bytes: they are counted first, and
    // written once the name is known and may be used, as every other file is.
    const std::optional<std::uint16_t> crc = AtgFileCrc(G, first, last, G.RaceDate, G.TrackCode);
    // No checksum ends the save here with no message from this window.
    if (!crc)
        return;
    const QString path = AtgFilePath(chosen, AtgFileTag(*crc));
    // An empty result stops the save; otherwise the file goes to *onto, while SaveDialogFilName
    // records path.
    const auto onto = MaySaveOnto(path);
    if (!onto)
        return;
    // Streams the same range, date and code the checksum was counted from, so the name matches the
    // bytes. An empty string means success; anything else is the message to show.
    const QString failure = FileWriter::WriteFileAtomically(*onto, [&](FileWriter::Output& out) {
        StreamAtgFile(G, first, last, G.RaceDate, G.TrackCode, out);
    });
    if (!failure.isEmpty()) {
        ShowMessage(failure);
        return;
    }
    // Recorded only after a successful write, so the next save dialog starts at the last file
    // written.
    SaveDialogFilName = path;
    EditSparadfil->setText(QDir::toNativeSeparators(path));
    // Cursor at 0 makes the field show the path from its beginning.
    EditSparadfil->setCursorPosition(0);

    // The app file is written only after the ATG file succeeded; if it fails, the failure is shown
    // and the ATG file stays.
    if (CBAndroid->isChecked()) {
        const QString failure = FileWriter::WriteFileAtomically(AppCouponFilePath(chosen), [&](FileWriter::Output& out) {
            StreamAppCouponFile(G, first, last, G.RaceDate, G.TrackCode, out);
        });
        if (!failure.isEmpty())
            ShowMessage(failure);
    }
}
