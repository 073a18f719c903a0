#include "core/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "core/FileErrors.h"
#include "core/TextFile.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace DataFolder {

QString Compute(const QString& localAppData, const QString& userDataLocation)
{
    // Without LOCALAPPDATA the folder goes below the user's data location rather
    // than to the root of a drive.
    QString base = localAppData.isEmpty() ? userDataLocation : localAppData;
    base = QDir::toNativeSeparators(base);
    const QString sep = QDir::separator();
    if (!base.endsWith(sep))
        base += sep;
    return base + "Valdra" + sep + "V85" + sep;
}

QString ForThisMachine()
{
    QString local;
    if (qEnvironmentVariableIsSet("LOCALAPPDATA"))
        local = qEnvironmentVariable("LOCALAPPDATA");
    return Compute(local, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

namespace {

// Makes folder with every missing folder above it: empty, or why it could not, in words.
QString MakeFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(QDir(folder).absolutePath()));
    for (qsizetype end = 1; end <= path.size(); ++end) {
        if (end < path.size() && path[end] != '/')
            continue;
        const QByteArray part = path.left(end);
        struct stat st {};
        if (::stat(part.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return QStringLiteral("I stället för mappen %1 finns en fil.")
                    .arg(QDir::toNativeSeparators(QFile::decodeName(part)));
            continue;
        }
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
            return FileErrors::Reason(errno);
    }
    return {};
}

}  // namespace

StartBoxResult SettleStartBox(const QString& folder)
{
    StartBoxResult result;
    const QString file = folder + "Startruta.txt";
    if (QFileInfo(folder).isDir()) {
        if (QFileInfo::exists(file)) {
            QStringList lines;
            // An empty or unreadable file leaves the switch on without a message.
            if (TextFile::Read(file, SettingsKind, lines) && !lines.isEmpty())
                result.showStartListAtStart = lines.first() == QLatin1String("Visa ej ruta.") ? 0 : 1;
            return result;
        }
    } else if (const QString why = MakeFolder(folder); !why.isEmpty()) {
        result.error = QStringLiteral("Kunde inte skapa mappen %1. %2")
                           .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)), why);
        return result;
    }
    result.error = WriteSettings(file, {QStringLiteral("Visa ruta.")});
    return result;
}

QString ReadWebSite(const QString& folder)
{
    QStringList lines;
    if (!TextFile::Read(folder + QLatin1String(WebSiteFile), SettingsKind, lines) || lines.isEmpty())
        return {};
    const QString address = lines.first().trimmed();
    if (address.isEmpty() || address.contains(QLatin1String("://")))
        return address;
    return QStringLiteral("https://") + address;
}

QString WriteSettings(const std::vector<TextFile::FileToWrite>& files)
{
    // The program made its folder at start-up; one taken away since is made again.
    for (const auto& file : files)
        if (const QFileInfo folder(QFileInfo(file.path).absolutePath()); !folder.exists() && !folder.isSymLink())
            QDir().mkpath(folder.filePath());
    QString failure;
    int error = 0;
    if (TextFile::WriteTogether(files, &failure, &error))
        return {};
    // The program's data folder is where the user should be allowed to write.
    if (error == EACCES || error == EPERM)
        failure += QStringLiteral(" Ställ in admin.rättigheter först.");
    return failure;
}

QString WriteSettings(const QString& path, const QStringList& lines) { return WriteSettings({{path, lines, SettingsKind}}); }

}  // namespace DataFolder
