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
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithExtension(c.chosen, c.ext), c.path) << c.chosen.toStdString();
}

}  // namespace
