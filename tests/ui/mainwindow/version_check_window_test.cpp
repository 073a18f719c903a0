#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "platform/Http.h"
#include "support/AppWindows.h"
#include "support/ImmediateHttp.h"
#include "support/ScriptedDialogs.h"
#include "support/TestHttpsServer.h"
#include "support/WindowPress.h"
#include "widgets/InputLock.h"

// A server that accepts the request and does not answer holds nothing back:
// the main window is there and takes input at once, and the note comes when
// the answer does, once no construction holds the input.
TEST(VersionCheckWindow, TheMainWindowShowsAtOnceWhileTheServerIsSilent)
{
    EnsureWindows();
    TestPki pki;
    ASSERT_TRUE(pki.make()) << pki.error.toStdString();
    TestHttpsServer server;
    server.cert = pki.server;
    server.key = pki.serverKey;
    server.silent = true;
    server.serve(200, "Version 2.5 finns nu.");
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    qputenv("V85_VERSION_URL", server.url().toUtf8());
    QtHttpProvider trusting{QList<QSslCertificate>{pki.ca}};
    HttpProvider* offline = &Http();
    SetHttpProvider(&trusting);
    ScriptedDialogs dialogs;
    Config.VersionNoticeCount = 0;

    V75x->hide();
    V75x->show();
    EXPECT_TRUE(V75x->isVisible());
    EXPECT_FALSE(V75x->LabelVersionskoll->isVisible());
    ASSERT_TRUE(RunEventsUntil([&] { return server.waiting() == 1; }));
    // The request waits at the server; the window takes the user's typing.
    TypeInto(V75x->Namn, QStringLiteral("Solvalla"));
    EXPECT_EQ(V75x->Namn->text(), QStringLiteral("Solvalla"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    {
        // The answer comes while a construction holds the input: counted, not shown yet.
        InputLock construction(nullptr);
        server.release();
        ASSERT_TRUE(RunEventsUntil([&] { return Config.VersionNoticeCount == 1; }));
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
    ASSERT_TRUE(RunEventsUntil([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_EQ(dialogs.messages, QStringList{"Version 2.5 finns nu."});
    EXPECT_FALSE(V75x->LabelVersionskoll->isVisible());

    SetHttpProvider(offline);
    qunsetenv("V85_VERSION_URL");
    Config.VersionNoticeCount = 0;
    V75x->Namn->clear();
    V75x->hide();
}

// "Webbplats.txt" decides: without it the main window asks nobody and shows no
// line; with it the note comes from the root of that site.
TEST(VersionCheckWindow, TheSiteSettingDecidesWhereTheNoteComesFrom)
{
    EnsureWindows();
    qunsetenv("V85_VERSION_URL");
    HttpProvider* offline = &Http();
    ScriptedDialogs dialogs;
    Config.VersionNoticeCount = 0;

    WriteWebSiteSetting(QString());
    ImmediateHttp counting;
    SetHttpProvider(&counting);
    V75x->hide();
    V75x->show();
    EXPECT_EQ(counting.requests, 0);
    EXPECT_FALSE(V75x->LabelVersionskoll->isVisible());
    EXPECT_EQ(V75x->windowTitle(), QStringLiteral("Valdra för V85 2.4"));
    EXPECT_EQ(V75x->LabelBeskrivning->text(),
              QStringLiteral("En beskrivning av programmet finns på tillverkarens webbplats."));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    TestPki pki;
    ASSERT_TRUE(pki.make()) << pki.error.toStdString();
    TestHttpsServer server;
    server.cert = pki.server;
    server.key = pki.serverKey;
    server.serve(200, "Version 2.5 finns nu.");
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString site = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
    WriteWebSiteSetting("https://" + site + "/om-programmet.html");
    QtHttpProvider trusting{QList<QSslCertificate>{pki.ca}};
    SetHttpProvider(&trusting);
    V75x->hide();
    V75x->show();
    ASSERT_TRUE(RunEventsUntil([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_EQ(dialogs.messages, QStringList{"Version 2.5 finns nu."});
    EXPECT_TRUE(server.lastRequest.startsWith("GET /SenasteV85.txt HTTP/1.1\r\n")) << server.lastRequest.toStdString();
    EXPECT_FALSE(V75x->LabelVersionskoll->isVisible());
    EXPECT_EQ(V75x->windowTitle(), "Valdra för V85 2.4     " + site + "/om-programmet.html");
    EXPECT_EQ(V75x->LabelBeskrivning->text(),
              "En beskrivning av programmet finns på " + site + "/om-programmet.html");

    SetHttpProvider(offline);
    WriteWebSiteSetting(TestWebSite);
    Config.VersionNoticeCount = 0;
    V75x->hide();
}
