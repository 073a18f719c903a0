/*
 * Builds and wires the main window: a fixed 751 x 600 client area inside a scroller, filled with
 * absolutely placed labels, colour blocks, edits, check boxes, buttons and five CellGrid families
 * whose cells carry their race, group, start-number, row or count indexes. The constructor's order
 * matters: the layout must exist before ConnectHandlers connects its pointers, and FormCreate runs
 * last because ShowWebSite writes to Button28 and LabelBeskrivning. Check boxes, texts, the
 * reserve letter and the share labels follow the shared model through its signals, while presses
 * and edits go to the handler routines. A non-spontaneous show refreshes the site, caption and
 * version note; a close asks FormCloseQuery and then quits the whole application.
 */
#include "mainwindow/TV75x.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "mainwindow/ProgramIcon.h"
#include "mainwindow/VersionCheck.h"
#include "platform/Dialogs.h"
#include "platform/Http.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "reduction/ResultSummary.h"
#include "widgets/CellGrid.h"
#include "widgets/ColourBlock.h"
#include "widgets/Form.h"
#include "widgets/ScrollingClient.h"
#include "widgets/WholeCharacters.h"
#include "widgets/Colours.h"

using namespace Colours;

// The site is appended after five spaces only when it is non-empty; with no site the caption is
// just the program name and version.
QString MainWindowCaption()
{
    const QString caption = QStringLiteral("Valdra för V85 ") + Config.ProgramVersion;
    const QString site = MakerWebSite();
    return site.isEmpty() ? caption : caption + QStringLiteral("     ") + site;
}

namespace {

// Index 0 is empty so that group numbers 1..4 index the letters directly; letter 1 is "A" and
// letter 4 is "D".
const char* const kGroupLetters[] = {"", "A", "B", "C", "D"};

// With the default, invalid background colour the label keeps no filled background and stays
// transparent over the colour blocks. adjustSize sizes the label to its text, so a later text
// change needs another adjustSize to show in full.
QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, const QFont& font,
                  const QColor& fg = Black, const QColor& bg = QColor())
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, fg);
    if (bg.isValid()) {
        pal.setColor(QPalette::Window, bg);
        l->setAutoFillBackground(true);
    }
    l->setPalette(pal);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// A label of fixed size with centred text.
QLabel* MakeBox(QWidget* parent, const QString& text, const QRect& r, const QFont& font, const QColor& fg,
                const QColor& bg, Qt::Alignment align = Qt::AlignCenter)
{
    // MakeLabel sizes the label to its text first; setGeometry afterwards makes the given
    // rectangle win, so the box keeps its fixed size whatever the text.
    QLabel* l = MakeLabel(parent, text, r.x(), r.y(), font, fg, bg);
    l->setGeometry(r);
    l->setAlignment(align);
    return l;
}

// The object name lets the button be found by name; the height defaults to 23 pixels, the height
// of the toolbar rows at y 0, 23 and 46.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                        int h = 23)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, h);
    return b;
}

}  // namespace

TV75x::TV75x(QWidget* parent) : QWidget(parent)
{
    setObjectName("V75x");
    setWindowIcon(ProgramIcon());
    // A user expects to put the program aside.
    setWindowFlags(Qt::Window | TitleBarButtons | Qt::WindowMinimizeButtonHint);
    SetWindowBackground(this, LightCream);
    QWidget::setFont(ScreenFont("Tahoma", 8));
    Client = new QWidget;
    Client->setFixedSize(751, 600);
    Scroller = MakeClientScroller(this, Client);
    // The callback refits the scroller to the client's fixed size whenever the screen setting
    // changes, not only once at start.
    SetScreenFit(this, [this] { FitClientToScreen(this, Scroller, Client->size()); });
    BuildLayout();
    ConnectHandlers();
    FollowModelMarks();
    FormCreate();
}

// The start box is settled against the data folder before the site is read; an error is shown as a
// message but does not stop start-up.
void TV75x::FormCreate()
{
    FitToScreen();
    const DataFolder::StartBoxResult r = DataFolder::SettleStartBox(Config.DataFolder);
    // The returned flag is stored as a byte in the shared configuration, where the start-list
    // setting is kept.
    Config.ShowStartListAtStart = static_cast<byte>(r.showStartListAtStart);
    if (!r.error.isEmpty())
        ShowMessage(r.error);
    ShowWebSite();
}

