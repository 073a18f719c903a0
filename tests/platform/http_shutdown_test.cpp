#include <gtest/gtest.h>

#include <QProcess>

// The program ends while a version request is still under way: nothing may be
// logged on the way out (the client's network thread used to close its socket
// after the application had gone, and Qt complained on the terminal).
TEST(HttpShutdown, EndingWithARequestUnderWayLogsNothing)
{
    for (int run = 0; run < 3; ++run) {
        QProcess probe;
        probe.start(QStringLiteral(V85_SHUTDOWN_PROBE), {});
        ASSERT_TRUE(probe.waitForFinished(60000));
        ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0) << "the request was not under way at the end";
        EXPECT_EQ(probe.readAllStandardOutput().toStdString(), "");
    }
}
