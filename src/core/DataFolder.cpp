#include "core/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "core/FileWriter.h"
#include "core/TextFile.h"

#include <cerrno>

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

StartBoxResult SettleStartBox(const QString& folder)
{
    StartBoxResult result;
    const QString file = folder + "Startruta.txt";
    if (QFileInfo(folder).isDir()) {
        if (QFileInfo::exists(file)) {
            QStringList lines;
            // An empty or unreadable file leaves the switch on without a message.
            if (TextFile::Read(file, lines) && !lines.isEmpty())
                result.showStartListAtStart = lines.first() == QLatin1String("Visa ej ruta.") ? 0 : 1;
            return result;
        }
    } else if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("Kunde inte skapa mappen ") + folder;
        return result;
    }
    QString err;
    if (!TextFile::Write(file, {QStringLiteral("Visa ruta.")}, &err))
        result.error = err;
    return result;
}

QString ReadWebSite(const QString& folder)
{
    QStringList lines;
    if (!TextFile::Read(folder + QLatin1String(WebSiteFile), lines) || lines.isEmpty())
        return {};
    const QString address = lines.first().trimmed();
    if (address.isEmpty() || address.contains(QLatin1String("://")))
        return address;
    return QStringLiteral("https://") + address;
}

QString WriteSettings(const QString& path, const QStringList& lines)
{
    int error = 0;
    QString failure = FileWriter::WriteFileAtomically(path, TextFile::JoinLines(lines), &error);
    // The program's data folder is where the user should be allowed to write.
    if (error == EACCES || error == EPERM)
        failure += QStringLiteral(" Ställ in admin.rättigheter först.");
    return failure;
}

}  // namespace DataFolder
