// What is done to a running qor's window from another X connection, as a tool or the window
// manager would do it. Include it last: Xlib's macros (None, Bool, Status) clash with names in
// the test framework.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

// KillConnectionBehindEvents: events are sent to the program first, and its connection killed
// behind them before it has read them, as when the server goes while a frame is long.
enum class Outside {
  DestroyManagedWindow,
  DestroyDrawnWindow,
  KillConnection,
  KillConnectionBehindEvents
};

inline void endFromOutside(Outside what) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0) return;
  Display* const other = XOpenDisplay(nullptr);
  if (!other) return;
  if (what == Outside::KillConnectionBehindEvents) {
    // A message with no mask goes to the client that made the window: the program.
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = info.info.x11.wmwindow;
    message.xclient.message_type = XInternAtom(other, "QOR_TEST_MESSAGE", False);
    message.xclient.format = 32;
    for (int i = 0; i < 8; i++) XSendEvent(other, info.info.x11.wmwindow, False, 0, &message);
    XSync(other, False);
  }
  if (what == Outside::KillConnection || what == Outside::KillConnectionBehindEvents)
    XKillClient(other, info.info.x11.wmwindow);
  else
    XDestroyWindow(other, what == Outside::DestroyManagedWindow ? info.info.x11.wmwindow
                                                                : info.info.x11.window);
  XSync(other, False);
  XCloseDisplay(other);
}
