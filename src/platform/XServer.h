#pragma once
// The X server the program's windows are on, where it runs on one: what Qt
// does not say of it (the monitors laid out by hand, how a window manager is
// asked to activate a window, what the user presses) is asked of it directly.

#include <xcb/xcb.h>

#include <memory>

class QSocketNotifier;

// Qt's connection to the X server; nullptr on another window system.
xcb_connection_t* XConnection();
// The root of the default screen of the display Qt opened (its `-display`,
// else DISPLAY), which Qt's windows go on: a display may have more than one.
const xcb_screen_t* DefaultRoot(xcb_connection_t* c);
// Asks the window manager to activate the window (_NET_ACTIVE_WINDOW, bearing
// no time: the current one), as an application (source 1) or a pager (2) does.
void AskToActivate(xcb_connection_t* c, xcb_window_t window, uint32_t source);

// The keys and mouse buttons the user presses anywhere on the display from the
// moment this is made, whichever window or window manager takes them: a click
// on a title bar or Alt+Tab reaches the window manager alone, and the window
// manager's answer (another window activated) reaches the program before the
// press Qt may get. Read on a connection of its own to the display Qt opened:
// XInput's raw events, taken in as they come while the event loop runs. The
// connection is closed at the first press (nothing after it changes the
// answer) and as this goes, so no press of the user waits unread.
class UserPresses {
public:
    UserPresses();
    ~UserPresses();
    UserPresses(const UserPresses&) = delete;
    UserPresses& operator=(const UserPresses&) = delete;

    // False when the X server cannot tell (no XInput 2).
    bool watching() const { return watching_; }
    // Whether the user has pressed a key or button since this was made, up to
    // all the X server has done by now: a window activated for a press is
    // activated after it. True as well once the X server can no longer tell.
    bool any();

private:
    // Takes in the events the connection holds; closes it at a press.
    void takeIn();
    void close();

    xcb_connection_t* connection_ = nullptr;
    std::unique_ptr<QSocketNotifier> arriving_;
    uint8_t opcode_ = 0;
    bool watching_ = false;
    bool pressed_ = false;
};
