#pragma once
// The program's data folder and the start-list help switch kept in it.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "core/FileReader.h"
#include "core/TextFile.h"

namespace DataFolder {

// Every settings file of the folder (Startruta.txt, Webbplats.txt, ninst.pap,
// ninstV86.kup, inst1.mmo, inst.kmo). The longest, ninstV86.kup, has 22 lines:
// numbers and words of a few characters, and one free text, a font's family
// name; Webbplats.txt holds one web address. 64 KiB leaves each of 22 lines
// near 1,500 characters in UTF-16, more than any family name or address.
inline constexpr FileReader::Kind SettingsKind{"en inställningsfil", 64 << 10};

// The folder for a given LOCALAPPDATA value (empty when the variable is not set)
// and the user's data location used when it is not. Ends in the host's separator.
QString Compute(const QString& localAppData, const QString& userDataLocation);

// The folder for this machine: the environment and the user's data location.
QString ForThisMachine();

struct StartBoxResult {
    int showStartListAtStart = 1;
    QString error;  // empty when nothing failed
};

// Creates the folder and "Startruta.txt" as needed and reads the switch from it.
StartBoxResult SettleStartBox(const QString& folder);

// The settings file that names the maker's web site.
inline constexpr char WebSiteFile[] = "Webbplats.txt";

// The maker's web site as set in the folder's "Webbplats.txt": its first line,
// trimmed, with "https://" put before a bare host name. Empty when the file is
// missing, unreadable or its first line is blank.
QString ReadWebSite(const QString& folder);

// Writes settings files of the folder (lines, as TextFile writes them), all of
// them or none, making the folder again when it is gone; a file larger than
// the kind it is read back as is refused before any is written. Every settings
// file is written here, one alone as SettingsKind. Empty when they are in
// place, else the message naming the file and why; when missing rights are the
// cause it says to set them.
QString WriteSettings(const std::vector<TextFile::FileToWrite>& files);
QString WriteSettings(const QString& path, const QStringList& lines);

}  // namespace DataFolder
