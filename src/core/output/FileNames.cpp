#include "output/FileNames.h"

#include <algorithm>

namespace {

// Where the extension of the last component starts (its dot), or -1 when it
// has none. A name that ends in a dot has an empty one, which goes.
qsizetype ExtensionDot(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot <= slash)
        return -1;
    const QStringView after = QStringView(path).mid(dot + 1);
    const bool anyLetter = std::any_of(after.begin(), after.end(), [](QChar c) { return c.isLetter(); });
    const bool anyBlank = std::any_of(after.begin(), after.end(), [](QChar c) { return c.isSpace(); });
    return after.isEmpty() || (anyLetter && !anyBlank) ? dot : -1;
}

}  // namespace

QString PathWithoutExtension(const QString& path)
{
    const qsizetype dot = ExtensionDot(path);
    return dot < 0 ? path : path.left(dot);
}

QString WithExtension(const QString& path, const QString& ext)
{
    // The dialogs list a file whose extension differs only in case as one of
    // the kind, so that is the file the user means.
    const qsizetype dot = ExtensionDot(path);
    if (dot >= 0 && QStringView(path).mid(dot).compare(ext, Qt::CaseInsensitive) == 0)
        return path;
    return PathWithoutExtension(path) + ext;
}
