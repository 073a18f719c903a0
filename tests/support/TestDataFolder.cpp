#include "support/TestDataFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include "core/DataFolder.h"
#include "core/SharedData.h"

namespace {
QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}
}  // namespace

QString TestLocalAppData() { return Dir().path(); }

bool UseTemporaryDataFolder()
{
    if (!Dir().isValid())
        return false;
    qputenv("LOCALAPPDATA", Dir().path().toLocal8Bit());
    Config.DataFolder = DataFolder::ForThisMachine();
    return QDir().mkpath(Config.DataFolder);
}
