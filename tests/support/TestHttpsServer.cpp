#include "support/TestHttpsServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <memory>

bool TestPki::run(const QStringList& args)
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

QByteArray TestPki::file(const QString& name)
{
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TestPki::signedCert(const QString& name, const QString& cn, const QString& altNames)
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

bool TestPki::make()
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

void TestHttpsServer::serve(int status, const QByteArray& body, const QByteArray& contentType,
                            const QByteArray& extraHeaders)
{
    answer = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + contentType +
             "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders +
             "Connection: close\r\n\r\n" + body;
}

QString TestHttpsServer::url() const
{
    return QStringLiteral("https://127.0.0.1:%1/SenasteV85.txt").arg(serverPort());
}

int TestHttpsServer::waiting() const
{
    int n = 0;
    for (const auto& held : held_)
        n += held.first ? 1 : 0;
    return n;
}

void TestHttpsServer::release()
{
    const auto held = held_;
    held_.clear();
    for (const auto& [socket, request] : held)
        if (socket)
            answerOn(socket, request);
}

QByteArray TestHttpsServer::lastRequestHeader(const QByteArray& name) const
{
    for (const QByteArray& line : lastRequest.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

void TestHttpsServer::answerOn(QSslSocket* socket, const QByteArray& request)
{
    lastRequest = request;
    ++requests;
    socket->write(answer);
    socket->disconnectFromHost();
}

void TestHttpsServer::incomingConnection(qintptr descriptor)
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
        if (!buffer->contains("\r\n\r\n"))
            return;
        if (silent)
            held_.append({socket, *buffer});
        else
            answerOn(socket, *buffer);
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->startServerEncryption();
}

bool RunEventsUntil(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    // The loop comes round every millisecond at the least to look.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > limitMs)
            loop.quit();
    });
    if (!done()) {
        check.start(1);
        loop.exec();
    }
    return done();
}
