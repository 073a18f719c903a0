#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "platform/Printer.h"

// The Windows print fonts of the defaults are fonts that exist here: the font
// dialog finds them and the settings files name them.
TEST(PrintFonts, TheDefaultsAreFontsThatExistHere)
{
    const QStringList installed = QFontDatabase::families();
    for (const char* windowsName : {"System", "MS Sans Serif"}) {
        const QFont font = PrintFontNamed(QString::fromLatin1(windowsName));
        EXPECT_TRUE(installed.contains(font.family())) << windowsName << " -> " << font.family().toStdString();
        EXPECT_EQ(QFontInfo(font).family(), font.family()) << windowsName;
    }
    // A name that exists here, directly or as fontconfig's metric-compatible stand-in, stays.
    EXPECT_EQ(PrintFontNamed(QStringLiteral("Courier New")).family(), QStringLiteral("Courier New"));
}
