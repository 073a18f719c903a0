#include "output/OwnTextFiles.h"

#include <QTextLayout>
#include <QTextOption>

#include <cmath>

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

QStringList WrapText(const QString& text, const QFont& font, int width)
{
    QStringList out;
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList paragraphs = plain.split(QLatin1Char('\n'));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& para : paragraphs) {
        if (para.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(para, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width > 1 ? width : 1);
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            out << para.mid(line.textStart(), line.textLength());
        }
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
