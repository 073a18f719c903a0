#pragma once
// Every test process has its data folder in a temporary folder.

#include <QString>

// The temporary folder that stands in for LOCALAPPDATA.
QString TestLocalAppData();
// Points LOCALAPPDATA and the configuration's data folder below it, as start-up
// does, and creates the folder. False when the temporary folder is missing.
bool UseTemporaryDataFolder();
