#include "support/AppWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "core/TextFile.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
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

void EnsureWindows()
{
    // Also again after a test has let the windows go as the end of the run does.
    if (!AllWindows().isEmpty())
        return;
    // Window tests never reach the network.
    static ImmediateHttp offline;
    SetHttpProvider(&offline);
    // An installation with the maker's site set; tests of the setting change it.
    WriteWebSiteSetting(TestWebSite);
    InitGlobalData(G, 1);
    CreateAllWindows();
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

void SwitchConditionsOff()
{
    EnsureWindows();
    for (QCheckBox* box : {V75x->VlkstartnrJA, V75x->VlkvinstchJA, V75x->CBUtdelning, V75x->Vlkovrigt})
        box->setChecked(false);
}
