#include <gtest/gtest.h>

#include "output/AtgFile.h"
#include "output/FileNames.h"

namespace {

// One rule for every kind of file: only a real extension is replaced, folders
// keep their dots, a long name is kept whole, and blanks and dots at the end
// go. The bet file is built on the same name less its extension.
TEST(FileNames, OnlyARealExtensionIsReplacedAndTheRestOfTheNameIsKept)
{
    const QString longFolder = QStringLiteral("/") + QString(190, u'm');
    const QString longName = QString(230, u'n');
    const struct {
        QString chosen, ext, path;
    } cases[] = {
        {"/a/lordag", ".V85", "/a/lordag.V85"},
        {"/a/lordag.V85", ".V85", "/a/lordag.V85"},
        {"/a.b/lordag", ".str", "/a.b/lordag.str"},
        {"/a/v.1.str", ".str", "/a/v.1.str"},
        {"/tmp/x.y.eko", ".eko", "/tmp/x.y.eko"},
        {longFolder + "/" + longName + ".txt", ".V85", longFolder + "/" + longName + ".V85"},
        {longFolder + "/" + longName, ".kom", longFolder + "/" + longName + ".kom"},
        // The kind's own extension in another case is kept as typed.
        {"/a/forra.v85", ".V85", "/a/forra.v85"},
        {"/a/forra.STR", ".str", "/a/forra.STR"},
        {"/a/rapport.Pdf", ".pdf", "/a/rapport.Pdf"},
        // The program's kinds and common documents are replaced, in any case.
        {"/a/lordag.txt", ".V85", "/a/lordag.V85"},
        {"/a/lordag.TXT", ".V85", "/a/lordag.V85"},
        {"/a/lordag.V85", ".str", "/a/lordag.str"},
        {"/a/lordag.docx", ".txt", "/a/lordag.txt"},
        {"/a/lordag.Html", ".pdf", "/a/lordag.pdf"},
        {"/a/lordag.kup", ".eko", "/a/lordag.eko"},
        // Anything else after a dot is the user's name.
        {QString::fromUtf8("/a/Jägersro v.12b"), ".V85", QString::fromUtf8("/a/Jägersro v.12b.V85")},
        {QString::fromUtf8("/a/Jägersro v.12b"), ".str", QString::fromUtf8("/a/Jägersro v.12b.str")},
        {"/a/Solvalla 2024-12-14.final", ".V85", "/a/Solvalla 2024-12-14.final.V85"},
        {QString::fromUtf8("/a/x.ÅÄÖ"), ".kom", QString::fromUtf8("/a/x.ÅÄÖ.kom")},
        {QString::fromUtf8("/a/V85 lördag 14.12"), ".V85", QString::fromUtf8("/a/V85 lördag 14.12.V85")},
        {QString::fromUtf8("/a/V85 lördag 14.12 variant b"), ".V85",
         QString::fromUtf8("/a/V85 lördag 14.12 variant b.V85")},
        {"/a/v.1", ".str", "/a/v.1.str"},
        {"/a/bok.2026-12", ".eko", "/a/bok.2026-12.eko"},
        {"/a/rapport.v2", ".txt", "/a/rapport.v2.txt"},
        // Blanks and dots at the end go.
        {"/a/spel.V85 ", ".V85", "/a/spel.V85"},
        {"/a/spel.txt \t", ".V85", "/a/spel.V85"},
        {"/a/spel ", ".eko", "/a/spel.eko"},
        {"/a/lordag.", ".V85", "/a/lordag.V85"},
        {"/a/lordag. . ", ".V85", "/a/lordag.V85"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithExtension(c.chosen, c.ext), c.path) << c.chosen.toStdString() << " " << c.ext.toStdString();

    const struct {
        QString chosen, betFile;
    } betFiles[] = {
        {"/a/lordag.xml", "/a/lordag-0A3F.xml"},
        {"/a/lordag.XML", "/a/lordag-0A3F.xml"},
        {"/a/lordag.txt", "/a/lordag-0A3F.xml"},
        {"/a/lordag.xml ", "/a/lordag-0A3F.xml"},
        {QString::fromUtf8("/a/Jägersro v.12b"), QString::fromUtf8("/a/Jägersro v.12b-0A3F.xml")},
        {"/a/Solvalla 2024-12-14.final", "/a/Solvalla 2024-12-14.final-0A3F.xml"},
        {QString::fromUtf8("/a/V85 lördag 14.12"), QString::fromUtf8("/a/V85 lördag 14.12-0A3F.xml")},
        {"/a/14.12 variant b", "/a/14.12 variant b-0A3F.xml"},
        {"/a.b/lordag", "/a.b/lordag-0A3F.xml"},
    };
    for (const auto& c : betFiles)
        EXPECT_EQ(AtgFilePath(c.chosen, QStringLiteral("0A3F")), c.betFile) << c.chosen.toStdString();
}

}  // namespace
