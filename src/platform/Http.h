#pragma once
// One HTTP GET with a time limit: no redirects, certificate and host name
// verified, TLS 1.2 or later, and a cap on the size of the answer. The request
// runs while the program goes on; its result comes back to a callback.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <utility>

class QNetworkAccessManager;
class QObject;

struct HttpResult {
    bool ok = false;
    int status = 0;
    QByteArray body;
    QByteArray contentType;  // the answer's Content-Type header, as sent
    QString error;
};

class HttpProvider {
public:
    virtual ~HttpProvider() = default;
    // Starts one GET. `done` runs once, on the GUI thread, with the result: at
    // once or when the answer or the time limit comes; not at all when `context`
    // is gone by then.
    virtual void get(const QString& url, int timeoutMs, qint64 maxBytes, QObject* context,
                     std::function<void(const HttpResult&)> done) = 0;
};

class QtHttpProvider : public HttpProvider {
public:
    QtHttpProvider() = default;
    // Tests trust their own throw-away authority on top of the system's roots;
    // the program's client never gets one.
    explicit QtHttpProvider(QList<QSslCertificate> extraTrustedCas) : extraCas_(std::move(extraTrustedCas)) {}
    ~QtHttpProvider() override;
    void get(const QString& url, int timeoutMs, qint64 maxBytes, QObject* context,
             std::function<void(const HttpResult&)> done) override;

private:
    QList<QSslCertificate> extraCas_;
    QPointer<QNetworkAccessManager> manager_;
};

// Installs a provider (not owned); nullptr restores the real client.
void SetHttpProvider(HttpProvider* provider);
HttpProvider& Http();

constexpr int HttpTimeoutMs = 10000;
void HttpGet(const QString& url, QObject* context, std::function<void(const HttpResult&)> done,
             int timeoutMs = HttpTimeoutMs, qint64 maxBytes = 64 * 1024);

// The maker's web site, as the data folder's settings give it (empty when none).
void SetMakerWebSiteAddress(const QString& address);
// The whole address, e.g. "https://www.valdra.se"; empty when none is set.
QString MakerWebSiteAddress();
// The site as the windows name it: the address without its scheme and closing slash.
QString MakerWebSite();
// The version note: the environment variable V85_VERSION_URL when it is set, else
// "/SenasteV85.txt" on the maker's site; empty (no check) when neither is there.
QString VersionNoteUrl();
