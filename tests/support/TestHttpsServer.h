#pragma once
// A throw-away certificate authority and an HTTPS server on 127.0.0.1 for the
// version-note tests. The server runs on the test's thread: the client's event
// loop serves it.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <functional>

// Keys and certificates made fresh for the test run: a throw-away authority,
// a server certificate for 127.0.0.1 signed by it and one for another host.
struct TestPki {
    QTemporaryDir dir;
    QSslCertificate ca, server, otherHost;
    QSslKey serverKey, otherHostKey;
    QString error;

    bool make();

private:
    bool run(const QStringList& args);
    QByteArray file(const QString& name);
    bool signedCert(const QString& name, const QString& cn, const QString& altNames);
};

// Answers every request with one canned answer; a silent server accepts and
// holds the requests until release().
class TestHttpsServer : public QTcpServer {
public:
    QSslCertificate cert;
    QSslKey key;
    QByteArray answer;
    bool silent = false;
    QByteArray lastRequest;
    int requests = 0;
    // The value of a header of the last request; a name matches in any case, as
    // in HTTP (Qt 6.8 sends the names in lower case, others as they were set).
    QByteArray lastRequestHeader(const QByteArray& name) const;

    void serve(int status, const QByteArray& body, const QByteArray& contentType = "text/plain",
               const QByteArray& extraHeaders = {});
    QString url() const;
    // Requests received and not yet answered.
    int waiting() const;
    // Answers every request held so far with the canned answer.
    void release();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void answerOn(QSslSocket* socket, const QByteArray& request);
    QList<QPair<QPointer<QSslSocket>, QByteArray>> held_;
};

// Runs the event loop until `done` holds or the limit passes; false on the limit.
// Nothing sleeps: the loop wakes for every event and checks after each.
bool RunEventsUntil(const std::function<bool()>& done, int limitMs = 20000);
