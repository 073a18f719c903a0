#pragma once
// Window tests share one set of the program's windows per test binary, created
// the way start-up creates them; every test process has its data folder in a
// temporary folder.

#include <QString>

#include "support/TestDataFolder.h"

class QWidget;

// Creates the windows when there are none (shared data reset with a fixed seed).
void EnsureWindows();
// The windows created and the shared data back at its defaults with a fixed
// seed; the configuration, the data folder with it, stays.
void ResetSharedData();
// The maker's site that the windows are created with.
inline const QString TestWebSite = QStringLiteral("https://www.valdra.example");
// Writes "Webbplats.txt" of the test data folder with the address as its line;
// a null address removes the file. The main window reads it when shown.
void WriteWebSiteSetting(const QString& address);

// Points the data folder elsewhere for the object's life; a test may move it on
// meanwhile. The folder before comes back at the end.
class DataFolderOverride {
public:
    explicit DataFolderOverride(const QString& folder);
    ~DataFolderOverride();
    DataFolderOverride(const DataFolderOverride&) = delete;
    DataFolderOverride& operator=(const DataFolderOverride&) = delete;

private:
    QString before_;
};
// Whether the window becomes the active one; activation arrives from the window
// system some time after the request.
bool BecameActive(QWidget* w);
// The main window's four condition switches cleared, as the program starts; the
// windows that mirror them read them when they open.
void SwitchConditionsOff();
