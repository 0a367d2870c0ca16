// Whether the window and the display that SDL opened are still there. SDL 1.2 reports neither
// a window destroyed from outside (it drops the X event) nor a lost connection (Xlib ends the
// program from its I/O error handler), so the frame loop asks here.
#pragma once

#include <string>

// False once a window SDL opened for the screen has been destroyed from outside (a window
// manager's or a tool's destroy request). True while there is no X11 window to watch. X is
// asked at most once a second, and at once after it reported a failed request about one of
// the windows, or when bAskNow is set.
bool isWindowThere(bool bAskNow = false);
// How often X has been asked so far (each time about every window of the screen).
int countWindowChecks();

// Called once, from Xlib's I/O error handler, when the connection to the display is lost;
// the program ends right after it, as Xlib requires. Installed after every video mode set;
// null for none.
void setDisplayLostHandler(void (*handler)());
void watchDisplay();
// The socket of SDL's connection to the X display, -1 when there is none: a thread that may not
// use Xlib can still see the display go (the server closes it).
int getDisplayConnection();

// Once the window is gone the program ends, and SDL's own teardown destroys the window again:
// from then on X errors no longer end the program.
void ignoreErrorsOfLostWindows();

// What another X client holds of the display's keyboard and pointer ("the keyboard and
// pointer", "the pointer", "the keyboard"), as another program playing full screen or a screen
// locker does; empty when both are free or there is no display to ask. SDL's full-screen
// set-up waits without end for a pointer it cannot grab. Both are taken for a moment to tell.
std::string findHeldInput();
