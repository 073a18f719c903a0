#include "output/FileNames.h"

#include <algorithm>
#include <array>

namespace {

// The extensions a typed name can end in, lower case: the program's own files
// (systems, points, comments, ledgers, reports, PDFs, bet files, the app's
// coupons, the settings) and the documents a bettor is likely to pick in a
// dialog by mistake. A dot before anything else is part of the name, which a
// bettor writes as "v.12b" or "14.12.final".
constexpr std::array<QStringView, 24> RealExtensions = {
    u"v85", u"str", u"kom", u"eko", u"txt", u"pdf", u"xml", u"q86", u"pap", u"kup", u"mmo", u"kmo",
    u"doc", u"docx", u"odt", u"rtf", u"csv", u"htm", u"html", u"xls", u"xlsx", u"ods", u"png", u"jpg",
};

qsizetype LastSeparator(QStringView path) { return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')); }

// The path less blanks and dots at the end of its last component, which are
// easy to paste and no file manager shows; a name of nothing else stays.
QStringView Trimmed(QStringView path)
{
    const qsizetype separator = LastSeparator(path);
    qsizetype end = path.size();
    while (end > separator + 1 && (path[end - 1].isSpace() || path[end - 1] == u'.'))
        --end;
    return end == separator + 1 ? path : path.left(end);
}

// Where the real extension of the last component starts (its dot), or -1.
qsizetype ExtensionDot(QStringView path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot <= LastSeparator(path))
        return -1;
    const QStringView after = path.mid(dot + 1);
    const bool real = std::any_of(RealExtensions.begin(), RealExtensions.end(), [after](QStringView known) {
        return after.compare(known, Qt::CaseInsensitive) == 0;
    });
    return real ? dot : -1;
}

}  // namespace

QString PathWithoutExtension(const QString& path)
{
    const QStringView name = Trimmed(path);
    const qsizetype dot = ExtensionDot(name);
    return (dot < 0 ? name : name.left(dot)).toString();
}

QString WithExtension(const QString& path, const QString& ext)
{
    // The dialogs list a file whose extension differs only in case as one of
    // the kind, so that is the file the user means.
    const QStringView name = Trimmed(path);
    const qsizetype dot = ExtensionDot(name);
    if (dot >= 0 && name.mid(dot).compare(ext, Qt::CaseInsensitive) == 0)
        return name.toString();
    return PathWithoutExtension(path) + ext;
}
