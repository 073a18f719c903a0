/*
 * Builds the comment window: a memo above a row of five buttons that clear it, load a .kom file
 * into it, save it, pick its font and close the window. Saving writes the memo's lines to the
 * chosen file and only then writes the memo font to the font file in the data folder. Loading
 * first reapplies the font from that file, then reads the chosen comment file into the memo.
 */
#include "output/TKommentar.h"

#include <QFile>
#include <QPushButton>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "output/FileNames.h"
#include "output/OwnTextFiles.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "widgets/TextMemo.h"

namespace {
constexpr int WindowWidth = 500;
const char* const Filter = "Kommentar (*.kom)|*.kom";
}  // namespace

TKommentar::TKommentar(QWidget* parent) : Form(parent, QStringLiteral("Kommentar"), WindowWidth, 340)
{
    setObjectName("TKommentar");
    setFont(ScreenFont("MS Sans Serif", 8.25));
    MemoFont = QFont(QStringLiteral("Arial"));
    MemoFont.setPixelSize(11);
    Memo1 = new TextMemo(CommentFileKind, this);
    Memo1->setObjectName("Memo1");
    // The memo is centred: with a 500-wide window and a 400-wide memo, its left edge is (500 -
    // 400) / 2 = 50.
    Memo1->setGeometry((WindowWidth - 400) / 2, 12, 400, 270);
    Memo1->setFont(MemoFont);

    // A reference member, so the loop below stores each new button straight into its matching
    // field.
    struct Btn {
        QPushButton*& b;
        const char* name;
        QString caption;
        void (TKommentar::*click)();
    };
    const Btn buttons[] = {{Rensa, "Rensa", QStringLiteral("Rensa"), &TKommentar::RensaClick},
                           {Hamta, "Hamta", QStringLiteral("Hämta"), &TKommentar::HamtaClick},
                           {Spara, "Spara", QStringLiteral("Spara"), &TKommentar::SparaClick},
                           {Tecken, "Tecken", QStringLiteral("Ändra teckensnitt"), &TKommentar::TeckenClick},
                           {Tillbaka, "Tillbaka", QStringLiteral("Tillbaka"), &TKommentar::TillbakaClick}};
    int x = 16;
    for (const Btn& b : buttons) {
        b.b = new QPushButton(b.caption, this);
        b.b->setObjectName(b.name);
        const int w = b.b == Tecken ? 110 : 80;
        b.b->setGeometry(x, 300, w, 25);
        // Buttons run left to right 12 px apart: Rensa at 16, Hämta at 108, Spara at 200, the
        // wider font button at 292 and Tillbaka at 414.
        x += w + 12;
        connect(b.b, &QPushButton::clicked, this, b.click);
    }
}

QString TKommentar::FontFilePath() { return Config.DataFolder + QStringLiteral("inst.kmo"); }

void TKommentar::RensaClick() { Memo1->clear(); }

void TKommentar::TeckenClick()
{
    if (ChooseFont(MemoFont))
        Memo1->setFont(MemoFont);
}

void TKommentar::TillbakaClick() { close(); }

void TKommentar::SparaClick()
{
    QString file = GetSaveFileName(QString::fromLatin1(Filter));
    if (file.isEmpty())
        return;
    file = WithExtension(file, QStringLiteral(".kom"));
    // A false result stops the save with nothing written.
    const auto onto = MaySaveOnto(file);
    if (!onto)
        return;
    QString error;
    // The font is written only when the text was written. A failed text write keeps Write's error;
    // otherwise the font write's result decides whether a message shows.
    if (TextFile::Write(*onto, TextFile::SplitLines(Memo1->text()), CommentFileKind, &error))
        error = DataFolder::WriteSettings(FontFilePath(), FontLines(MemoFont));
    if (!error.isEmpty())
        ShowMessage(error);
}

void TKommentar::HamtaClick()
{
    QStringList lines;
    if (QFile::exists(FontFilePath())) {
        // A font file that cannot be read or parsed falls back to a 10-point size.
        if (!TextFile::Read(FontFilePath(), DataFolder::SettingsKind, lines) || !ReadFontLines(lines, MemoFont))
            MemoFont.setPointSize(10);
        Memo1->clear();
    }
    Memo1->setFont(MemoFont);
    QString file = GetOpenFileName(QString::fromLatin1(Filter));
    if (file.isEmpty())
        return;
    file = WithExtension(file, QStringLiteral(".kom"));
    QString text;
    QString error;
    // A failed read shows the error and returns without putting any text into the memo.
    if (!TextFile::ReadText(file, CommentFileKind, text, &error)) {
        ShowMessage(error);
        return;
    }
    Memo1->setPlainText(text);
}
