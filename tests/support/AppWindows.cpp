#include "support/AppWindows.h"

#include <QTemporaryDir>

#include "core/SharedData.h"
#include "mainwindow/Windows.h"
#include "support/ImmediateHttp.h"

namespace {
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
    // Window tests never reach the network.
    static ImmediateHttp offline;
    SetHttpProvider(&offline);
    qputenv("LOCALAPPDATA", Dir().path().toLocal8Bit());
    InitGlobalData(G, 1);
    CreateAllWindows();
}