void TV75x::ShowWebSite()
{
    // The address must be set first, since MakerWebSite below returns the value set here.
    SetMakerWebSiteAddress(DataFolder::ReadWebSite(Config.DataFolder));
    const QString site = MakerWebSite();
    // The button names the site; with "www." the name does not fit its width.
    QString shortName = site;
    if (shortName.startsWith(QLatin1String("www.")))
        shortName.remove(0, 4);
    Button28->setText(site.isEmpty() ? QStringLiteral("Webbplats") : shortName);
    Button28->setToolTip(site);
    LabelBeskrivning->setText(QStringLiteral("En beskrivning av programmet finns på ") +
                              (site.isEmpty() ? QStringLiteral("tillverkarens webbplats.") : site));
    // The label was built with empty text, so it must be resized to show the whole line.
    LabelBeskrivning->adjustSize();
}

void TV75x::FitToScreen() { FitToItsScreen(this); }

void TV75x::PlaceOnScreen() { PlaceMainWindow(this); }

void TV75x::ShowReserveLetter(const QString& letter)
{
    // adjustSize lets the label's width follow the letter's length.
    LabelRes->setText(letter);
    LabelRes->adjustSize();
}

void TV75x::FormShow()
{
    // The setting may have been written since start-up, as the note may have changed.
    ShowWebSite();
    // The caption goes through the model's text rather than straight to the window title;
    // FollowText is what shows it.
    Model().setText(MainText::Caption, MainWindowCaption());
    // The callback only toggles the red note that the version could not be checked; the label
    // starts hidden.
    StartVersionCheck(Config, this, [this](bool visible) { LabelVersionskoll->setVisible(visible); });
}

void TV75x::showEvent(QShowEvent* event)
{
    // The window system also sends a show event when the user restores the window
    // from the task bar; that is no new showing and keeps the caption as it is.
    if (!event->spontaneous())
        FormShow();
    // The base handler runs after FormShow, on every show event.
    QWidget::showEvent(event);
}

void TV75x::closeEvent(QCloseEvent* event)
{
    // An ignored event keeps the window open, for example when the user cancels the offer to save.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Accepting also quits the application, so closing the main window ends the program even if
    // other windows are open.
    QApplication::quit();
}

void TV75x::BuildLayout()
{
    // Later widgets stack above earlier ones, so this order decides what covers what where the
    // areas meet.
    BuildSingleControls();
    BuildMarkingGrid();
    BuildShareLabels();
    BuildWinnerFilter();
    BuildConditionGrid();
    BuildButtons();
}

void TV75x::BuildMarkingGrid()
{
    const QFont arial8 = ScreenFont("Arial", 8);
    // Headings: race numbers, group letters and the start numbers on both sides.
    for (int r = 1; r <= Races; ++r) {
        // Each race takes a 57-pixel column made of four 14-pixel group columns; race 1 starts at
        // x 37.
        const int left = 37 + 57 * (r - 1);
        MakeBox(Client, QStringLiteral("Avd %1").arg(r), QRect(left, 112, 55, 14), arial8, Black, QColor());
        for (int g = 1; g <= Groups; ++g)
            MakeBox(Client, kGroupLetters[g], QRect(left + 14 * (g - 1), 127, 13, 14), arial8, Black, Group(g));
        // A black backdrop shows through the one-pixel gaps as grid lines.
        MakeColourBlock(Client, QRect(left - 1, 143, 57, 15 * 15 + 1), Black);
        // From race 2 on, a one-pixel maroon line two pixels left of the column separates the
        // races.
        if (r > 1)
            MakeColourBlock(Client, QRect(left - 2, 112, 1, 15 * 15 + 32), Maroon);
    }
    // The green rule spans all eight race columns, 8 x 57 = 456 pixels, just above the first row.
    MakeColourBlock(Client, QRect(36, 141, 57 * 8, 1), Green);
    // Start numbers are shown at both sides, right-aligned at the left edge and left-aligned at
    // the right.
    for (int h = 1; h <= MaxStartNr; ++h) {
        const int top = 144 + 15 * (h - 1);
        MakeBox(Client, QString::number(h), QRect(14, top, 16, 14), arial8, Black, QColor(), Qt::AlignRight);
        MakeBox(Client, QString::number(h), QRect(493, top, 16, 14), arial8, Black, QColor(), Qt::AlignLeft);
    }

    MarkGrid = new CellGrid(Client);
    MarkGrid->setObjectName("MarkGrid");
    for (int r = 1; r <= Races; ++r)
        for (int g = 1; g <= Groups; ++g)
            for (int h = 1; h <= MaxStartNr; ++h) {
                // Example, race 3, group 2, start number 5: x = 37 + 114 + 14 = 165, y = 144 + 60
                // = 204, a 13 x 14 cell.
                const QRect rect(37 + 57 * (r - 1) + 14 * (g - 1), 144 + 15 * (h - 1), 13, 14);
                // The name is race, group and a two-digit start number, so race 3, group 2, start
                // 5 becomes "R3205". addCell's returned index is what setFont and setColors need,
                // and the indexes r, g, h come back to the press handler.
                const int i = MarkGrid->addCell(QStringLiteral("R%1%2%3").arg(r).arg(g).arg(h, 2, 10, QChar('0')),
                                                rect, r, g, h);
                MarkGrid->setFont(i, arial8);
                MarkGrid->setColors(i, White, Black);
            }
}

