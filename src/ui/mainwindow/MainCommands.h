#pragma once
// What the main window's commands check before they open a window or start
// work, and how they reach the system file's save and load.

#include <QString>

#include <functional>

inline const char* const SaveBeforeClosingQuestion = "Ska systemet sparas innan programmet stängs?";
inline const char* const SaveBeforeLoadingQuestion = "Ska systemet sparas innan nytt system hämtas in?";

// Asks question (Ja / Nej / Avbryt) when the system is modified; Yes runs save.
// Returns whether the caller may go on: always after No, never after Avbryt,
// Esc or a closed box, after Yes only when the save really saved.
bool OfferToSaveFirst(const QString& question, const std::function<void()>& save);

// The system file's save (asks for a name, writes, clears the modified state)
// and load, installed by the module that reads and writes the file. Ja to a
// save question runs the same save, dialog and all: no save writes a file
// whose name the user was not shown.
struct SystemFileRoutines {
    std::function<void()> save;
    std::function<void()> load;
};
void SetSystemFileRoutines(const SystemFileRoutines& routines);
const SystemFileRoutines& InstalledSystemFileRoutines();
