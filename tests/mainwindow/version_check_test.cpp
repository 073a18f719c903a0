#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

#include "core/SharedData.h"
#include "core/TextFile.h"
#include "mainwindow/VersionCheck.h"
#include "platform/Http.h"
#include "support/ScriptedDialogs.h"

namespace {

// Keys and certificates made fresh for the test run: a throw-away authority,
// a server certificate for 127.0.0.1 signed by it and one for another host.
struct TestPki {
    QTemporaryDir dir;
    QSslCertificate ca, server, otherHost;
    QSslKey serverKey, otherHostKey;
    QString error;

    bool run(const QStringList& args)
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start("openssl", args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            error = "openssl " + args.join(' ') + ": " + QString::fromLocal8Bit(p.readAllStandardError());
            return false;
        }
        return true;
    }
    QByteArray file(const QString& name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool signedCert(const QString& name, const QString& cn, const QString& altNames)
    {
        QFile ext(dir.filePath(name + ".ext"));
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        ext.write(("subjectAltName=" + altNames + "\nbasicConstraints=CA:FALSE\n"
                   "extendedKeyUsage=serverAuth\n").toUtf8());
        ext.close();
        return run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                    name + ".key", "-out", name + ".csr", "-subj", "/CN=" + cn}) &&
               run({"x509", "-req", "-in", name + ".csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial",
                    "-days", "2", "-out", name + ".crt", "-extfile", name + ".ext"});
    }
    bool make()
    {
        if (!run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                  "ca.key", "-out", "ca.crt", "-days", "2", "-subj", "/CN=V85 test authority"}) ||
            !signedCert("server", "127.0.0.1", "IP:127.0.0.1") ||
            !signedCert("other", "valdra.example", "DNS:valdra.example"))
            return false;
        ca = QSslCertificate(file("ca.crt"));
        server = QSslCertificate(file("server.crt"));
        serverKey = QSslKey(file("server.key"), QSsl::Ec);
        otherHost = QSslCertificate(file("other.crt"));
        otherHostKey = QSslKey(file("other.key"), QSsl::Ec);
        return !ca.isNull() && !server.isNull() && !serverKey.isNull() && !otherHost.isNull();
    }
};

// An HTTPS server on 127.0.0.1 that answers every request with one canned answer.
// It runs on the test's thread: the client's wait loop serves it.
class TestHttpsServer : public QTcpServer {
public:
    QSslCertificate cert;
    QSslKey key;
    QByteArray answer;
    bool silent = false;  // accept and never answer
    QByteArray lastRequest;
    int requests = 0;

    void serve(int status, const QByteArray& body, const QByteArray& contentType = "text/plain",
               const QByteArray& extraHeaders = {})
    {
        answer = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + contentType +
                 "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders +
                 "Connection: close\r\n\r\n" + body;
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/SenasteV85.txt").arg(serverPort()); }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(cert);
        socket->setPrivateKey(key);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (silent || !buffer->contains("\r\n\r\n"))
                return;
            lastRequest = *buffer;
            ++requests;
            socket->write(answer);
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }
};

class VersionCheckServer : public ::testing::Test {
protected:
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
    void SetUp() override
    {
        server.cert = pki->server;
        server.key = pki->serverKey;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        qputenv("V85_VERSION_URL", server.url().toUtf8());
        InitGlobalData(d, 1);
        SetHttpProvider(&trusting);
    }
    void TearDown() override
    {
        SetHttpProvider(nullptr);
        qunsetenv("V85_VERSION_URL");
    }
    // Runs one check and returns whether the label was left visible.
    bool check()
    {
        bool label = true;
        CheckVersionNote(d, [&](bool v) { label = v; });
        return label;
    }

    static TestPki* pki;
    TestHttpsServer server;
    QtHttpProvider trusting{QList<QSslCertificate>{pki->ca}};
    SharedData d{1};
    ScriptedDialogs dialogs;
};
TestPki* VersionCheckServer::pki = nullptr;

}  // namespace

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
        const VersionNoteOutcome o = DecideVersionNote(c.fetched, QString::fromUtf8(c.note), c.countBefore, "2.4");
        EXPECT_EQ(o.showNote, c.shown) << c.note << " / " << c.countBefore;
        EXPECT_EQ(o.showLabel, c.label) << c.note;
        EXPECT_EQ(o.noticeCount, c.countAfter) << c.note;
    }
    // The text looked for follows the running version.
    EXPECT_EQ(VersionMentionPosition("Senaste: 3.0", "3.0"), 9);
    EXPECT_EQ(VersionMentionPosition("Senaste: 3.0", "2.4"), 0);
}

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
        InitGlobalData(d, 1);
        dialogs.messages.clear();
        server.serve(200, c.note);
        EXPECT_FALSE(check()) << c.note;
        EXPECT_EQ(d.VersionNoticeCount, 1);
        if (c.shown) {
            // Shown whole and unchanged, markup included.
            EXPECT_EQ(dialogs.messages, QStringList{TextFile::FromCp1252(c.note)}) << c.note;
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << c.note;
        }
    }
    EXPECT_TRUE(server.lastRequest.startsWith("GET /SenasteV85.txt HTTP/1.1\r\n"));
    EXPECT_TRUE(server.lastRequest.contains(
        "\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"));
}

TEST_F(VersionCheckServer, ANoteIsShownOnlyOnTheFirstSuccessfulFetchOfTheRun)
{
    server.serve(200, "Version 2.5 finns nu.");
    EXPECT_FALSE(check());
    EXPECT_FALSE(check());
    EXPECT_EQ(dialogs.messages, QStringList{"Version 2.5 finns nu."});
    EXPECT_EQ(d.VersionNoticeCount, 2);
    EXPECT_EQ(server.requests, 2);
}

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
    for (const Case& c : cases) {
        SetHttpProvider(&trusting);
        server.cert = pki->server;
        server.key = pki->serverKey;
        c.arrange();
        d.VersionNoticeCount = 0;
        EXPECT_TRUE(check()) << c.what;
        EXPECT_EQ(d.VersionNoticeCount, 0) << c.what;
        EXPECT_TRUE(dialogs.messages.isEmpty()) << c.what;
    }
}

TEST_F(VersionCheckServer, ASilentServerRunsIntoTheTimeLimit)
{
    server.silent = true;
    const HttpResult r = HttpGet(server.url(), 300);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}
