#include "support/AppWindows.h"

#include <QTemporaryDir>

#include "core/SharedData.h"
#include "mainwindow/Windows.h"
#include "platform/Http.h"

namespace {
// Window tests never reach the network.
class OfflineHttp : public HttpProvider {
public:
    HttpResult get(const QString&, int, qint64) override
    {
        HttpResult r;
        r.error = QStringLiteral("offline");
        return r;
    }
};

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}
}  // namespace

QString TestLocalAppData() { return Dir().path(); }

void EnsureWindows()
{
    static bool created = false;
    if (created)
        return;
    created = true;
    static OfflineHttp offline;
    SetHttpProvider(&offline);
    qputenv("LOCALAPPDATA", Dir().path().toLocal8Bit());
    InitGlobalData(G, 1);
    CreateAllWindows();
}
