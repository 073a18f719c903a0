/*
 * Builds the grading window's help sheet: a read-only text box filled from GradingHelpLines, with
 * a Tillbaka button that closes the window.
 */
#include "grading/TRettningsinfo.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Printer.h"
#include "widgets/Colours.h"

// Each entry becomes one line of the text box, and each empty string gives a blank line between
// paragraphs, because the constructor joins the list with newlines.
QStringList GradingHelpLines()
{
    return {
        QStringLiteral("Rättningsdelen"),
        QString(),
        QStringLiteral("Klicka på vinnarens startnummer i varje avdelning i"),
        QStringLiteral("rutnätet \"Rätt rad\". Ett nytt klick på samma ruta tar"),
        QStringLiteral("bort vinnaren."),
        QString(),
        QStringLiteral("Skriv utdelningen per rad för 8, 7, 6 och 5 rätt och"),
        QStringLiteral("tryck på \"Rätta\". Programmet visar hur många rader"),
        QStringLiteral("systemet har med 8 till 0 rätt och vinsten."),
        QString(),
        QStringLiteral("\"Nästa avd\" visar under tävlingsdagen hur många av de"),
        QStringLiteral("bästa raderna som får ett rätt till om en viss häst"),
        QStringLiteral("vinner nästa avdelning."),
    };
}

TRettningsinfo::TRettningsinfo(QWidget* parent)
    : Form(parent, QStringLiteral("Rättningsdelen"), 400, 300, LightCream)
{
    setObjectName("TRettningsinfo");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(16, 16, 368, 230);
    Memo1->setFont(ScreenFont("MS Sans Serif", 9.75));
    Memo1->setReadOnly(true);
    // Joining with '\n' keeps the lines as listed, though the box can still wrap a long one at its
    // width.
    Memo1->setPlainText(GradingHelpLines().join(QLatin1Char('\n')));
    Button1 = new QPushButton(QStringLiteral("Tillbaka"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(304, 260, 80, 25);
    // Tillbaka does nothing but call QWidget::close on this window.
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
}
