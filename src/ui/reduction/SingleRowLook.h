#pragma once
// The single-row window's colours.

#include <QColor>

// The window's background, $00AAAA00.
QColor SingleRowWindowColour();

// The colour of a chance edit or percent label: the window's colour for a horse
// in no group, white for a marked horse at 0, else the group's colour.
QColor ChanceEditColour(int group, int value);
