#pragma once
// Text files as lists of lines, in Windows-1252 with CR LF after every line, so
// that files move unchanged between this program and older installations.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "core/FileWriter.h"

namespace TextFile {

QByteArray ToCp1252(const QString& text);
// A byte-order mark (UTF-8 or UTF-16) at the start is honoured.
QString FromCp1252(const QByteArray& bytes);
// Windows-1252 bytes as text, with no byte-order mark looked for.
QString DecodeCp1252(QByteArrayView bytes);

// Splits at CR LF, lone LF or lone CR; a final line ending adds no empty line.
QStringList SplitLines(const QString& text);
// Every line followed by CR LF.
QByteArray JoinLines(const QStringList& lines);

// Reads a whole file through FileReader. Returns false (and leaves lines empty)
// when it cannot be read; error then holds the message for the user.
bool Read(const QString& path, QStringList& lines, QString* error = nullptr);
// Writes a whole file through FileWriter: the old file is replaced only by a
// complete new one. Returns false when it cannot be written; error then holds
// the message for the user.
bool Write(const QString& path, const QStringList& lines, QString* error = nullptr);
// The same onto a name the user agreed to replace, while it leads there.
bool Write(const FileWriter::Destination& onto, const QStringList& lines, QString* error = nullptr);
// Writes every file or none: when FileWriter refuses one, nothing is written;
// else each new file is written whole beside its target first, then they
// replace the old ones one after the other; when one cannot, those already
// replaced get their old contents back (or go, when they were new). Returns
// false when the files are not all written, with the message in error and its
// error number in errorNumber.
bool WriteTogether(const std::vector<std::pair<QString, QStringList>>& files, QString* error = nullptr,
                   int* errorNumber = nullptr);

}  // namespace TextFile
