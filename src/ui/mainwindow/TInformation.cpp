/*
 * Builds the getting-started window: a read-only guide text, buttons to close, choose a print font
 * and print, and a progress panel for the print run. Printing takes the lines exactly as the box
 * wraps them on screen, through ShownLines, and hands them with PrintFont to PrintGuide on the
 * shared printer's canvas. PrintFont starts at 8 points. The font button changes it through the
 * font dialog and passes it straight to the shared printer.
 */
#include "mainwindow/TInformation.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>

#include "mainwindow/GuidePrint.h"
#include "output/PrintCanvas.h"
#include "output/PrintProgress.h"
#include "platform/Dialogs.h"
#include "platform/Http.h"
#include "platform/Printer.h"
#include "platform/WaitCursor.h"

// The site appears twice: %1 after "webbplats", with a comma, and %2 on its own line after the
// closing name. With site S, %1 becomes ", S" and %2 a newline followed by S. With no site both
// are empty, so the sentence ends at "webbplats." and the text ends at "Valdra".
QString GuideText()
{
    // Without a site set, the guide names none.
    const QString site = MakerWebSite();
    return QString::fromUtf8(R"(Valdra för V85

Den fullständiga manualen till programmet finns på vår
webbplats%1. Här följer en kort beskrivning
av hur du använder programmet och hur du kan förbättra
dina chanser att vinna.

1. Markera hästar.
Markera de hästar som ska ingå i systemet genom att klicka
i de små rutorna A, B, C eller D. Vanligen får de hästar du
tror mest på ett A, de du tror lite mindre på ett B, och så
vidare. Ett nytt klick i samma ruta tar bort markeringen.
Du kan också markera hästarna i startlistan, som du hämtar
med knappen "Startlistor". Där ser du hästarnas namn, kuskar,
streckprocent och odds.
Med knappen "0" bredvid rutorna tar du bort alla markeringar.

2. Ta bort de rader som du inte tycker är spelvärda.
Ett fullständigt system innehåller många rader som knappast
kan gå in. Programmet har flera verktyg för att ta bort dem.
Ett exempel: vill du att varje rad ska innehålla minst två
vinnande A-hästar, så markerar du A1 och A0 röda under
"Vinnare" längst ner till vänster. Då tas alla rader med
färre än två A-hästar bort. En grön siffra är tillåten och
en röd förbjuden; vita siffror kan inte förekomma.
Under "Villkor" ställer du krav på de grupper du väljer.
Ett exempel: minst en A-häst ska vinna i avdelning 1, 3
eller 4. Markera då A i de tre avdelningarna under Villkor 1
och gör "0" röd. Då tas de rader bort där ingen av de
avdelningarna vinns av en A-häst. Det finns 100 sådana
villkor, och du bläddrar mellan dem med rullisten.
Vill du ha fler grupper än A till D så använder du knappen
"Startnummer". Där lägger du hästar i egna grupper och
ställer krav på dem på samma sätt. Under "Poängvillkor",
"Utdelning" och "Övrigt" finns fler sätt att ta bort rader.
Ett villkor gäller bara när dess ruta "aktiv" är ikryssad.

3 a. Konstruera ett flerkupongsystem.
Tryck på "Flerkupong". Programmet delar då upp det fullständiga
systemet i enkelrader och prövar varje rad mot dina krav.
De rader som inte klarar kraven tas bort, och resten packas
ihop till så få kuponger som möjligt. Om kraven håller, det
vill säga om den rätta raden klarar alla dina villkor, så ger
systemet åtta rätt. Ett sådant system är alltså inte
reducerat. Med "Se kup." ser du kupongerna en efter en.
Antal rader, antal kuponger och pris visas överst till höger.

3 b. Konstruera ett reducerat system.
I ett reducerat system försvinner rader utan att du själv
kan styra vilka, och det är inte säkert att systemet ger
åtta rätt även om dina krav håller. Med "Smart reducering"
ger du varje häst poäng, och reduceringen varierar efter
poängen: hästar med höga poäng finns kvar på fler rader än
hästar med låga poäng. På så sätt minskar antalet rader
snabbare än chansen att vinna. Du väljer själv hur många
rader systemet ska ha.

4. Spara systemet
Spara systemet två gånger utan att ändra något emellan:
med "Spara system", så att du kan hämta och rätta det efter
loppen, och med "Spara ATG-fil", som ger den fil som lämnas
in till ATG. Varje konstruktion med varierande reducering
drar nya rader, så ett system som konstrueras om blir ett
annat system än det du redan har sparat.
Med "Reserver" väljer du vilka reserver kupongerna får.
Med "Pappersk. Pdf" skriver du ut systemet, också till en
pdf-fil, och med "Fylla i kup." fyller du i papperskuponger.
Efter loppen rättar du systemet med "Rätta".

5. Lämna in systemet på ATG:s webbplats med filinlämning.

Ansvar
Programmet är ett hjälpmedel för att konstruera system.
Vi tar inget ansvar för vinster eller förluster som kan
tillskrivas programmet. Kontrollera alltid systemet innan
du lämnar in det, och spela bara för pengar som du har råd
att förlora.

Lycka till med spelet!

Valdra%2)")
        .arg(site.isEmpty() ? QString() : QStringLiteral(", ") + site,
             site.isEmpty() ? QString() : QStringLiteral("\n") + site);
}