void TV75x::BuildShareLabels()
{
    const QFont arial8 = ScreenFont("Arial", 8);
    MakeLabel(Client, QStringLiteral("Streckfördelning, flerkup. [%]"), 560, 112, arial8);
    for (int r = 1; r <= Races; ++r)
        MakeBox(Client, QString::number(r), QRect(547 + 21 * (r - 1), 128, 20, 14), arial8, Black, QColor());
    for (int h = 1; h <= MaxStartNr; ++h) {
        // The share rows start two pixels lower than the marking grid's, at y 146.
        const int top = 146 + 15 * (h - 1);
        MakeBox(Client, QString::number(h), QRect(528, top, 16, 14), arial8, Black, QColor(), Qt::AlignRight);
        MakeBox(Client, QString::number(h), QRect(717, top, 16, 14), arial8, Black, QColor(), Qt::AlignLeft);
    }
    // The maroon block shows through the gaps between the labels as grid lines.
    MakeColourBlock(Client, QRect(546, 145, 21 * 8 + 1, 15 * 15 + 1), Maroon);

    ShareGrid = new CellGrid(Client);
    ShareGrid->setObjectName("ShareGrid");
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            // Example, race 2, start number 3: name "o23", x = 547 + 21 = 568, y = 146 + 30 = 176.
            const int i = ShareGrid->addCell(QStringLiteral("o%1%2").arg(r).arg(h),
                                             QRect(547 + 21 * (r - 1), 146 + 15 * (h - 1), 20, 14), r, h);
            ShareGrid->setFont(i, arial8);
            // Every share label starts as "   0" on cream until the model's horse shares are
            // shown.
            ShareGrid->setLook(i, QStringLiteral("   0"), LightCream, Black);
        }
}

void TV75x::BuildWinnerFilter()
{
    const QFont arial10 = ScreenFont("Arial", 10);
    MakeColourBlock(Client, QRect(13, 382, 71, 190), Blue);
    MakeBox(Client, QStringLiteral("Vinnare"), QRect(18, 387, 62, 16), ScreenFont("Arial", 8, true), Black, QColor())
        ->setObjectName("Label177");
    // Index 0 is empty to match kGroupLetters, so group g gets letterNames[g].
    const char* const letterNames[] = {"", "Label178", "Label179", "Label183", "Label184"};
    for (int g = 1; g <= Groups; ++g)
        MakeBox(Client, kGroupLetters[g], QRect(18 + 16 * (g - 1), 408, 14, 17), ScreenFont("Arial", 10, true), Black,
                Group(g))
            ->setObjectName(QLatin1String(letterNames[g]));

    WinnerGrid = new CellGrid(Client);
    WinnerGrid->setObjectName("WinnerGrid");
    for (int g = 1; g <= Groups; ++g)
        for (int k = 0; k <= 8; ++k) {
            // Counts stack upwards, 16 pixels apart: count 0 at y 555, count 8 at 555 - 128 = 427.
            // Group A's count 0 is named "Avin0".
            const int i = WinnerGrid->addCell(QStringLiteral("%1vin%2").arg(kGroupLetters[g]).arg(k),
                                              QRect(18 + 16 * (g - 1), 555 - 16 * k, 14, 15), g, k);
            WinnerGrid->setFont(i, arial10);
            // Each count starts in the white and silver look that ClearWinnerCountCells also
            // gives.
            WinnerGrid->setLook(i, QString::number(k), White, Silver);
        }

    MakeBox(Client, QStringLiteral(" Förbjudet "), QRect(97, 387, 60, 13), ScreenFont("Arial", 8), Black, Red);
    MakeBox(Client, QStringLiteral(" Tillåtet "), QRect(97, 401, 60, 13), ScreenFont("Arial", 8), Black, Lime);
}

