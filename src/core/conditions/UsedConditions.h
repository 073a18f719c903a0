#pragma once
// The number of group conditions in use, as the main window shows it.

#include <QString>

// Recounts the conditions in use and shows the number when it changed.
void CountUsedConditions();

// "Villkor, " + n + " st".
QString UsedConditionsText(int n);
