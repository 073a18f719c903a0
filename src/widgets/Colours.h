#pragma once
// The colours every window shares: the group colours A-D, the looks of allowed,
// forbidden and unusable cells, the cream of the main and start-list windows,
// and the light palette of every window of the program.

#include <QColor>
#include <QPalette>

class QWidget;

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
// The face of buttons and of windows without a colour of their own.
inline const QColor ButtonFace(0xF0, 0xF0, 0xF0);
// Disabled texts.
inline const QColor GrayText(0x6D, 0x6D, 0x6D);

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

// The layout's light colours in every role and group, on the window's own
// background: black texts, white fields, grey buttons.
QPalette WindowPalette(const QColor& background);

}  // namespace Colours

// Gives one of the program's windows the light palette on its background. Its
// controls take every colour from it, so a desktop theme's palette (a dark one:
// light texts, dark fields) reaches none of them; Qt's own dialogs are windows
// of their own and keep following the theme.
void SetWindowBackground(QWidget* window, const QColor& background);

using Colours::LightCream;