void TV75x::BuildConditionGrid()
{
    const QFont arial8 = ScreenFont("Arial", 8);
    const QFont arial10 = ScreenFont("Arial", 10);
    Labelantalvlk = MakeLabel(Client, QStringLiteral("Villkor, 0 st"), 281, 389, arial10);
    Labelantalvlk->setObjectName("Labelantalvlk");
    // The minimum width keeps room for longer counts than the starting "Villkor, 0 st".
    Labelantalvlk->setMinimumWidth(120);

    RullistV = new QScrollBar(Qt::Horizontal, Client);
    RullistV->setObjectName("RullistV");
    RullistV->setGeometry(164, 407, 300, 15);
    // The value is the first condition in view and visible row k shows value + k - 1, so the
    // largest value, 97, shows conditions 97 to 100. The page step of 4 moves by one screen of
    // rows.
    RullistV->setRange(1, 97);
    RullistV->setPageStep(4);
    RullistV->setValue(1);

    // The cream block one pixel inside the black one leaves a one-pixel black frame round the
    // condition area.
    MakeColourBlock(Client, QRect(160, 423, 302, 152), Black);
    MakeColourBlock(Client, QRect(161, 424, 300, 150), LightCream);
    for (int k = 1; k <= 4; ++k) {
        Vnr[k] = MakeBox(Client, QString::number(k), QRect(163 + 76 * (k - 1), 425, 74, 16), arial10, Black, QColor());
        Vnr[k]->setObjectName(QStringLiteral("Vnr%1").arg(k));
        // Columns after the first get a one-pixel black line at their left, on the 76-pixel pitch.
        if (k > 1)
            MakeColourBlock(Client, QRect(161 + 76 * (k - 1), 424, 1, 150), Black);
    }
    for (int r = 1; r <= Races; ++r) {
        const int top = 443 + 16 * (r - 1);
        MakeBox(Client, QStringLiteral("Avd %1").arg(r), QRect(119, top, 38, 15), arial8, Black, QColor());
        MakeBox(Client, QStringLiteral("Avd %1").arg(r), QRect(467, top, 38, 15), arial8, Black, QColor());
    }

    CondGrid = new CellGrid(Client);
    CondGrid->setObjectName("CondGrid");
    for (int k = 1; k <= 4; ++k)
        for (int r = 1; r <= Races; ++r)
            for (int g = 1; g <= Groups; ++g) {
                // Example, row 2, race 3, group D: name "V23D", x = 163 + 76 + 45 = 284, y = 443 +
                // 32 = 475. The four group cells of a row take 60 pixels, leaving the count column
                // at x 224 + 76 per row.
                const int i = CondGrid->addCell(QStringLiteral("V%1%2%3").arg(k).arg(r).arg(kGroupLetters[g]),
                                                QRect(163 + 76 * (k - 1) + 15 * (g - 1), 443 + 16 * (r - 1), 14, 15),
                                                k, r, g);
                CondGrid->setFont(i, arial8);
                // The group letter is shown after a space in white and silver until
                // PaintConditionRows paints the row.
                CondGrid->setLook(i, QStringLiteral(" ") + kGroupLetters[g], White, Silver);
            }

    CountGrid = new CellGrid(Client);
    CountGrid->setObjectName("CountGrid");
    for (int k = 1; k <= 4; ++k)
        for (int n = 0; n <= 8; ++n) {
            // Count 8 stands one pixel higher and is one pixel taller than the rest.
            const QRect rect = n == 8 ? QRect(224 + 76 * (k - 1), 443, 13, 15)
                                      : QRect(224 + 76 * (k - 1), 556 - 14 * n, 13, 14);
            const int i = CountGrid->addCell(QStringLiteral("V%1%2").arg(k).arg(n), rect, k, n);
            CountGrid->setFont(i, arial8);
            CountGrid->setLook(i, QString::number(n), White, Silver);
        }
}

