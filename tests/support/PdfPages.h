#pragma once
// Pages of a PDF file as Qt writes it; -1 when it cannot be read.

#include <QFile>
#include <QRegularExpression>
#include <QString>

inline int PdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}
