/*
 * Tests the version check: the rule that decides whether a fetched note and the failure label are
 * shown, how the note address is built from the maker's site or the V85_VERSION_URL environment
 * variable, how note bytes are decoded, and whole checks against a local HTTPS server. The server
 * tests share one test PKI per suite. Each test points the environment at its server and installs
 * an HTTP provider that trusts the PKI's authority, and removes both afterwards. Each check runs
 * the event loop until its finish callback fires.
 */
#include <gtest/gtest.h>

#include <QObject>

#include "core/SharedData.h"
#include "core/TextFile.h"
#include "mainwindow/VersionCheck.h"
#include "platform/Http.h"
#include "support/ImmediateHttp.h"
#include "support/ScriptedDialogs.h"
#include "support/TestHttpsServer.h"

namespace {

class VersionCheckServer : public ::testing::Test {
protected:
    // Runs once before any test of the suite; if the PKI cannot be made, the error is reported and
    // every server test would fail on missing certificates.
    static void SetUpTestSuite()
    {
        pki = new TestPki;
        if (!pki->make())
            GTEST_FAIL() << pki->error.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete pki;
        pki = nullptr;
    }
    // The environment variable overrides any site address, as the address table below shows, so
    // every check started here asks this server.
    void SetUp() override
    {
        server.cert = pki->server;
        server.key = pki->serverKey;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        qputenv("V85_VERSION_URL", server.url().toUtf8());
        SetHttpProvider(&trusting);
    }
    // Both settings are process-wide, so leaving them set would send later tests' checks to a
    // server that is gone.
    void TearDown() override
    {
        SetHttpProvider(nullptr);
        qunsetenv("V85_VERSION_URL");
    }
    // Runs one check to its end and returns whether the label was left visible.
    bool check()
    {
        // The label starts true, so a successful check must actively report false for check() to
        // return false.
        bool label = true, finished = false;
        StartVersionCheck(d, &context, [&](bool v) { label = v; }, [&] { finished = true; });
        // EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a
        // value; on timeout the label is returned as it stands.
        EXPECT_TRUE(RunEventsUntil([&] { return finished; }));
        return label;
    }

    static TestPki* pki;
    TestHttpsServer server;
    // Built after SetUpTestSuite has run, so pki is already set; only certificates signed by the
    // test authority are accepted.
    QtHttpProvider trusting{QList<QSslCertificate>{pki->ca}};
    // Fresh per test; its VersionNoticeCount counts successful fetches and decides whether a note
    // may still be shown.
    ProgramConfig d;
    ScriptedDialogs dialogs;
    QObject context;
};
TestPki* VersionCheckServer::pki = nullptr;

}  // namespace

// From the table: a successful fetch always adds one to the count and hides the label. The note is
// shown only when the count was 0 and the running version is not mentioned at position 4 or later.
// A failed fetch shows the label and leaves the count alone.
TEST(VersionCheck, DecisionTable)
{
    struct Case {
        const char* note;
        bool fetched;
        int countBefore;
        bool shown;
        bool label;
        int countAfter;
    };
    // Example: "Nya 2.4" has "2.4" at 4, which reads as "this is the latest", so nothing is shown.
    // In "Nu 2.4" it is at 3, so the note is shown.
    const Case cases[] = {
        {"Senaste versionen är 2.4.", true, 0, false, false, 1},       // " 2.4" at 21
        {"Nu 2.4", true, 0, true, false, 1},                            // at 3: too early to count
        {"Nya 2.4", true, 0, false, false, 1},                          // at 4
        {"N 2.4 och sedan 2.4 igen", true, 0, true, false, 1},          // first at 2; later ones do not count
        {"2.4 är senaste", true, 0, true, false, 1},                    // no blank before it
        {"Version 2.5 finns nu.", true, 0, true, false, 1},             // another version
        {"Version 2.5 finns nu.", true, 1, false, false, 2},            // a later fetch shows nothing
        {"", true, 0, true, false, 1},                                  // empty note: shown empty
        {"", false, 0, false, true, 0},                                 // failed fetch
        {"", false, 3, false, true, 3},
    };
    for (const Case& c : cases) {
        // Notes are converted from UTF-8 because several contain å, ä or ö.
        const VersionNoteOutcome o = DecideVersionNote(c.fetched, QString::fromUtf8(c.note), c.countBefore, "2.4");
        EXPECT_EQ(o.showNote, c.shown) << c.note << " / " << c.countBefore;
        EXPECT_EQ(o.showLabel, c.label) << c.note;
        EXPECT_EQ(o.noticeCount, c.countAfter) << c.note;
    }
    // The text looked for follows the running version.
    EXPECT_EQ(VersionMentionPosition("Senaste: 3.0", "3.0"), 9);
    // Absent gives 0, the same as a mention at the very start, and both are below 4, so such notes
    // are shown.
    EXPECT_EQ(VersionMentionPosition("Senaste: 3.0", "2.4"), 0);
}

