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
    case NameTakenMeanwhile:
        return QStringLiteral("Något annat har fått det namnet sedan du valde det.");
    case TooLarge:
        return QStringLiteral("Den är större än en sådan fil kan vara.");
    case NotYoursToChange:
        return QStringLiteral("Du har inte behörighet att ändra filen.");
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
    case EOVERFLOW:
        return QStringLiteral("Filen är för stor.");
    case EXDEV:
        return QStringLiteral("Filen kan inte flyttas till en annan disk.");
    case EBUSY:
        return QStringLiteral("Filen eller mappen används av systemet.");
    case ETXTBSY:
        return QStringLiteral("Filen är ett program som körs just nu.");
    case EAGAIN:
        return QStringLiteral("Filen är låst av ett annat program.");
    case EEXIST:
    case ENOTEMPTY:
        return QStringLiteral("Det finns redan något med det namnet.");
    case EMLINK:
        return QStringLiteral("Mappen rymmer inte fler filer.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("För många filer är öppna.");
    case ENOMEM:
        return QStringLiteral("Minnet räcker inte.");
    case EINVAL:
    case EOPNOTSUPP:
        return QStringLiteral("Filsystemet klarar inte det.");
    case ENODEV:
    case ENXIO:
        return QStringLiteral("Enheten finns inte.");
    case ESTALE:
        return QStringLiteral("Filen finns inte längre på nätverksdisken.");
    case ETIMEDOUT:
        return QStringLiteral("Disken svarar inte.");
    default:
        // The system's own text would be in English.
        return QStringLiteral("Systemet avbröt med felkod %1.").arg(error);
    }
}

}  // namespace FileErrors
