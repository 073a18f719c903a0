/*
 * Builds the random-code window: nine lines of help text, a group box choosing "Normal" or "Med
 * rättningskod", and a code field of at most four characters that starts at 765. drawsWithCode
 * reports which choice is made. Every edit of the code field passes through AcceptRandomCodeText
 * with G. The button only hides the window, so the choice and the code survive.
 */
#include "reduction/TSlump.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/SharedData.h"
#include "platform/Printer.h"
#include "reduction/SmartReduction.h"
#include "widgets/Colours.h"

TSlump::TSlump(QWidget* parent) : Form(parent, QStringLiteral("Slump"), 376, 323, Colours::White)
{
    setObjectName("Slump");
    const QFont arial = ScreenFont("Arial", 10);
    setFont(arial);

    static const char* const lines[] = {
        "Normalt blir det olika raduppsättning vid varje systemkonstruktion,",
        "även om förutsättningarna är lika. Det är en fördel för alla som",
        "råkar gardera likadant.",
        "Men ibland finns det skäl att kunna återskapa raderna i ett system,",
        "till exempel när man ska rätta system som publiceras i tidningar,",
        "bolagsspel över telefon mm.",
        "Raderna i ett system som är skapat med rättningskod kan",
        "återskapas om man anger samma kod och exakt likadana ",
        "förutsättningar. Koden ska bestå av 1-4 siffror,",
    };
    // The count 9 must match the number of lines above; each label sits 21 pixels below the last
    // and is sized to its text.
    for (int i = 0; i < 9; ++i) {
        auto* l = new QLabel(QString::fromUtf8(lines[i]), this);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->move(8, 8 + 21 * i);
        l->adjustSize();
    }

    auto* box = new QGroupBox(QStringLiteral(" Systemkonstruktion "), this);
    box->setObjectName("GroupBox1");
    box->setGeometry(24, 212, 201, 81);
    KnappNormal = new QRadioButton(QStringLiteral("Normal"), box);
    KnappNormal->setObjectName("KnappNormal");
    KnappNormal->setGeometry(12, 22, 120, 17);
    KnappNormal->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Med rättningskod"), box);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton2->setGeometry(12, 48, 125, 17);
    slumpedit = new QLineEdit(QStringLiteral("765"), box);
    slumpedit->setObjectName("slumpedit");
    slumpedit->setGeometry(140, 46, 48, 21);
    slumpedit->setMaxLength(4);

    Button1 = new QPushButton(QStringLiteral("Återgå"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(275, 265, 75, 25);

    connect(slumpedit, &QLineEdit::textChanged, this, [this] { slumpeditChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

bool TSlump::drawsWithCode() const { return !KnappNormal->isChecked(); }

void TSlump::slumpeditChange()
{
    const QString shown = AcceptRandomCodeText(G, slumpedit->text());
    // The text is written back only when the accepted text differs, because setText emits
    // textChanged and re-enters this handler.
    if (shown != slumpedit->text())
        slumpedit->setText(shown);
}

// The window is hidden rather than closed, so KnappNormal and slumpedit keep their state for
// drawsWithCode.
void TSlump::Button1Click() { hide(); }