// The note lies at the root of the maker's site; the environment overrides the
// site, and with neither there is no address and no request.
TEST(VersionCheck, NoteAddressFromTheSiteOrTheEnvironment)
{
    // The note always lies at the site's scheme, host and port plus /SenasteV85.txt. The shown
    // site drops the scheme and a bare trailing slash but keeps path, query and fragment. An
    // environment variable set to an empty string also gives no address.
    const struct {
        const char* site;
        const char* environment;  // nullptr: not set
        const char* url;
        const char* shown;
    } cases[] = {
        {"", nullptr, "", ""},
        {"https://www.valdra.se", nullptr, "https://www.valdra.se/SenasteV85.txt", "www.valdra.se"},
        {"https://www.valdra.se/v85/index.html?x=1#top", nullptr, "https://www.valdra.se/SenasteV85.txt",
         "www.valdra.se/v85/index.html?x=1#top"},
        {"http://127.0.0.1:8080/", nullptr, "http://127.0.0.1:8080/SenasteV85.txt", "127.0.0.1:8080"},
        {"https://www.valdra.se", "https://test.example/note.txt", "https://test.example/note.txt", "www.valdra.se"},
        {"", "https://test.example/note.txt", "https://test.example/note.txt", ""},
        {"https://www.valdra.se", "", "", "www.valdra.se"},
    };
    for (const auto& c : cases) {
        SetMakerWebSiteAddress(QString::fromUtf8(c.site));
        if (c.environment)
            qputenv("V85_VERSION_URL", c.environment);
        else
            qunsetenv("V85_VERSION_URL");
        EXPECT_EQ(VersionNoteUrl(), QString::fromUtf8(c.url)) << c.site << " / " << (c.environment ? c.environment : "-");
        EXPECT_EQ(MakerWebSite(), QString::fromUtf8(c.shown)) << c.site;
    }
    // Resets both global inputs so later tests start with neither site nor override.
    SetMakerWebSiteAddress({});
    qunsetenv("V85_VERSION_URL");
}

