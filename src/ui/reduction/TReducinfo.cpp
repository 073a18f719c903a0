/*
 * Builds a fixed-size help window that shows a read-only text on reduction. The text says that a
 * reduced system never guarantees all right, that the chance of all right equals the share of rows
 * kept, that well-spread single rows help the lower prizes, and that dropping whole coupons is the
 * practical way to reduce. Its one button, "Tillbaka", calls close().
 */
#include "reduction/TReducinfo.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Printer.h"

TReducinfo::TReducinfo(QWidget* parent) : Form(parent, QStringLiteral("Om reducering"), 429, 370, Colours::Silver)
{
    setObjectName("TReducinfo");

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(26, 16, 377, 296);
    Memo1->setFont(ScreenFont("Arial", 9.75));
    // The text is read-only, with the vertical bar always on and no horizontal bar, so long lines
    // wrap at the memo's width and the text can only be scrolled, not edited.
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Base, Colours::White);
    Memo1->setPalette(pal);
    Memo1->setPlainText(QStringLiteral(
        "All reducering fungerar så att man inte är garanterad 7:an även om alla ens markeringar och villkor "
        "håller. Ett reducerat system garanterar aldrig alla rätt.\n\n"
        "Chansen att få alla rätt är lika stor som andelen rader som finns kvar efter reduceringen. Är hälften "
        "av raderna kvar är chansen till 7 rätt hälften så stor som med hela systemet.\n\n"
        "Den bästa chansen till de lägre vinsterna får man om raderna är väl spridda, med en radskillnad på "
        "minst 3. Det kräver ett system av enkelrader, och stora system av enkelrader går i praktiken inte att "
        "lämna in.\n\n"
        "Reducera hellre efter egna idéer än efter slumpen.\n\n"
        "Eftersom alla rader är lika mycket värda att spela är det mest praktiska sättet att reducera att "
        "välja bort hela kuponger."));

    Button1 = new QPushButton(QStringLiteral("Tillbaka"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(328, 328, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TReducinfo::Button1Click);
}

void TReducinfo::Button1Click() { close(); }
