#include "platform/Http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace {
HttpProvider* g_provider = nullptr;
}

HttpResult QtHttpProvider::get(const QString& url, int timeoutMs, qint64 maxBytes)
{
    HttpResult result;
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || (u.scheme() != "https" && u.scheme() != "http")) {
        result.error = QStringLiteral("invalid address");
        return result;
    }
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(u);
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    if (u.scheme() == "https") {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setProtocol(QSsl::TlsV1_2OrLater);
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!extraCas_.isEmpty())
            ssl.addCaCertificates(extraCas_);
        request.setSslConfiguration(ssl);
    }
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool tooLarge = false;
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64) {
        if (received > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->rawHeader("Content-Type");
    if (tooLarge) {
        result.error = QStringLiteral("answer too large");
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (result.status != 200) {
        result.error = QStringLiteral("HTTP status %1").arg(result.status);
    } else {
        result.body = reply->readAll();
        if (result.body.size() > maxBytes) {
            result.error = QStringLiteral("answer too large");
            result.body.clear();
        } else {
            result.ok = true;
        }
    }
    delete reply;
    return result;
}

void SetHttpProvider(HttpProvider* provider) { g_provider = provider; }

HttpProvider& Http()
{
    static QtHttpProvider real;
    return g_provider ? *g_provider : real;
}

HttpResult HttpGet(const QString& url, int timeoutMs, qint64 maxBytes)
{
    return Http().get(url, timeoutMs, maxBytes);
}

QString VersionNoteUrl()
{
    if (qEnvironmentVariableIsSet("V85_VERSION_URL"))
        return qEnvironmentVariable("V85_VERSION_URL");
    return QStringLiteral("https://valdra.example/SenasteV85.txt");
}

QString MakerWebSite() { return QStringLiteral("www.valdra.example"); }
