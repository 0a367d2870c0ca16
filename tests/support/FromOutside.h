// What is done to a running qor's window from another X connection, as a tool or the window
// manager would do it. Include it last: Xlib's macros (None, Bool, Status) clash with names in
// the test framework.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

enum class Outside { DestroyManagedWindow, DestroyDrawnWindow, KillConnection };

inline void endFromOutside(Outside what) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0) return;
  Display* const other = XOpenDisplay(nullptr);
  if (!other) return;
  if (what == Outside::KillConnection)
    XKillClient(other, info.info.x11.wmwindow);
  else
    XDestroyWindow(other, what == Outside::DestroyManagedWindow ? info.info.x11.wmwindow
                                                                : info.info.x11.window);
  XSync(other, False);
  XCloseDisplay(other);
}