void TV75x::BuildSingleControls()
{
    const QFont arial8 = ScreenFont("Arial", 8);
    const QFont arial10 = ScreenFont("Arial", 10);
    const QFont headFont = ScreenFont("Arial", 8, true);

    // Header bars.
    MakeBox(Client, QStringLiteral("Systemnamn"), QRect(216, 6, 176, 16), headFont, Yellow, Navy);
    MakeBox(Client, QStringLiteral("Datum"), QRect(402, 6, 80, 16), headFont, Yellow, Navy);
    MakeBox(Client, QStringLiteral("Systemstorlek"), QRect(488, 6, 249, 16), headFont, Yellow, Navy);

    Namn = new QLineEdit(Client);
    Namn->setObjectName("Namn");
    Namn->setGeometry(216, 24, 176, 21);
    // Namn and Datum get limits of 50 and 25 through KeepWholeCharacters.
    KeepWholeCharacters(Namn, 50);
    Datum = new QLineEdit(Client);
    Datum->setObjectName("Datum");
    Datum->setGeometry(402, 24, 80, 21);
    KeepWholeCharacters(Datum, 25);

    MakeColourBlock(Client, QRect(488, 25, 249, 19), Yellow);
    // The yellow block is one pixel larger each way than the label, so the label sits framed in
    // yellow.
    LabelRadantal = MakeBox(Client, QString(), QRect(490, 27, 245, 15), arial10, Black, Yellow);
    LabelRadantal->setObjectName("LabelRadantal");

    Maxrader = MakeLabel(Client, QString(), 492, 50, arial8);
    Maxrader->setObjectName("Maxrader");
    Maxrader->setMinimumWidth(200);
    Antalkusar = MakeBox(Client, QString(), QRect(630, 50, 100, 14), arial8, Black, QColor(), Qt::AlignRight);
    Antalkusar->setObjectName("Antalkusar");

    LabelRes = MakeLabel(Client, QStringLiteral("-"), 195, 51, ScreenFont("Arial", 10, true));
    LabelRes->setObjectName("LabelRes");
    // ResF lies one pixel inside LabelRes and starts hidden; FollowReservesToCheck decides which
    // of the two is seen.
    ResF = MakeLabel(Client, QStringLiteral(" ? "), 196, 52, ScreenFont("Arial", 8, true), Black, Red);
    ResF->setObjectName("ResF");
    ResF->hide();

    Label78 = MakeLabel(Client, QStringLiteral("Välj hästar med klick i startlistan eller i rutorna nedan."), 130, 79,
                        arial8);
    Label78->setObjectName("Label78");
    LabelVersionskoll =
        MakeLabel(Client, QStringLiteral("Kunde inte kontrollera om det finns en nyare version."), 130, 93, arial8,
                  Red);
    LabelVersionskoll->setObjectName("LabelVersionskoll");
    // Stays hidden until the version check reports through the callback set in FormShow.
    LabelVersionskoll->hide();

    // Condition switches and counts at the lower right.
    MakeLabel(Client, QStringLiteral("Övriga villkor"), 530, 394, headFont);
    MakeLabel(Client, QStringLiteral("Antal"), 693, 394, headFont);
    Lsnvlk = MakeBox(Client, QStringLiteral("0"), QRect(699, 414, 30, 14), arial8, Black, QColor());
    Lsnvlk->setObjectName("Lsnvlk");
    Lvchvlk = MakeBox(Client, QStringLiteral("0"), QRect(699, 436, 30, 14), arial8, Black, QColor());
    Lvchvlk->setObjectName("Lvchvlk");
    // The table holds the addresses of the member pointers, so the loop fills the four members
    // themselves.
    const struct {
        QCheckBox** box;
        const char* name;
        int top;
    } boxes[] = {{&VlkstartnrJA, "VlkstartnrJA", 412},
                 {&VlkvinstchJA, "VlkvinstchJA", 434},
                 {&CBUtdelning, "CBUtdelning", 457},
                 {&Vlkovrigt, "Vlkovrigt", 478}};
    for (const auto& b : boxes) {
        *b.box = new QCheckBox(QStringLiteral("aktiv"), Client);
        (*b.box)->setObjectName(QLatin1String(b.name));
        (*b.box)->setGeometry(646, b.top, 50, 17);
    }

    // The maker takes no responsibility for the outcome; where to read more.
    const QString lines[] = {
        QStringLiteral("Tillverkaren tar inget ansvar för"),
        QStringLiteral("vinster eller förluster som kan"),
        QStringLiteral("skyllas på programmet."),
        QStringLiteral("Spela med förnuft."),
    };
    // The four lines sit 13 pixels apart from y 532, in maroon.
    for (int i = 0; i < 4; ++i)
        MakeLabel(Client, lines[i], 560, 532 + 13 * i, arial8, Maroon);
    // Starts empty; ShowWebSite fills it and resizes it.
    LabelBeskrivning = MakeLabel(Client, QString(), 119, 582, arial8);
    LabelBeskrivning->setObjectName("LabelBeskrivning");
}

