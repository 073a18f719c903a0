/*
 * Looks at a path with stat before any open and turns a pipe, socket or device into a refusal
 * message. When saving, a folder gets the writer's is-a-folder text instead.
 */
#include "core/SpecialFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

#include "core/FileWriter.h"

namespace SpecialFile {

namespace {

const char NotAFile[] = "Det är ingen vanlig fil.";

// The kind of file path names, through links; 0 when there is none.
mode_t KindOf(const QString& path)
{
    struct stat st {};
    // stat follows links, so a link to a pipe counts as a pipe; any stat failure, such as a
    // missing name, gives 0.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

bool IsSpecialKind(mode_t kind) { return kind != 0 && kind != S_IFREG && kind != S_IFDIR; }

}  // namespace

bool Is(const QString& path) { return IsSpecialKind(KindOf(path)); }

QString ReadRefusal(const QString& path)
{
    if (!Is(path))
        return {};
    return QStringLiteral("Filen %1 kunde inte läsas. %2")
        .arg(QDir::toNativeSeparators(path), QString::fromUtf8(NotAFile));
}

QString SaveRefusal(const QString& path)
{
    const mode_t kind = KindOf(path);
    if (kind == S_IFDIR)
        return FileWriter::FailureText(path, EISDIR, false);
    if (!IsSpecialKind(kind))
        return {};
    return QStringLiteral("Filen %1 kunde inte sparas. %2")
        .arg(QDir::toNativeSeparators(path), QString::fromUtf8(NotAFile));
}

}  // namespace SpecialFile
