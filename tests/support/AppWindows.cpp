#include "support/AppWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "core/TextFile.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "platform/Http.h"
#include "support/ImmediateHttp.h"

void WriteWebSiteSetting(const QString& address)
{
    const QString folder = DataFolder::ForThisMachine();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QLatin1String(DataFolder::WebSiteFile);
    if (address.isNull())
        ASSERT_TRUE(!QFile::exists(file) || QFile::remove(file));
    else
        ASSERT_TRUE(TextFile::Write(file, {address}));
}

namespace {
// Window tests never reach the network.
ImmediateHttp g_offline;
}  // namespace

void EnsureWindows()
{
    // Also again after a test has let the windows go as the end of the run does.
    if (!AllWindows().isEmpty())
        return;
    SetHttpProvider(&g_offline);
    // An installation with the maker's site set; tests of the setting change it.
    WriteWebSiteSetting(TestWebSite);
    InitGlobalData(G, 1);
    CreateAllWindows();
}

void ResetBetweenTests()
{
    // Taken before the first case runs: the configuration as the test entry set it.
    static const ProgramConfig atStart = Config;
    if (AllWindows().isEmpty())
        return;
    // Windows keep what a case did to them (rows filled from emptied tables,
    // sizes and scroll positions of a small screen); new ones have none of it.
    DestroyAllWindows();
    // What outlives the windows, back as the process began: the model's facts,
    // the configuration, an empty data folder, no site and no note address.
    const SystemModel defaults;
    for (const ConditionSwitch which :
         {ConditionSwitch::StartNr, ConditionSwitch::Points, ConditionSwitch::Payout, ConditionSwitch::Other})
        Model().setSwitch(which, defaults.switchOn(which));
    for (int i = 0; i < MainTextCount; ++i)
        Model().setText(static_cast<MainText>(i), defaults.text(static_cast<MainText>(i)));
    Model().setReservesToCheck(defaults.reservesToCheck());
    Model().setOwnFile(defaults.ownFile());
    // Last: the resets above are changes of the system.
    Model().setModified(defaults.modified());
    Config = atStart;
    if (Config.DataFolder.startsWith(TestLocalAppData())) {
        QDir(Config.DataFolder).removeRecursively();
        QDir().mkpath(Config.DataFolder);
    }
    qunsetenv("V85_VERSION_URL");
    SetMakerWebSiteAddress({});
}

void ResetSharedData()
{
    EnsureWindows();
    InitGlobalData(G, 1);
    Model().setModified(false);
}

DataFolderOverride::DataFolderOverride(const QString& folder) : before_(Config.DataFolder)
{
    Config.DataFolder = folder;
}

DataFolderOverride::~DataFolderOverride() { Config.DataFolder = before_; }

bool BecameActive(QWidget* w)
{
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

void Activate(QWidget* w)
{
    w->activateWindow();
    ASSERT_TRUE(BecameActive(w));
}

QWidget* ShowWindow(QWidget* window)
{
    if (!window->isVisible()) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
    }
    return window;
}

void SwitchConditionsOff()
{
    EnsureWindows();
    for (QCheckBox* box : {V75x->VlkstartnrJA, V75x->VlkvinstchJA, V75x->CBUtdelning, V75x->Vlkovrigt})
        box->setChecked(false);
}