void TV75x::BuildButtons()
{
    Button8 = MakeButton(Client, "Button8", QStringLiteral("Hämta system"), 14, 0, 105);
    Button5 = MakeButton(Client, "Button5", QStringLiteral("Rätta"), 123, 0, 88);
    Button9 = MakeButton(Client, "Button9", QStringLiteral("Spara system"), 14, 23, 105);
    LATGfil = MakeButton(Client, "LATGfil", QStringLiteral("Spara ATG-fil"), 123, 23, 88);
    Button1 = MakeButton(Client, "Button1", QStringLiteral("?"), 14, 46, 25);
    Button2 = MakeButton(Client, "Button2", QStringLiteral("Startlistor"), 42, 46, 78);
    Button13 = MakeButton(Client, "Button13", QStringLiteral("Reserver"), 123, 46, 68);
    Bereknaerader = MakeButton(Client, "Bereknaerader", QStringLiteral("Smart reducering"), 215, 46, 115);
    Bereknaerader->setToolTip(QStringLiteral("Konstruera system med varierande reducering."));
    Berekna = MakeButton(Client, "Berekna", QStringLiteral("Flerkupong"), 335, 46, 82);
    Berekna->setToolTip(QStringLiteral("Konstruera flerkupongsystem."));
    Button4 = MakeButton(Client, "Button4", QStringLiteral("Se kup."), 421, 46, 60);
    Button26 = MakeButton(Client, "Button26", QStringLiteral("Pappersk. Pdf"), 485, 70, 97);
    Button11 = MakeButton(Client, "Button11", QStringLiteral("Fylla i kup."), 586, 70, 73);
    // Named after the site once the data folder is known.
    Button28 = MakeButton(Client, "Button28", QString(), 663, 70, 86);
    // The smaller font fits the site's name into the 86-pixel width.
    Button28->setFont(ScreenFont("Tahoma", 7));
    Button10 = MakeButton(Client, "Button10", QStringLiteral("0"), 15, 120, 20, 20);
    Button12 = MakeButton(Client, "Button12", QStringLiteral("0"), 141, 418, 20, 20);
    Button16 = MakeButton(Client, "Button16", QStringLiteral("Startnummer"), 530, 410, 110, 21);
    Button14 = MakeButton(Client, "Button14", QStringLiteral("Poängvillkor"), 530, 432, 110, 21);
    Button7 = MakeButton(Client, "Button7", QStringLiteral("Utdelning"), 530, 454, 110, 21);
    Button17 = MakeButton(Client, "Button17", QStringLiteral("Övrigt"), 530, 476, 110, 21);
    Button3 = MakeButton(Client, "Button3", QStringLiteral("Beräknad utdelning"), 530, 507, 110, 23);
}

