#pragma once
// The X server the program's windows are on, where it runs on one: what Qt
// does not say of it (the monitors laid out by hand, how a window manager is
// asked to activate a window) is asked of it directly.

#include <xcb/xcb.h>

// Qt's connection to the X server; nullptr on another window system.
xcb_connection_t* XConnection();
// The root of the display's default screen, which Qt's windows go on (DISPLAY
// names it): a display may have more than one.
const xcb_screen_t* DefaultRoot(xcb_connection_t* c);
