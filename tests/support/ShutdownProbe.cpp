// Ends the way the program ends, with a request to a silent server still under
// way, and prints every message Qt logs until the application is gone; the
// shutdown test runs it. Exit code 0 when the request was under way at the end.
#include <QCoreApplication>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

#include "platform/Http.h"

namespace {
QStringList g_messages;

void Record(QtMsgType, const QMessageLogContext&, const QString& message) { g_messages << message; }
}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(Record);
    bool underWay = false;
    {
        QCoreApplication app(argc, argv);
        // Accepts, reads the start of the client's TLS greeting and never answers.
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost))
            return 2;
        QObject::connect(&server, &QTcpServer::newConnection, &app, [&] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, &app, [&] {
                underWay = true;
                QCoreApplication::quit();
            });
        });
        HttpGet(QStringLiteral("https://127.0.0.1:%1/SenasteV85.txt").arg(server.serverPort()), nullptr,
                [](const HttpResult&) {});
        QTimer::singleShot(20000, &app, &QCoreApplication::quit);
        app.exec();
    }
    for (const QString& m : g_messages)
        std::printf("%s\n", qPrintable(m));
    return underWay ? 0 : 3;
}
