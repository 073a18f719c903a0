/*
 * Holds the own text printed with the system, in a TextMemo whose width the spin button changes in
 * 6-pixel steps while keeping it centred. PrintLines wraps the text with MemoFont at WrapWidth, so
 * the printout breaks lines where the box does. Spara writes the font-and-width settings and the
 * text as one pair through DataFolder::WriteSettings. Läs in reads both files before changing
 * anything, then restores the width, the text and the font.
 */
#include "output/TEgentext.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "output/PrintLayout.h"
#include "output/OwnTextFiles.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "widgets/SpinButton.h"
#include "widgets/TextMemo.h"

namespace {
constexpr int WindowWidth = 743;
constexpr int MemoTop = 16;
constexpr int MemoHeight = 330;
constexpr int MinMemoWidth = 150;
constexpr int MaxMemoWidth = WindowWidth - 44;  // the widest the up button can make it
}  // namespace

TEgentext::TEgentext(QWidget* parent) : Form(parent, QStringLiteral("Egen text"), WindowWidth, 420, LightCream)
{
    setObjectName("TEgentext");
    setFont(ScreenFont("MS Sans Serif", 8.25));
    // The own-text font starts from PrintFontNamed and is then given a pixel size in place of its
    // point size.
    MemoFont = PrintFontNamed(QStringLiteral("MS Sans Serif"));
    // A screen font like the window's others; the printer takes it in points.
    MemoFont.setPixelSize(11);

    Memo1 = new TextMemo(OwnTextKind, this);
    Memo1->setObjectName("Memo1");
    Memo1->setPlainText(QStringLiteral("Plats för egen text."));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Always on, so the bar always takes its width from the text area and WrapWidth can subtract
    // it unconditionally.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setGeometry(0, MemoTop, 285, MemoHeight);
    // At the starting width of 285 this places the box at x = (743 − 285) / 2 = 229.
    centreMemo();
    applyFont();

    Label1 = new QLabel(QStringLiteral("Spaltbredd"), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(16, 360, 60, 16);
    SpinButton1 = new SpinButton(this, QStringLiteral("SpinButton1"), QRect(80, 354, 20, 28));
    connect(SpinButton1, &SpinButton::upClicked, this, &TEgentext::SpinButton1UpClick);
    connect(SpinButton1, &SpinButton::downClicked, this, &TEgentext::SpinButton1DownClick);

    // Holds a reference to the member pointer, so the loop below assigns the member itself.
    struct Btn {
        QPushButton*& b;
        const char* name;
        QString caption;
        QRect r;
        void (TEgentext::*click)();
    };
    const Btn buttons[] = {
        {Kopiera, "Kopiera", QStringLiteral("Kopiera"), QRect(120, 354, 75, 25), &TEgentext::KopieraClick},
        {Klistra, "Klistra", QStringLiteral("Klistra in från \"clipboard\""), QRect(200, 354, 150, 25),
         &TEgentext::KlistraClick},
        {Button1, "Button1", QStringLiteral("Klistra in kommentarer"), QRect(355, 354, 140, 25),
         &TEgentext::Button1Click},
        {Tecken, "Tecken", QStringLiteral("Ändra teckensnitt"), QRect(500, 354, 110, 25), &TEgentext::TeckenClick},
        {Radera, "Radera", QStringLiteral("Radera allt"), QRect(615, 354, 110, 25), &TEgentext::RaderaClick},
        {Lesain, "Lesain", QStringLiteral("Läs in"), QRect(200, 386, 100, 25), &TEgentext::LesainClick},
        {Spara, "Spara", QStringLiteral("Spara"), QRect(310, 386, 100, 25), &TEgentext::SparaClick},
        {Tillbaka, "Tillbaka", QStringLiteral("Tillbaka"), QRect(420, 386, 100, 25), &TEgentext::TillbakaClick},
    };
    for (const Btn& b : buttons) {
        b.b = new QPushButton(b.caption, this);
        b.b->setObjectName(b.name);
        b.b->setGeometry(b.r);
        connect(b.b, &QPushButton::clicked, this, b.click);
    }
}

QString TEgentext::FontFilePath() { return Config.DataFolder + QStringLiteral("inst1.mmo"); }
QString TEgentext::TextFilePath() { return Config.DataFolder + QStringLiteral("inst2.mmo"); }

void TEgentext::applyFont() { Memo1->setFont(MemoFont); }

void TEgentext::centreMemo()
{
    // Width 291 gives x = 226; an odd difference rounds half to even, so width 286 gives 228.5,
    // which becomes 228.
    Memo1->move(RoundHalfEven((WindowWidth - Memo1->width()) / 2.0), MemoTop);
}

int TEgentext::WrapWidth() const
{
    // Frame, scroll bar and document margins are taken off, the frame and margins counted on both
    // sides, leaving the width the text is laid out in.
    const int frame = 2 * Memo1->frameWidth();
    const int bar = Memo1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Memo1);
    const int margin = static_cast<int>(2 * Memo1->document()->documentMargin());
    return Memo1->width() - frame - bar - margin;
}

