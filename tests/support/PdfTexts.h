#pragma once
// The texts a PDF written by Qt shows, page by page, in the order they were
// drawn: each run of glyphs in one font and size read back into characters
// through the font's ToUnicode map, with that size in points on the paper and
// the font's face.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <cmath>

struct PdfText {
    QString text;
    double points = 0;
    QString face;  // the font's PostScript name, "LiberationSans-Bold"
};

namespace pdftexts {

// The body of object n: what lies between "n 0 obj" and "endobj".
inline QByteArray Object(const QByteArray& pdf, const QByteArray& n)
{
    const QRegularExpression start(QStringLiteral("(^|\\s)%1 0 obj").arg(QString::fromLatin1(n)));
    const QRegularExpressionMatch m = start.match(QString::fromLatin1(pdf));
    if (!m.hasMatch())
        return {};
    const qsizetype from = m.capturedEnd();
    return pdf.mid(from, pdf.indexOf("endobj", from) - from);
}

// The data of a stream object, inflated when it is compressed.
inline QByteArray StreamData(const QByteArray& object)
{
    const qsizetype start = object.indexOf("stream\n") + 7;
    if (start < 7)
        return {};
    const QByteArray data = object.mid(start, object.indexOf("endstream", start) - start);
    if (!object.left(start).contains("/FlateDecode"))
        return data;
    // qUncompress wants the length up front; it grows the buffer when the hint is short.
    return qUncompress(QByteArray("\0\0\x10\0", 4) + data);
}

inline uint Hex(const QByteArray& token) { return token.mid(1, token.size() - 2).toUInt(nullptr, 16); }

inline QString Characters(const QByteArray& hex)
{
    QString s;
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
        s += QChar(static_cast<char16_t>(hex.mid(i, 4).toUInt(nullptr, 16)));
    return s;
}

// A ToUnicode map: glyph code to characters, from its bfchar and bfrange entries.
inline QHash<uint, QString> ToUnicode(const QByteArray& cmap)
{
    QHash<uint, QString> map;
    QList<QByteArray> tokens;
    const QRegularExpression token(QStringLiteral("<[0-9A-Fa-f]*>|\\[|\\]|beginbfchar|endbfchar|beginbfrange|endbfrange"));
    for (auto it = token.globalMatch(QString::fromLatin1(cmap)); it.hasNext();)
        tokens << it.next().captured().toLatin1();
    QByteArray block;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].startsWith("begin") || tokens[i].startsWith("end")) {
            block = tokens[i];
        } else if (block == "beginbfchar" && i + 1 < tokens.size()) {
            map[Hex(tokens[i])] = Characters(tokens[i + 1].mid(1, tokens[i + 1].size() - 2));
            ++i;
        } else if (block == "beginbfrange" && i + 2 < tokens.size()) {
            const uint lo = Hex(tokens[i]), hi = Hex(tokens[i + 1]);
            if (tokens[i + 2] == "[") {
                i += 3;
                for (uint code = lo; code <= hi && i < tokens.size() && tokens[i] != "]"; ++code, ++i)
                    map[code] = Characters(tokens[i].mid(1, tokens[i].size() - 2));
            } else {
                const uint first = Hex(tokens[i + 2]);
                for (uint code = lo; code <= hi; ++code)
                    map[code] = QString(QChar(static_cast<char16_t>(first + code - lo)));
                i += 2;
            }
        }
    }
    return map;
}

}  // namespace pdftexts

inline QList<QList<PdfText>> PdfPageTexts(const QString& path)
{
    using namespace pdftexts;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();

    // Each font resource's map and face, by the name the pages give it.
    QHash<QByteArray, QHash<uint, QString>> maps;
    QHash<QByteArray, QString> faces;
    const QRegularExpression resource(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
    for (auto it = resource.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QByteArray name = m.captured(1).toLatin1();
        if (maps.contains(name))
            continue;
        const QString object = QString::fromLatin1(Object(pdf, m.captured(2).toLatin1()));
        // The name follows the tag of the subset: "/BaseFont /AAAAAA+LiberationSans-Bold".
        const QRegularExpressionMatch face = QRegularExpression(QStringLiteral("/BaseFont /(?:[A-Z]{6}\\+)?([^\\s/<>\\[\\]]+)")).match(object);
        faces[name] = face.captured(1);
        const QRegularExpressionMatch toUnicode = QRegularExpression(QStringLiteral("/ToUnicode (\\d+) 0 R")).match(object);
        if (toUnicode.hasMatch())
            maps[name] = ToUnicode(StreamData(Object(pdf, toUnicode.captured(1).toLatin1())));
    }

    QList<QList<PdfText>> pages;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        if (pdf.mid(at - 3, 3) == "end")
            continue;  // the end of the stream before
        const qsizetype start = at + 7;
        const QByteArray content =
            qUncompress(QByteArray("\0\0\x10\0", 4) + pdf.mid(start, pdf.indexOf("endstream", start) - start));
        if (!content.startsWith("/GSa gs"))
            continue;  // not a page: a font, its glyph names
        // The page draws in printer pixels under one matrix that scales them to points.
        const QRegularExpressionMatch cm =
            QRegularExpression(QStringLiteral("(\\S+) (\\S+) (\\S+) (\\S+) (\\S+) (\\S+) cm")).match(QString::fromLatin1(content));
        const double scale = cm.hasMatch() ? std::abs(cm.captured(4).toDouble()) : 1;
        QList<PdfText> page;
        QList<QByteArray> operands;
        QByteArray font;
        for (const QByteArray& token : content.simplified().split(' ')) {
            if (token == "Tf" && operands.size() >= 2) {
                font = operands[operands.size() - 2].mid(1);
                page.append({QString(), operands.last().toDouble() * scale, faces.value(font)});
            } else if (token == "Tj" && !operands.isEmpty() && !page.isEmpty()) {
                const QByteArray hex = operands.last().mid(1, operands.last().size() - 2);
                for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
                    page.last().text += maps[font].value(hex.mid(i, 4).toUInt(nullptr, 16));
            }
            if (token.isEmpty() || QByteArray("0123456789-.</[(").contains(token.front()))
                operands.append(token);
            else
                operands.clear();
        }
        // Qt names the blank's glyph by the tab that shares it.
        for (PdfText& t : page)
            t.text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        pages.append(page);
    }
    return pages;
}

// The first run of the pages that holds text; nullptr when none does.
inline const PdfText* FindPdfText(const QList<QList<PdfText>>& pages, const QString& text)
{
    for (const QList<PdfText>& page : pages)
        for (const PdfText& t : page)
            if (t.text.contains(text))
                return &t;
    return nullptr;
}

// The size in points of the first run of the pages that holds text; 0 when none does.
inline double PdfTextPoints(const QList<QList<PdfText>>& pages, const QString& text)
{
    const PdfText* t = FindPdfText(pages, text);
    return t ? t->points : 0;
}
