#pragma once
// The colours every window shares: the group colours A-D, the looks of allowed,
// forbidden and unusable cells, and the cream of the main and start-list windows.

#include <QColor>

namespace Colours {

inline const QColor Fuchsia(255, 0, 255);
inline const QColor Yellow(255, 255, 0);
inline const QColor Aqua(0, 255, 255);
inline const QColor Silver(192, 192, 192);
inline const QColor White(255, 255, 255);
inline const QColor Black(0, 0, 0);
inline const QColor Lime(0, 255, 0);
inline const QColor Red(255, 0, 0);
inline const QColor Maroon(128, 0, 0);
inline const QColor Green(0, 128, 0);
inline const QColor Blue(0, 0, 255);
inline const QColor Navy(0, 0, 128);
// Background of the main window and the start-list window.
inline const QColor LightCream(0xFF, 0xFF, 0xE8);

// Group 1..4 (A..D) in its colour; no group is white.
inline QColor Group(int group)
{
    switch (group) {
    case 1: return Fuchsia;
    case 2: return Yellow;
    case 3: return Aqua;
    case 4: return Silver;
    default: return White;
    }
}

}  // namespace Colours

using Colours::LightCream;