TInformation::TInformation(QWidget* parent)
    : Form(parent, QStringLiteral("Komma igång"), 461, 452, QColor(255, 251, 240))
{
    setObjectName("TInformation");
    const QFont font = ScreenFont("Arial", 10);

    Info = new QPlainTextEdit(this);
    Info->setObjectName("Info");
    Info->setGeometry(26, 26, 409, 380);
    Info->setFont(font);
    Info->setReadOnly(true);
    // The vertical bar is always shown, so the wrap width stays the same whether or not the text
    // overflows, and ShownLines sees a fixed width.
    Info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Info->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Info->setPlainText(GuideText());

    // The lambda creates each button on the bottom row at y 412, in the guide's font, with
    // auto-default turned off.
    auto button = [&](QPushButton*& b, const char* name, const QString& caption, int x, int w) {
        b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setFont(font);
        b->setGeometry(x, 412, w, 25);
        b->setAutoDefault(false);
    };
    button(Button3, "Button3", QStringLiteral("Teckensnitt"), 188, 81);
    button(Button2, "Button2", QStringLiteral("Skriv"), 270, 73);
    button(Button1, "Button1", QStringLiteral("Tillbaka"), 344, 73);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    // The progress panel covers the same strip as the button row, from y 409 with a height of 31.
    PanelUtskrift = new PrintProgressPanel(this);
    PanelUtskrift->setGeometry(26, 409, 409, 31);

    // Tab goes from Tillbaka to the text, then to Skriv, then to Teckensnitt; focus starts on
    // Tillbaka.
    setTabOrder(Button1, Info);
    setTabOrder(Info, Button2);
    setTabOrder(Button2, Button3);
    Button1->setFocus();

    PrintFont = PrintFontNamed(QStringLiteral("MS Sans Serif"));
    PrintFont.setPointSize(8);
}

void TInformation::Button1Click() { close(); }

void TInformation::Button3Click()
{
    ChooseFont(PrintFont);
    // OK or Cancel, the printer takes the print font at once.
    SharedPrinter::instance().setFont(PrintFont);
}

// The wait cursor, canvas and print run live in the inner block, so all three end before any
// message box appears.
void TInformation::Button2Click()
{
    QString message;
    {
        WaitCursor wait;
        SharedPrinterCanvas canvas(PrintKind::HelpText);
        PrintRun run(PanelUtskrift);
        // The print run is PrintGuide's observer and is tied to the progress panel.
        message = PrintGuide(canvas, ShownLines(), PrintFont, &run);
    }
    if (!message.isEmpty())
        ShowMessage(message);
}

// Returns the guide as the screen shows it, with each text block split into the lines its layout
// wrapped it into, so the printout breaks lines where the box does.
QStringList TInformation::ShownLines() const
{
    QStringList lines;
    // qobject_cast gives null for any other layout type, and the blocks are then read from
    // whatever layout they already have.
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(Info->document()->documentLayout());
    for (QTextBlock block = Info->document()->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->blockBoundingRect(block);  // lays the block out at the box's width
        const QTextLayout* tl = block.layout();
        // A block with no layout, or with no laid-out lines, goes in whole as a single line.
        if (!tl || tl->lineCount() == 0) {
            lines << block.text();
            continue;
        }
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            // mid with the line's start and length cuts out exactly the characters that line
            // shows. For example, a block wrapped after 40 characters gives characters 0 to 39,
            // then the rest.
            lines << block.text().mid(line.textStart(), line.textLength());
        }
    }
    // One trailing empty line, such as the one after a final newline, is dropped so the printout
    // does not end with a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
