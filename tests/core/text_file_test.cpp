#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/TextFile.h"

TEST(TextFile, SwedishRoundTripInWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    const QStringList lines = {QString::fromUtf8("Rätta Åsa Ökna €"), "", "  0", QString::fromUtf8("Övriga villkor")};
    ASSERT_TRUE(TextFile::Write(path, lines));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    EXPECT_EQ(raw, QByteArray("R\xE4tta \xC5sa \xD6kna \x80\r\n\r\n  0\r\n\xD6vriga villkor\r\n"));

    QStringList back;
    ASSERT_TRUE(TextFile::Read(path, back));
    EXPECT_EQ(back, lines);
}

TEST(TextFile, ByteOrderMarkIsHonouredAndLineEndsAreAccepted)
{
    EXPECT_EQ(TextFile::SplitLines(TextFile::FromCp1252("\xEF\xBB\xBFVisa ej ruta.\r\nx")),
              QStringList({"Visa ej ruta.", "x"}));
    EXPECT_EQ(TextFile::FromCp1252(QByteArray("\xFF\xFE" "A\0\xE4\0", 6)), QString::fromUtf8("Aä"));
    EXPECT_EQ(TextFile::SplitLines("a\nb\rc\r\n"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(TextFile::SplitLines(""), QStringList());
}

TEST(TextFile, MissingFileIsAnError)
{
    QStringList lines{"old"};
    QString err;
    EXPECT_FALSE(TextFile::Read("/nonexistent/dir/file.txt", lines, &err));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(err.isEmpty());
}
