#include "output/FileNames.h"

#include <algorithm>

QString PathWithoutExtension(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > slash ? path.left(dot) : path;
}

QString WithExtension(const QString& path, const QString& ext) { return PathWithoutExtension(path) + ext; }
