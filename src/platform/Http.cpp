#include "platform/Http.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {
HttpProvider* g_provider = nullptr;

HttpResult ResultOf(QNetworkReply* reply, bool tooLarge, qint64 maxBytes)
{
    HttpResult result;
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
    return result;
}
}  // namespace

QtHttpProvider::~QtHttpProvider() { delete manager_.data(); }

void QtHttpProvider::get(const QString& url, int timeoutMs, qint64 maxBytes, QObject* context,
                         std::function<void(const HttpResult&)> done)
{
    const QPointer<QObject> guard(context);
    auto finish = [guard, hasContext = context != nullptr, done = std::move(done)](const HttpResult& r) {
        if (!hasContext || guard)
            done(r);
    };
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || (u.scheme() != "https" && u.scheme() != "http")) {
        HttpResult r;
        r.error = QStringLiteral("invalid address");
        finish(r);
        return;
    }
    if (!manager_) {
        // Owned by the application, so it never outlives the event loop's objects.
        manager_ = new QNetworkAccessManager(QCoreApplication::instance());
        manager_->setProxy(QNetworkProxy::NoProxy);
        // A request still under way when the program ends is dropped while the
        // application exists: the client's network thread closes its sockets
        // and waits for them then, not after the application has gone.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         QCoreApplication::instance(), [manager = manager_] { delete manager.data(); });
    }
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
    QNetworkReply* reply = manager_->get(request);
    // The whole request, not only each pause in it, ends at the time limit.
    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    limit->start(timeoutMs);
    auto tooLarge = std::make_shared<bool>(false);
    const auto progress = [reply, tooLarge, maxBytes](qint64 received, qint64) {
        if (received > maxBytes && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, progress);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, tooLarge, maxBytes, finish] {
        const HttpResult r = ResultOf(reply, *tooLarge, maxBytes);
        reply->deleteLater();
        finish(r);
    });
}

void SetHttpProvider(HttpProvider* provider) { g_provider = provider; }

HttpProvider& Http()
{
    static QtHttpProvider real;
    return g_provider ? *g_provider : real;
}

void HttpGet(const QString& url, QObject* context, std::function<void(const HttpResult&)> done, int timeoutMs,
             qint64 maxBytes)
{
    Http().get(url, timeoutMs, maxBytes, context, std::move(done));
}

namespace {
QString g_site;
}

void SetMakerWebSiteAddress(const QString& address) { g_site = address; }

QString MakerWebSiteAddress() { return g_site; }

QString MakerWebSite()
{
    QString name = g_site;
    const qsizetype scheme = name.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        name.remove(0, scheme + 3);
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name;
}

QString VersionNoteUrl()
{
    if (qEnvironmentVariableIsSet("V85_VERSION_URL"))
        return qEnvironmentVariable("V85_VERSION_URL");
    if (g_site.isEmpty())
        return {};
    // The note lies at the root of the maker's site, whatever page the setting names.
    QUrl u(g_site, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return g_site;  // the request refuses it, and the main window says so
    u.setPath(QStringLiteral("/SenasteV85.txt"));
    u.setQuery(QString());
    u.setFragment(QString());
    u.setUserInfo(QString());
    return u.toString();
}
