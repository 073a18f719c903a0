#pragma once
// A stand-in for the HTTP client that answers every request at once, with the
// answer the test gives (an "offline" failure when it gives none).

#include <functional>

#include "platform/Http.h"

class ImmediateHttp : public HttpProvider {
public:
    ImmediateHttp() = default;
    explicit ImmediateHttp(std::function<HttpResult()> answer) : answer_(std::move(answer)) {}
    // A site that answers every request with `body`.
    explicit ImmediateHttp(const QByteArray& body)
        : answer_([body] {
              HttpResult r;
              r.ok = true;
              r.status = 200;
              r.body = body;
              return r;
          })
    {
    }

    void get(const QString&, int, qint64, QObject*, std::function<void(const HttpResult&)> done) override
    {
        ++requests;
        if (answer_) {
            done(answer_());
            return;
        }
        HttpResult offline;
        offline.error = QStringLiteral("offline");
        done(offline);
    }

    int requests = 0;

private:
    std::function<HttpResult()> answer_;
};
