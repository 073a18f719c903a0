#pragma once
// The system file as a list of lines, for tests that look at or change single
// lines; both go through the program's own writer and reader.

#include <QStringList>

#include <functional>

#include "core/TextFile.h"
#include "output/SystemFile.h"

inline QStringList SystemFileLines(const SharedData& d, const SystemFileWindowState& window)
{
    return TextFile::SplitLines(TextFile::Decode(SystemFileBytes(d, window)));
}

inline SystemFileReadResult ReadSystemFile(SharedData& d, const QStringList& lines,
                                           const std::function<void()>& beforeApply = {})
{
    return ReadSystemFile(d, TextFile::JoinLines(lines), beforeApply);
}