void TV75x::ConnectHandlers()
{
    // Each cell's stored indexes, given to addCell, are passed on, so one routine serves a whole
    // family; the mouse button and modifiers are not used.
    connect(MarkGrid, &CellGrid::cellPressed, this, [this](int i, Qt::MouseButton, Qt::KeyboardModifiers) {
        const auto& c = MarkGrid->cell(i);
        MarkCellMouseDown(c.a, c.b, c.c);
    });
    connect(WinnerGrid, &CellGrid::cellPressed, this, [this](int i, Qt::MouseButton, Qt::KeyboardModifiers) {
        const auto& c = WinnerGrid->cell(i);
        WinnerCellMouseDown(c.a, c.b);
    });
    connect(CondGrid, &CellGrid::cellPressed, this, [this](int i, Qt::MouseButton, Qt::KeyboardModifiers) {
        const auto& c = CondGrid->cell(i);
        ConditionCellMouseDown(c.a, c.b, c.c);
    });
    connect(CountGrid, &CellGrid::cellPressed, this, [this](int i, Qt::MouseButton, Qt::KeyboardModifiers) {
        const auto& c = CountGrid->cell(i);
        CountCellMouseDown(c.a, c.b);
    });
    // Any change of the scroll value, by drag, click or code, goes to RullistVChange.
    connect(RullistV, &QScrollBar::valueChanged, this, [this] { RullistVChange(); });
    connect(Namn, &QLineEdit::textChanged, this, [this] { NamnChange(); });
    connect(Datum, &QLineEdit::textChanged, this, [this] { DatumChange(); });
    // The switches are views of the model: a press writes through it, and the box
    // follows every change of the model, by the user or by code.
    for (ConditionSwitch which :
         {ConditionSwitch::StartNr, ConditionSwitch::Points, ConditionSwitch::Payout, ConditionSwitch::Other}) {
        // The box takes the model's state before the toggled signal is connected, so setting it
        // here does not write the same state back to the model.
        SwitchBox(which)->setChecked(Model().switchOn(which));
        connect(SwitchBox(which), &QCheckBox::toggled, this, [which](bool on) { Model().setSwitch(which, on); });
    }
    connect(&Model(), &SystemModel::switchChanged, this, &TV75x::FollowSwitch);
    // Each MainText is cast from the index 0..MainTextCount-1 and shown once now, as the
    // textChanged connection below only reports later changes.
    for (int i = 0; i < MainTextCount; ++i)
        FollowText(static_cast<MainText>(i), Model().text(static_cast<MainText>(i)));
    connect(&Model(), &SystemModel::textChanged, this, &TV75x::FollowText);
    connect(&Model(), &SystemModel::nameAndDateChanged, this, &TV75x::FollowNameAndDate);
    // As with the texts, the current reserve state is shown before its change signal is connected.
    FollowReservesToCheck(Model().reservesToCheck());
    connect(&Model(), &SystemModel::reservesToCheckChanged, this, &TV75x::FollowReservesToCheck);
    // The share labels are repainted from the model whenever the horse shares change.
    connect(&Model(), &SystemModel::horseSharesChanged, this, [this] { ShowHorseShares(ShareGrid); });

    const struct {
        QPushButton* button;
        void (TV75x::*handler)();
    } buttons[] = {
        {Button8, &TV75x::Button8Click},     {Button5, &TV75x::Button5Click},
        {Button9, &TV75x::Button9Click},     {LATGfil, &TV75x::LATGfilClick},
        {Button1, &TV75x::Button1Click},     {Button2, &TV75x::Button2Click},
        {Button13, &TV75x::Button13Click},   {Bereknaerader, &TV75x::BereknaeraderClick},
        {Berekna, &TV75x::BereknaClick},     {Button4, &TV75x::Button4Click},
        {Button26, &TV75x::Papperskopia},    {Button11, &TV75x::Button11Click},
        {Button28, &TV75x::Button28Click},   {Button10, &TV75x::Button10Click},
        {Button12, &TV75x::Button12Click},   {Button16, &TV75x::Button16Click},
        {Button14, &TV75x::Button14Click},   {Button7, &TV75x::Button7Click},
        {Button17, &TV75x::Button17Click},   {Button3, &TV75x::Button3Click},
    };
    for (const auto& b : buttons)
        connect(b.button, &QPushButton::clicked, this, [this, h = b.handler] { (this->*h)(); });
}
