#pragma once
// Window tests get the program's windows created the way start-up creates them,
// once per case; every test process has its data folder in a temporary folder.

#include <QString>

#include "support/TestDataFolder.h"

class QWidget;

// Creates the windows when there are none (shared data reset with a fixed seed).
void EnsureWindows();
// Before each case (the test entry calls it): a case that finds windows left by
// the cases before it in the same process gets the state of a process of its
// own, whatever order the cases run in. The windows go (EnsureWindows makes
// them anew), and the model, the configuration and the data folder are as the
// process began. A case run alone under CTest finds no windows: nothing to do.
void ResetBetweenTests();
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
// The window activated as the window system does it (a click on its frame), and
// waited for; the test fails when it does not become the active one.
void Activate(QWidget* w);
// The window shown, as the user has it open before pressing its commands, and
// what its showing brings (the window system's activation) handled; returned.
QWidget* ShowWindow(QWidget* window);
template <typename Window>
Window* Open(Window* window)
{
    ShowWindow(window);
    return window;
}
// The main window's four condition switches cleared, as the program starts; the
// windows that mirror them read them when they open.
void SwitchConditionsOff();
