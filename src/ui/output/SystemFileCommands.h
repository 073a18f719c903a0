#pragma once
// "Spara system" and "Hämta system": the system file saved from and loaded into
// the running program, with the reset before a load and the repainting after it.

#include <QString>

#include "output/SystemFile.h"

// Asks for a name, offering the system's own file, and writes the system file;
// the system is no longer modified and the file becomes its own.
void SaveSystemFile();
// Asks for a file and reads it whole; only a file that reads whole resets the
// present system, replaces it, becomes its own file and repaints. Anything
// else changes nothing.
void LoadSystemFile();

// What the file carries of the main window, as it stands now.
SystemFileWindowState CurrentSystemFileWindowState();

// Clears marks, winner-count filter and group conditions before a load.
void ResetSystem();
// SystemHorseShare in the share labels of the main and smart-reduction windows.
void ShowHorseShareInReduceraF();
// The rule's letter on the main window and the reserves window's labels.
void ShowReserveSettings();

// The open dialog's last name, as the dialog keeps it between calls. The save
// dialog offers the system's own file instead: the last name saved may be
// another system's.
struct SystemFileDialogNames {
    QString open;
};
SystemFileDialogNames& SystemFileDialogs();
