/*
 * Shows a fixed help text about the four ways reserves can be filled in, in a read-only text box,
 * with a button that closes the window. ReserveHelpLines supplies the text line by line. The
 * constructor joins those lines with newlines, so each empty QString becomes a blank line between
 * the sections.
 */
#include "output/TReservinfo.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Printer.h"

// Builds a fresh list on each call. The empty QString entries separate the four sections, one per
// reserve mode.
QStringList ReserveHelpLines()
{
    return {
        QStringLiteral("Reserverna kan väljas på 4 olika sätt."),
        QString(),
        QStringLiteral("Inga reserver (-)"),
        QStringLiteral("Programmet fyller inte i några reserver."),
        QStringLiteral("Turordningen gäller om du inte fyller i reserverna manuellt."),
        QString(),
        QStringLiteral("Fasta reserver (F)"),
        QStringLiteral("Alla kuponger får samma reserver. De väljs i"),
        QStringLiteral("tabellen till höger. Noll (0) betyder att"),
        QStringLiteral("den reserven inte fylls i."),
        QString(),
        QStringLiteral("Vald ordning (V)"),
        QStringLiteral("Din egen ordning gäller, läst från vänster till höger."),
        QStringLiteral("Det första startnumret som inte är ordinarie streck"),
        QStringLiteral("på kupongen blir första reserv, nästa lediga blir"),
        QStringLiteral("andra reserv."),
        QString(),
        QStringLiteral("Närmast lägre (L)"),
        QStringLiteral("Startnumren läses från vänster till höger i den egna"),
        QStringLiteral("ordningen. Utgångspunkt är den lägst rankade hästen"),
        QStringLiteral("som är ordinarie streck på kupongen. Närmast lägre"),
        QStringLiteral("rankade häst blir första reserv och nästa andra reserv."),
    };
}

TReservinfo::TReservinfo(QWidget* parent)
    : Form(parent, QStringLiteral("Information om reserver"), 426, 460, QColor(0xFF, 0xFB, 0xF0))
{
    setObjectName("TReservinfo");
    setFont(ScreenFont("MS Sans Serif", 8.25));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(24, 20, 377, 373);
    Memo1->setFont(ScreenFont("MS Sans Serif", 9.75));
    // Read-only so the help text cannot be altered. With the horizontal scroll bar turned off, the
    // view offers no sideways scrolling.
    Memo1->setReadOnly(true);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Base, Colours::White);
    Memo1->setPalette(pal);
    // The lines are joined here rather than stored as one string, so the header's ReserveHelpLines
    // can be used on its own as well.
    Memo1->setPlainText(ReserveHelpLines().join(QLatin1Char('\n')));

    Button1 = new QPushButton(QStringLiteral("Tillbaka"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(336, 417, 65, 25);
    connect(Button1, &QPushButton::clicked, this, &TReservinfo::Button1Click);
}

// Only closes the window; nothing is stored or changed.
void TReservinfo::Button1Click() { close(); }
