#pragma once
// The straight strokes of a PDF's first page as Qt writes them ("x y m" then
// "x y l" under one "cm" matrix), in millimetres from the paper's top-left corner.

#include <QFile>
#include <QList>
#include <QPointF>
#include <QRegularExpression>

struct PdfStroke {
    QPointF from, to;
};

inline QList<PdfStroke> PdfFirstPageStrokesMm(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    const QRegularExpressionMatch box =
        QRegularExpression(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])").match(QString::fromLatin1(pdf));
    if (!box.hasMatch())
        return {};
    const double pageHeightPt = box.captured(2).toDouble();
    const auto mm = [](double pt) { return pt * 25.4 / 72; };
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        if (pdf.mid(at - 3, 3) == "end")
            continue;  // the end of the stream before
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        // qUncompress wants the length up front; it grows the buffer when the hint is short.
        const QByteArray content = qUncompress(QByteArray("\0\0\x10\0", 4) + pdf.mid(start, end - start));
        const QString text = QString::fromLatin1(content);
        const QRegularExpressionMatch cm = QRegularExpression(
            R"((\S+) (\S+) (\S+) (\S+) (\S+) (\S+) cm)").match(text);
        if (!cm.hasMatch())
            continue;
        const double a = cm.captured(1).toDouble(), d = cm.captured(4).toDouble();
        const double e = cm.captured(5).toDouble(), fy = cm.captured(6).toDouble();
        const auto place = [&](double x, double y) {
            return QPointF(mm(a * x + e), mm(pageHeightPt - (d * y + fy)));
        };
        QList<PdfStroke> strokes;
        QRegularExpressionMatchIterator it =
            QRegularExpression(R"((-?[\d.]+) (-?[\d.]+) m\s+(-?[\d.]+) (-?[\d.]+) l)").globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            strokes.append({place(m.captured(1).toDouble(), m.captured(2).toDouble()),
                            place(m.captured(3).toDouble(), m.captured(4).toDouble())});
        }
        return strokes;
    }
    return {};
}