QStringList TEgentext::PrintLines() const { return WrapText(Memo1->text(), MemoFont, WrapWidth()); }

void TEgentext::SpinButton1UpClick()
{
    // Grows by 3 pixels on each side, keeping the centre, only while narrower than the window less
    // 50.
    if (Memo1->width() < width() - 50)
        Memo1->setGeometry(Memo1->x() - 3, Memo1->y(), Memo1->width() + 6, Memo1->height());
}

void TEgentext::SpinButton1DownClick()
{
    // Shrinks only while wider than MinMemoWidth, so the last step can end a little below it, as
    // 153 becomes 147.
    if (Memo1->width() > MinMemoWidth)
        Memo1->setGeometry(Memo1->x() + 3, Memo1->y(), Memo1->width() - 6, Memo1->height());
}

void TEgentext::TeckenClick()
{
    // A cancelled dialog leaves MemoFont and the box unchanged.
    if (ChooseFont(MemoFont))
        applyFont();
}

void TEgentext::KopieraClick()
{
    const QString selected = Memo1->selectedText();
    // With nothing selected the clipboard is left as it was.
    if (!selected.isEmpty())
        SetClipboardText(selected);
}

void TEgentext::KlistraClick() { Memo1->insertChecked(ClipboardText()); }

void TEgentext::RaderaClick() { Memo1->clear(); }

void TEgentext::Button1Click()
{
    // The comments come from the conditions in G; when there are none, nothing is appended.
    const QString comments = ConditionCommentsText(G);
    if (!comments.isEmpty())
        Memo1->appendChecked(comments);
}

void TEgentext::SparaClick()
{
    // The font file and the text belong together: a text read back with
    // another width or font would wrap differently.
    const QString error =
        DataFolder::WriteSettings({{FontFilePath(), BuildOwnTextFontFile(MemoFont, Memo1->width()), DataFolder::SettingsKind},
                                   {TextFilePath(), TextFile::SplitLines(Memo1->text()), OwnTextKind}});
    // An empty string means both files were written; any other text is the failure message.
    if (!error.isEmpty())
        ShowMessage(error);
}

void TEgentext::LesainClick()
{
    // Nothing to read keeps the text as it is shown.
    if (!QFile::exists(FontFilePath()))
        return;
    // Both files are read before anything changes: a file that cannot be read
    // is reported and leaves the text, its font and its width as they are.
    QStringList lines;
    QString text;
    QString error;
    if (!TextFile::Read(FontFilePath(), DataFolder::SettingsKind, lines, &error) ||
        !TextFile::ReadText(TextFilePath(), OwnTextKind, text, &error)) {
        ShowMessage(error);
        return;
    }
    // Starts from the current font and width, so anything the file does not give keeps its present
    // value.
    OwnTextFontSettings s{MemoFont, Memo1->width()};
    // Only a readable font file brings in the saved width and text; otherwise the text read stays
    // unused and the shown text and width remain.
    if (ReadOwnTextFontFile(lines, s)) {
        // A damaged width would hide the box or push it off the window.
        Memo1->resize(qBound(MinMemoWidth, s.memoWidth, MaxMemoWidth), Memo1->height());
        centreMemo();
        Memo1->setPlainText(text);
    } else {
        // A font file that cannot be parsed gives the current font at 10 points.
        s.font.setPointSize(10);
    }
    // In both branches the box takes the font that s now holds.
    MemoFont = s.font;
    applyFont();
}

void TEgentext::TillbakaClick() { close(); }
