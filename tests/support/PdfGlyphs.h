#pragma once
// The glyphs a PDF written by Qt shows, page by page: each glyph with its font,
// size and place, the places added up from the text moves ("Td") of its text
// block. How the texts were cut into blocks does not matter: each page's glyphs
// are sorted.

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cmath>
#include <compare>
#include <string>

struct PdfGlyph {
    QByteArray font;  // the font's name and size
    QByteArray glyph;
    long long x = 0, y = 0;  // hundredths of a printer pixel
    auto operator<=>(const PdfGlyph& o) const
    {
        if (auto c = font.toStdString() <=> o.font.toStdString(); c != 0)
            return c;
        if (auto c = glyph.toStdString() <=> o.glyph.toStdString(); c != 0)
            return c;
        if (auto c = x <=> o.x; c != 0)
            return c;
        return y <=> o.y;
    }
    bool operator==(const PdfGlyph& o) const { return (*this <=> o) == 0; }
};

inline QList<QList<PdfGlyph>> PdfPageGlyphs(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    QList<QList<PdfGlyph>> pages;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        if (pdf.mid(at - 3, 3) == "end")
            continue;  // the end of the stream before
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        // qUncompress wants the length up front; it grows the buffer when the hint is short.
        const QByteArray content = qUncompress(QByteArray("\0\0\x10\0", 4) + pdf.mid(start, end - start));
        if (!content.startsWith("/GSa gs"))
            continue;  // not a page: a font, its glyph names
        QList<PdfGlyph> page;
        QList<QByteArray> operands;
        QByteArray font;
        double x = 0, y = 0;
        for (const QByteArray& token : content.simplified().split(' ')) {
            if (token == "Tf" && operands.size() >= 2) {
                font = operands[operands.size() - 2] + ' ' + operands.last();
            } else if (token == "Tm" || token == "BT") {
                x = y = 0;
            } else if (token == "Td" && operands.size() >= 2) {
                x += operands[operands.size() - 2].toDouble();
                y += operands.last().toDouble();
            } else if (token == "Tj" && !operands.isEmpty()) {
                page.append({font, operands.last(), std::llround(x * 100), std::llround(y * 100)});
            }
            if (token.isEmpty() || QByteArray("0123456789-.</[(").contains(token.front()))
                operands.append(token);
            else
                operands.clear();
        }
        std::sort(page.begin(), page.end());
        pages.append(page);
    }
    return pages;
}
