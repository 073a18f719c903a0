/*
 * Builds a fixed-size help window: scrollable read-only text on points and winning chances, and a
 * Tillbaka button that hides it.
 */
#include "reduction/TInfoVchans.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Printer.h"
#include "widgets/Colours.h"

TInfoVchans::TInfoVchans(QWidget* parent)
    : Form(parent, QStringLiteral("Om poäng och vinstchanser"), 484, 255, Colours::LightCream)
{
    setObjectName("InfoVchans");
    setFont(ScreenFont("Arial", 10));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    // 8-pixel margins: 8 + 468 + 8 = 484 wide, with the text ending at y 213, above the button at
    // 222.
    Memo1->setGeometry(8, 8, 468, 205);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QStringLiteral(
        "Med poängen (skala 0-100) talar du om hur stor del av systemet du vill satsa på "
        "varje häst. En häst som har 40 poäng i en avdelning där hästarnas poäng tillsammans "
        "är 100 kommer med på ungefär 40 procent av raderna.\n\n"
        "När systemet är konstruerat syns systemets fördelning i tabellen längst till höger, "
        "\"Reducerat system [%]\".\n\n"
        "Ändra poängen och konstruera igen tills du är nöjd. Räcker inte skalan till får du "
        "ändra i flerkupongsystemet eller i reduceringen."));
    Button1 = new QPushButton(QStringLiteral("Tillbaka"), this);
    Button1->setObjectName("Button1");
    // Centred: (484 - 75) / 2 = 204.5, rounded down.
    Button1->setGeometry(204, 222, 75, 25);
    // Hiding keeps the window object, so the same window opens again later.
    connect(Button1, &QPushButton::clicked, this, &QWidget::hide);
}
