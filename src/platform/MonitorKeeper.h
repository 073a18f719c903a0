#pragma once
// The monitor keeper: what the program does with its shown windows when the
// monitors or the work area change (a monitor unplugged, plugged in, switched
// off, laid out anew, the X screen made smaller, a panel added or resized).
// Where a window opens and how it fits its screen is Screen.h's; where the X
// server has each window is FramesOnX.h's. The rule is below; the code that
// keeps it, its timings and why each is there are in MonitorKeeper.cpp.
//
// The rule, once a change has settled:
//  - a window that stood mostly on a monitor that went away in the change
//    remembers that monitor by its name, and where on it it stood; when a
//    monitor of that name is there again (before the change settles, at once,
//    one by one with others, or hours later), the window goes back there,
//    kept within its work area, unless it has moved since the program and the
//    window manager left it after the change;
//  - a window of which a part lies on no monitor (measured against all of them
//    together, less their panels) is moved the shortest way onto the monitor
//    that holds most of it, else onto its owner's, else the primary, and fits
//    that monitor;
//  - every other window stays where it is, whoever put it there: one across
//    two monitors too;
//  - a window the user drags while the change settles, or holds as it
//    settles, is left where the user lets it go, and forgets its way back.
// A notice that changes neither the monitors nor the work area changes
// nothing. Where the window manager puts a window the keeper moved back where
// it was, the keeper tries again (the next monitor, or the same way back) while
// the change settles, three acts in all. Once the change is done the keeper
// moves no window on its own. A window the user minimises keeps its way back
// and stays minimised where it is (a move would bring it back): the rule takes
// it as the user brings it back. One the program hides is placed afresh when
// it shows again.

// Starts keeping the windows for the whole run: hears of the X server's
// notices of the monitors, the work area and the windows' frames, or, with no
// X server, of Qt's screens and windows.
void KeepWindowsOnMonitors();

// A change of the monitors or the work area has begun, or goes on: the keeper
// takes it as a notice of the X server's (tests and stand-ins call it so).
void MonitorsChanging();
// Whether a change is at hand: from its first notice until the keeper has
// acted on it and the window manager has answered.
bool MonitorsSettling();
