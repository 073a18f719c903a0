#pragma once
// "Spara system" and "Hämta system": the system file saved from and loaded into
// the running program, with the reset before a load and the repainting after it.

#include <QString>

#include "output/SystemFile.h"

// Asks for a name and writes the system file; the system is no longer modified.
void SaveSystemFile();
// Writes the system onto its own file without a question; a system that has
// none yet asks for a name as SaveSystemFile does.
void SaveSystemFileInPlace();
// The file the present system was loaded from or last saved to; empty while
// it has none.
QString& OwnSystemFile();
// Asks for a file and reads it whole; only a file that reads whole resets the
// present system, replaces it and repaints. Anything else changes nothing.
void LoadSystemFile();

// What the file carries of the main window, as it stands now.
SystemFileWindowState CurrentSystemFileWindowState();

// Clears marks, winner-count filter and group conditions before a load.
void ResetSystem();
// SystemHorseShare in the share labels of the main and smart-reduction windows.
void ShowHorseShareInReduceraF();
// The rule's letter on the main window and the reserves window's labels.
void ShowReserveSettings();

// The dialogs' last names, as the dialogs keep them between calls.
struct SystemFileDialogNames {
    QString save;
    QString open;
};
SystemFileDialogNames& SystemFileDialogs();
