#include "support/AppWindows.h"

#include <QCheckBox>
#include <QTemporaryDir>

#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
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

void SwitchConditionsOff()
{
    EnsureWindows();
    for (QCheckBox* box : {V75x->VlkstartnrJA, V75x->VlkvinstchJA, V75x->CBUtdelning, V75x->Vlkovrigt})
        box->setChecked(false);
}
