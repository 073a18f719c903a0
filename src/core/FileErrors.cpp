#include "core/FileErrors.h"

#include <cerrno>

namespace FileErrors {

QString Reason(int error)
{
    switch (error) {
    case NotARegularFile:
        return QStringLiteral("Det är ingen vanlig fil.");
    case WriteProtected:
        return QStringLiteral("Den är skrivskyddad.");
    case BrokenLink:
        return QStringLiteral("Länken leder till en mapp som inte finns.");
    case OldFileUnreadable:
        return QStringLiteral("Den tidigare filen kunde inte läsas.");
    case ENOSPC:
        return QStringLiteral("Disken är full.");
    case EDQUOT:
        return QStringLiteral("Diskutrymmet som du får använda är slut.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Du har inte behörighet att skriva där.");
    case EROFS:
        return QStringLiteral("Disken är skrivskyddad.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Mappen finns inte.");
    case EISDIR:
        return QStringLiteral("Det finns en mapp med det namnet.");
    case ENAMETOOLONG:
        return QStringLiteral("Namnet är för långt.");
    case ELOOP:
        return QStringLiteral("Länkarna går i ring eller är för många i rad.");
    case EIO:
        return QStringLiteral("Det blev ett fel på disken.");
    case EFBIG:
        return QStringLiteral("Filen blir för stor.");
    default:
        // The system's own text would be in English.
        return QStringLiteral("Felkod %1.").arg(error);
    }
}

}  // namespace FileErrors
