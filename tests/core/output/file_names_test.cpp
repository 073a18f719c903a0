#include <gtest/gtest.h>

#include "output/FileNames.h"

namespace {

// The extension of the last component is set; folders keep their dots and a
// long name is kept whole.
TEST(FileNames, WithExtensionSetsTheLastComponentsExtensionOnTheWholeName)
{
    const QString longFolder = QStringLiteral("/") + QString(190, u'm');
    const QString longName = QString(230, u'n');
    const struct {
        QString chosen, ext, path;
    } cases[] = {
        {"/a/lordag", ".V85", "/a/lordag.V85"},
        {"/a/lordag.txt", ".V85", "/a/lordag.V85"},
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
        // A dot followed by no letter, or by a blank, starts no extension.
        {"/a/V85 lördag 14.12", ".V85", "/a/V85 lördag 14.12.V85"},
        {"/a/V85 lördag 14.12 variant b", ".V85", "/a/V85 lördag 14.12 variant b.V85"},
        {"/a/v.1", ".str", "/a/v.1.str"},
        {"/a/bok.2026-12", ".eko", "/a/bok.2026-12.eko"},
        {"/a/lördag.mån", ".kom", "/a/lördag.kom"},
        {"/a/rapport.v2", ".txt", "/a/rapport.txt"},
        {"/a/lordag.", ".V85", "/a/lordag.V85"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithExtension(c.chosen, c.ext), c.path) << c.chosen.toStdString();
}

// The bet file's name is built on the chosen name less its extension, by the same rule.
TEST(FileNames, PathWithoutExtensionKeepsADotThatStartsNoExtension)
{
    const struct {
        QString chosen, base;
    } cases[] = {
        {"/a/lordag.xml", "/a/lordag"},
        {"/a/lordag.XML", "/a/lordag"},
        {"/a/lordag.txt", "/a/lordag"},
        {"/a/V85 lördag 14.12", "/a/V85 lördag 14.12"},
        {"/a/14.12 variant b", "/a/14.12 variant b"},
        {"/a.b/lordag", "/a.b/lordag"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathWithoutExtension(c.chosen), c.base) << c.chosen.toStdString();
}

}  // namespace