// Without an address the check asks nobody, says nothing and is over at once.
TEST(VersionCheck, NoAddressNoRequestAndNoLine)
{
    // With neither site nor override there is no address; ImmediateHttp counts any request that
    // would still be made.
    qunsetenv("V85_VERSION_URL");
    SetMakerWebSiteAddress({});
    ImmediateHttp offline;
    SetHttpProvider(&offline);
    ProgramConfig d;
    QObject context;
    ScriptedDialogs dialogs;
    bool label = true, finished = false;
    StartVersionCheck(d, &context, [&](bool v) { label = v; }, [&] { finished = true; });
    // Checked without running events: with no address, finish is called before StartVersionCheck
    // returns.
    EXPECT_TRUE(finished);
    EXPECT_FALSE(label);
    EXPECT_EQ(offline.requests, 0);
    EXPECT_EQ(d.VersionNoticeCount, 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    SetHttpProvider(nullptr);
}

// A declared charset is honoured, quotes included; without one, or with an unknown name, the bytes
// are read as Windows-1252, which maps 0x80 to the euro sign.
TEST(VersionCheck, NoteDecodedByItsDeclaredCharsetElseWindows1252)
{
    EXPECT_EQ(DecodeVersionNote("Ny version p\xC3\xA5 v\xC3\xA4g", "text/plain; charset=UTF-8"),
              QString::fromUtf8("Ny version på väg"));
    EXPECT_EQ(DecodeVersionNote("Ny version p\xE5 v\xE4g \x80", "text/plain"), QString::fromUtf8("Ny version på väg €"));
    EXPECT_EQ(DecodeVersionNote("p\xE5", "text/plain; charset=\"iso-8859-1\""), QString::fromUtf8("på"));
    EXPECT_EQ(DecodeVersionNote("p\xE5", "text/plain; charset=no-such-set"), QString::fromUtf8("på"));
}

TEST_F(VersionCheckServer, NotesAgainstALiveServer)
{
    struct Case {
        const char* note;
        bool shown;
    };
    const Case cases[] = {
        {"Valdra f\xF6r V85 version 2.4 \xE4r den senaste.", false},  // at 23
        {"Nu 2.4", true},
        {"Nya 2.4", false},
        {"Version 2.5 finns, <b>ladda ner</b> den.", true},
    };
    for (const Case& c : cases) {
        // Config and captured messages are reset so each note is treated as the run's first fetch.
        d = ProgramConfig{};
        dialogs.messages.clear();
        server.serve(200, c.note);
        EXPECT_FALSE(check()) << c.note;
        EXPECT_EQ(d.VersionNoticeCount, 1);
        if (c.shown) {
            // Shown whole and unchanged, markup included.
            EXPECT_EQ(dialogs.messages, QStringList{TextFile::Decode(c.note)}) << c.note;
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << c.note;
        }
    }
    // Only the last request is kept; all checks send the same request line and Accept header.
    EXPECT_TRUE(server.lastRequest.startsWith("GET /SenasteV85.txt HTTP/1.1\r\n"));
    EXPECT_EQ(server.lastRequestHeader("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
}

// Both fetches reach the server and are counted, but the second starts with a count of 1, so it
// shows nothing.
TEST_F(VersionCheckServer, ANoteIsShownOnlyOnTheFirstSuccessfulFetchOfTheRun)
{
    server.serve(200, "Version 2.5 finns nu.");
    EXPECT_FALSE(check());
    EXPECT_FALSE(check());
    EXPECT_EQ(dialogs.messages, QStringList{"Version 2.5 finns nu."});
    EXPECT_EQ(d.VersionNoticeCount, 2);
    EXPECT_EQ(server.requests, 2);
}

// A 503 is a failed fetch: the count stays 0, so the next success is still the first and its note
// is shown.
TEST_F(VersionCheckServer, AFailureShowsTheLabelAndALaterSuccessStillShowsTheNote)
{
    server.serve(503, "Underhåll");
    EXPECT_TRUE(check());
    EXPECT_EQ(d.VersionNoticeCount, 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    server.serve(200, "Version 2.5 finns nu.");
    EXPECT_FALSE(check());
    EXPECT_EQ(dialogs.messages, QStringList{"Version 2.5 finns nu."});
    EXPECT_EQ(d.VersionNoticeCount, 1);
}

TEST_F(VersionCheckServer, EveryKindOfFailedFetchCountsAsNoNetwork)
{
    QtHttpProvider systemRootsOnly;
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"certificate from an authority the client does not trust",
         [&] {
             server.serve(200, "Version 2.5");
             SetHttpProvider(&systemRootsOnly);
         }},
        {"certificate for another host",
         [&] {
             server.cert = pki->otherHost;
             server.key = pki->otherHostKey;
             server.serve(200, "Version 2.5");
         }},
        {"status that is not success", [&] { server.serve(404, "Not found"); }},
        {"redirection, not followed",
         [&] { server.serve(301, "", "text/plain", "Location: " + server.url().toUtf8() + "2\r\n"); }},
        {"answer larger than the cap", [&] { server.serve(200, QByteArray(200 * 1024, 'x')); }},
        {"no server", [&] { server.close(); }},
    };
    // Provider and certificate are restored before each case, so a case changes only what it
    // names. Closing the server must stay the last case.
    for (const Case& c : cases) {
        SetHttpProvider(&trusting);
        server.cert = pki->server;
        server.key = pki->serverKey;
        c.arrange();
        // Reset because a failure must leave the count exactly where it was.
        d.VersionNoticeCount = 0;
        EXPECT_TRUE(check()) << c.what;
        EXPECT_EQ(d.VersionNoticeCount, 0) << c.what;
        EXPECT_TRUE(dialogs.messages.isEmpty()) << c.what;
    }
}

TEST_F(VersionCheckServer, ASilentServerRunsIntoTheTimeLimit)
{
    server.silent = true;
    HttpResult r;
    bool finished = false;
    // The last argument is the time limit; the silent server never answers, so only that limit can
    // end the request.
    HttpGet(server.url(), &context, [&](const HttpResult& result) {
        r = result;
        finished = true;
    }, 300);
    EXPECT_FALSE(finished);  // the request goes on while the caller does
    ASSERT_TRUE(RunEventsUntil([&] { return finished; }));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}

// The check waits for its answer while the program goes on; a later check
// takes the place of one still waiting, and an answer for a caller that is
// gone is dropped.
TEST_F(VersionCheckServer, TheCheckGoesOnWhileTheProgramDoes)
{
    server.silent = true;
    server.serve(200, "Version 2.5 finns nu.");
    bool firstLabel = false;
    int firstDone = 0;
    // The server holds the request, so the check is still waiting when this returns.
    StartVersionCheck(d, &context, [&](bool v) { firstLabel = v; }, [&] { ++firstDone; });
    ASSERT_TRUE(RunEventsUntil([&] { return server.waiting() == 1; }));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(d.VersionNoticeCount, 0);

    bool secondLabel = true, secondDone = false;
    // Starting again while the first is waiting takes its place. After release, both finish
    // callbacks run, but only the second answer shows and counts.
    StartVersionCheck(d, &context, [&](bool v) { secondLabel = v; }, [&] { secondDone = true; });
    ASSERT_TRUE(RunEventsUntil([&] { return server.waiting() == 2; }));
    server.release();
    ASSERT_TRUE(RunEventsUntil([&] { return firstDone == 1 && secondDone; }));
    EXPECT_EQ(dialogs.messages, QStringList{"Version 2.5 finns nu."});
    EXPECT_EQ(d.VersionNoticeCount, 1);  // the first answer no longer counts
    EXPECT_FALSE(firstLabel);
    EXPECT_FALSE(secondLabel);

    {
        // The context is destroyed while its request waits; its answer must be dropped and finish
        // never called.
        QObject gone;
        StartVersionCheck(d, &gone, [&](bool) {}, [&] { ADD_FAILURE() << "answered a caller that is gone"; });
        ASSERT_TRUE(RunEventsUntil([&] { return server.waiting() == 1; }));
    }
    server.release();
    // Waiting for the third request to be served makes sure the answer for the destroyed context
    // had its chance to arrive before the count is checked.
    ASSERT_TRUE(RunEventsUntil([&] { return server.requests == 3; }));
    EXPECT_EQ(d.VersionNoticeCount, 1);
}
