#pragma once
// Window tests share one set of the program's windows per test binary, created
// the way start-up creates them, with the data folder in a temporary folder.

#include <QString>

// Creates the windows on first use (shared data reset with a fixed seed).
void EnsureWindows();
// The temporary folder that stands in for LOCALAPPDATA.
QString TestLocalAppData();
// The maker's site that the windows are created with.
inline const QString TestWebSite = QStringLiteral("https://www.valdra.example");
// Writes "Webbplats.txt" of the test data folder with the address as its line;
// a null address removes the file. The main window reads it when shown.
void WriteWebSiteSetting(const QString& address);
// The main window's four condition switches cleared, as the program starts; the
// windows that mirror them read them when they open.
void SwitchConditionsOff();
