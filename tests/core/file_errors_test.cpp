/*
 * Checks that FileErrors::Reason gives a fixed Swedish sentence for each error it can meet. That
 * covers both FileErrors' own constants and the system's errno values, with several errno values
 * sharing one sentence. Any number without its own sentence falls back to one that quotes the
 * number.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "core/FileErrors.h"

// Every error that a read or a save can meet is said in Swedish words; a
// number without words of its own still says that the system stopped it.
TEST(FileErrors, EveryErrorIsSaidInWords)
{
    // Each row pairs an error number with the exact sentence expected for it.
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {FileErrors::NotARegularFile, "Det är ingen vanlig fil."},
        {FileErrors::WriteProtected, "Den är skrivskyddad."},
        {FileErrors::BrokenLink, "Länken leder till en mapp som inte finns."},
        {FileErrors::OldFileUnreadable, "Den tidigare filen kunde inte läsas."},
        {FileErrors::NameTakenMeanwhile, "Något annat har fått det namnet sedan du valde det."},
        {FileErrors::TooLarge, "Den är större än en sådan fil kan vara."},
        {FileErrors::NotYoursToChange, "Du har inte behörighet att ändra filen."},
        {ENOSPC, "Disken är full."},
        {EDQUOT, "Diskutrymmet som du får använda är slut."},
        {EACCES, "Du har inte behörighet att skriva där."},
        {EPERM, "Du har inte behörighet att skriva där."},
        {EROFS, "Disken är skrivskyddad."},
        {ENOENT, "Mappen finns inte."},
        {ENOTDIR, "Mappen finns inte."},
        {EISDIR, "Det finns en mapp med det namnet."},
        {ENAMETOOLONG, "Namnet är för långt."},
        {ELOOP, "Länkarna går i ring eller är för många i rad."},
        {EIO, "Det blev ett fel på disken."},
        {EFBIG, "Filen blir för stor."},
        {EOVERFLOW, "Filen är för stor."},
        {EXDEV, "Filen kan inte flyttas till en annan disk."},
        {EBUSY, "Filen eller mappen används av systemet."},
        {ETXTBSY, "Filen är ett program som körs just nu."},
        {EAGAIN, "Filen är låst av ett annat program."},
        {EEXIST, "Det finns redan något med det namnet."},
        {ENOTEMPTY, "Det finns redan något med det namnet."},
        {EMLINK, "Mappen rymmer inte fler filer."},
        {EMFILE, "För många filer är öppna."},
        {ENFILE, "För många filer är öppna."},
        {ENOMEM, "Minnet räcker inte."},
        {EINVAL, "Filsystemet klarar inte det."},
        {EOPNOTSUPP, "Filsystemet klarar inte det."},
        {ENODEV, "Enheten finns inte."},
        {ENXIO, "Enheten finns inte."},
        {ESTALE, "Filen finns inte längre på nätverksdisken."},
        {ETIMEDOUT, "Disken svarar inte."},
        // Numbers without words of their own: the system's (a pipe closed) and an unknown one.
        {EPIPE, "Systemet avbröt med felkod 32."},
        {1000, "Systemet avbröt med felkod 1000."},
    };
    // Comparing as std::string lets a failure print both sentences readably, tagged with the error
    // number.
    for (const auto& c : cases)
        EXPECT_EQ(FileErrors::Reason(c.error).toStdString(), c.reason) << "error " << c.error;
}
