/*
 * Builds the start-list help sheet: a fixed Swedish text in a read-only box under a heading, in a
 * window that stays on top of the others. The text comes from StartListHelpText.
 * commandsNamedElsewhere tells Form which main-window button the text refers to. The window holds
 * no state beyond its two widgets.
 */
#include "mainwindow/TATGBrowser.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "platform/Printer.h"
#include "widgets/Colours.h"

QString StartListHelpText()
{
    // The raw string literal keeps the text's line breaks and quotes exactly as written, with no
    // escaping.
    return QString::fromUtf8(R"(Inläsning av startlistor

Öppna ATG:s sida med startlistorna för dagens omgång i en webbläsare. Listan ska
visas som "Populär" eller "Detaljerad", tillsammans med "Visa alla avdelningar".
Inställningarna ändrar du under "Anpassa".

Kontrollera att hästarna står i nummerordning med nummer 1 överst. Gör de inte
det, klicka på kolumnrubriken "Häst/Kusk". Fel ordning ger hästarna fel
startnummer i programmet.

Kolumnerna får komma i ordningen Häst/Kusk, V85%, TREND%, V-ODDS, och
därefter vad du själv vill visa.

När inställningarna är rätt markerar du all text på sidan med CTRL-A och kopierar
den till Urklipp med CTRL-C. Vänta gärna någon sekund mellan A och C, så att
hela sidan hinner markeras.

Öppna sedan startlistfönstret med "Startlistor" och tryck på "Läs in startlistor".
Programmet läser då in listorna från Urklipp.

Där, eller i huvudfönstret, markerar du hästarna genom att klicka i de små rutorna
A, B, C och D. Knappen "Gruppmarkering" visar hur du markerar flera hästar på
samma gång.

Under "Visa" väljer du vad som ska visas för varje häst. Med "Egen ordning" kan
du flytta hästarna upp och ner, och med knappen Odds/Trend växlar du mellan odds
och trendprocent.)");
}

TATGBrowser::TATGBrowser(QWidget* parent) : Form(parent, QStringLiteral("Hämta statlistor"), 517, 520, Colours::White)
{
    setObjectName("TATGBrowser");
    // Staying on top keeps the sheet visible while the user works in the browser and the
    // start-list window.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    Label15 = new QLabel(QStringLiteral("Hämtning av startlistor"), this);
    Label15->setObjectName("Label15");
    Label15->setFont(ScreenFont("Arial", 16));
    Label15->setGeometry(10, 13, 482, 25);

    Memo4 = new QPlainTextEdit(this);
    Memo4->setObjectName("Memo4");
    Memo4->setGeometry(9, 49, 496, 463);
    Memo4->setFont(ScreenFont("Arial", 10));
    Memo4->setReadOnly(true);
    // Both scroll bars are hidden, and lines wrap at the box's width instead of running past its
    // edge.
    Memo4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo4->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo4->setPlainText(StartListHelpText());
}

QList<const QWidget*> TATGBrowser::commandsNamedElsewhere() const
{
    // Before the main window exists there is no button to name, so the list is empty.
    if (!V75x)
        return {};
    return {V75x->Button2};
}
