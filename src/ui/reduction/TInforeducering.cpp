/*
 * Builds a fixed-size help window: scrollable read-only text on packing single rows into coupons,
 * and a Stäng button that hides it.
 */
#include "reduction/TInforeducering.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Printer.h"
#include "widgets/Colours.h"

TInforeducering::TInforeducering(QWidget* parent)
    : Form(parent, QStringLiteral("Enkelrader till kuponger"), 450, 270, Colours::LightCream)
{
    setObjectName("Inforeducering");
    setFont(ScreenFont("Arial", 10));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    // 8-pixel margins: 8 + 434 + 8 = 450 wide, with the text ending at y 228, above the button at
    // 237.
    Memo1->setGeometry(8, 8, 434, 220);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QStringLiteral(
        "De enkelrader som konstrueras packas ihop till kuponger där det går. Två rader kan "
        "bara dela kupong när de skiljer sig i en enda avdelning.\n\n"
        "Med en radskillnad på 2 eller mer skiljer sig varje par av rader i minst två "
        "avdelningar, och då kan inga rader packas ihop: varje rad blir en egen kupong.\n\n"
        "Tänk på att ATG för sent inlämnade filer kräver en genomsnittlig insats på minst "
        "3 kr per kupong. Ett system med många enradskuponger kan därför behöva en högre "
        "insats per rad eller färre kuponger."));
    Button1 = new QPushButton(QStringLiteral("Stäng"), this);
    Button1->setObjectName("Button1");
    // Centred: (450 - 75) / 2 = 187.5, rounded down.
    Button1->setGeometry(187, 237, 75, 25);
    // Hiding keeps the window object, so the same window opens again later.
    connect(Button1, &QPushButton::clicked, this, &QWidget::hide);
}
