#include "output/OwnTextFiles.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/SharedData.h"
#include "output/PrintLayout.h"

QStringList FontLines(const QFont& font)
{
    return QStringList{font.family(), QString::number(std::lround(FontPoints(font)))} + StyleWords(StyleOf(font));
}

bool ReadFontLines(const QStringList& lines, QFont& font)
{
    if (lines.size() < 1)
        return false;
    font.setFamily(lines[0]);
    if (lines.size() < 2)
        return false;
    bool ok = false;
    const int size = lines[1].trimmed().toInt(&ok);
    if (!ok || size <= 0)
        return false;
    font.setPointSize(size);
    FontStyle style;
    const bool whole = ReadStyleWords(lines, 2, style);
    ApplyStyle(font, style);
    return whole;
}

QStringList BuildOwnTextFontFile(const QFont& font, int memoWidth)
{
    return FontLines(font) << QString::number(memoWidth);
}

bool ReadOwnTextFontFile(const QStringList& lines, OwnTextFontSettings& s)
{
    if (!ReadFontLines(lines, s.font) || lines.size() < 7)
        return false;
    bool ok = false;
    const int width = lines[6].trimmed().toInt(&ok);
    if (!ok)
        return false;
    s.memoWidth = width;
    return true;
}

namespace {

// Qt wraps a word wider than the line anywhere, but it finds that out by
// measuring the word to its end from each line's start: a pasted run of 19,000
// letters costs the square of its length. So the word is measured once, where
// a line first starts in it, and each following line in it is laid out
// anywhere at once while what is left of the word is wider than the line: Qt's
// line from there holds at least that much, so Qt would do the same after
// measuring. Every other line is left to Qt, so the lines are Qt's own.

// Runs without a blank shorter than this cost Qt little: they are not measured.
constexpr int LongRun = 128;

// The length of the run without a blank that starts at each place.
std::vector<int> RunLengths(const QString& para)
{
    std::vector<int> runs(para.size() + 1, 0);
    for (qsizetype i = para.size() - 1; i >= 0; --i)
        runs[i] = para[i].isSpace() ? 0 : runs[i + 1] + 1;
    return runs;
}

void WrapParagraph(const QString& para, const QFont& font, qreal width, QStringList& out)
{
    QTextLayout layout(para, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const auto setMode = [&](QTextOption::WrapMode mode) {
        if (option.wrapMode() != mode) {
            option.setWrapMode(mode);
            layout.setTextOption(option);
        }
    };
    // Qt adds a soft hyphen's width to a line whose next word does not fit:
    // a word's width would not be the line's then, and such paragraphs are left to Qt.
    const std::vector<int> runs =
        para.contains(QChar::SoftHyphen) ? std::vector<int>(para.size() + 1, 0) : RunLengths(para);
    // The word being measured: where it ends, where the lines so far end in it,
    // and the width of the word from there.
    int wordEnd = -1, known = -1;
    qreal left = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        const int start = line.textStart();
        if (known != start && runs[start] >= LongRun) {
            // The word as Qt's wrap takes it from here: the line holds one word and its blanks.
            setMode(QTextOption::WordWrap);
            line.setNumColumns(1);
            wordEnd = start + line.textLength();
            while (wordEnd > start && para[wordEnd - 1].isSpace())
                --wordEnd;
            // Qt leaves the blanks after the word out of its width, but for a tab
            // after a word that is one letter to it. That word is never split, and
            // nothing after the tab fits on its line in either wrap: the lines stay Qt's.
            known = start;
            left = line.horizontalAdvance();
        }
        setMode(known == start && left > width ? QTextOption::WrapAnywhere
                                               : QTextOption::WrapAtWordBoundaryOrAnywhere);
        line.setLineWidth(width);
        const int end = start + line.textLength();
        // A line ending in blanks inside the word leaves their width out.
        if (known == start && end <= wordEnd && !para[end - 1].isSpace()) {
            left -= line.horizontalAdvance();
            known = end;
        } else {
            known = -1;
        }
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        out << para.mid(line.textStart(), line.textLength());
    }
}

}  // namespace

QStringList WrapText(const QString& text, const QFont& font, int width)
{
    QStringList out;
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList paragraphs = plain.split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        if (para.isEmpty())
            out << QString();
        else
            WrapParagraph(para, font, width > 1 ? width : 1, out);
    }
    return out;
}

QString ConditionCommentsText(const SharedData& d)
{
    // Each kind's heading stands before its first comment only.
    auto kind = [](const std::array<QString, 101>& comments, const QString& heading) {
        QString text;
        for (int i = 1; i <= MaxConditions; ++i) {
            if (comments[i].isEmpty())
                continue;
            if (text.isEmpty())
                text = heading;
            text += QString::number(i) + QLatin1Char(':') + comments[i] + QStringLiteral("   ");
        }
        return text;
    };
    return kind(d.StartNrCondComment, QStringLiteral("Villkor på startnr.  ")) +
           kind(d.PointsConditionComment, QStringLiteral("Villkor på chans/poäng.  "));
}
