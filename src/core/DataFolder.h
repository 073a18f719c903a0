#pragma once
// The program's data folder and the start-list help switch kept in it.

#include <QString>

namespace DataFolder {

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

}  // namespace DataFolder
