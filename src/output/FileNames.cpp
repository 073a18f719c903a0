/*
 * Removes the last extension from a path, and builds the message for a file that cannot be
 * created, with the path in native separators.
 */
#include "output/FileNames.h"

#include <QDir>

QString PathWithoutExtension(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    // For "a.b\c" the dot is at 1 and the backslash at 3, so the path stays whole.
    return dot > slash ? path.left(dot) : path;
}

QString CannotCreateFileText(const QString& path, const QString& reason)
{
    return QStringLiteral("Filen %1 kan inte skapas. %2").arg(QDir::toNativeSeparators(path), reason);
}
