#include "presentation/WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdint>

#include "core/Ticks.h"

namespace {
void (*displayLostHandler)() = nullptr;
// The handler SDL installed before ours: it forgets the display, so that SDL's teardown at
// exit does not use it, and hands over to Xlib's own, which ends the program.
XIOErrorHandler handlerBeforeOurs = nullptr;
bool bDisplayLost = false;
bool bWindowLost = false;

// Asking X whether the windows are there costs a round trip each, more than a frame on a
// remote display: the watch asks at most once a second, and at once when X has reported a
// failed request about one of them (what a destroyed window gives the GL driver's drawing).
uint32_t const kCheckInterval = 1000;
uint32_t lastCheck = 0;
bool bWindowInDoubt = false;
int checks = 0;

int handleLostDisplay(Display* display) {
  // SDL's handler may lead back here when SDL was started again after ours was installed.
  if (bDisplayLost) return 0;
  bDisplayLost = true;
  if (displayLostHandler) displayLostHandler();
  if (handlerBeforeOurs) return handlerBeforeOurs(display);
  // Xlib ends the program when the handler returns.
  return 0;
}

// The handler SDL installed before ours, for every other error; Xlib's own, for an error
// that comes back here through SDL's (SDL started again after ours was installed).
XErrorHandler errorHandlerBeforeOurs = nullptr;
XErrorHandler xlibErrorHandler = nullptr;
bool bPassingOn = false;

bool isScreenWindow(Window window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == None || SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return false;
  return window == info.info.x11.window || window == info.info.x11.wmwindow ||
         window == info.info.x11.fswindow;
}

// A request about a window of the screen that is gone (the GL driver's drawing into it, SDL's
// calls on it) fails before the frame loop finds it gone: that is no reason to end at once.
int handleError(Display* display, XErrorEvent* error) {
  bool const bWindowGone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (bWindowGone && isScreenWindow(error->resourceid)) {
    bWindowInDoubt = true;
    return 0;
  }
  XErrorHandler const next = bPassingOn ? xlibErrorHandler : errorHandlerBeforeOurs;
  if (!next) return 0;
  bPassingOn = true;
  int const result = next(display, error);
  bPassingOn = false;
  return result;
}

bool windowExists(Display* display, Window window) {
  Window root = None;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  return XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) != 0;
}

int ignoreError(Display*, XErrorEvent*) { return 0; }
}  // namespace

bool isWindowThere(bool bAskNow) {
  if (bWindowLost) return false;
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GetVideoSurface()) return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return true;
  uint32_t const now = getTicks();
  if (!bAskNow && !bWindowInDoubt && now - lastCheck < kCheckInterval) return true;
  bWindowInDoubt = false;
  lastCheck = now;
  checks++;
  Display* const display = info.info.x11.display;
  // The window drawn into, the one the window manager handles, and the full-screen one: with
  // any of them gone the screen is gone or SDL can no longer manage it. A failed request
  // about one of them is passed over (handleError).
  Window const windows[] = {info.info.x11.window, info.info.x11.wmwindow, info.info.x11.fswindow};
  if (info.info.x11.lock_func) info.info.x11.lock_func();
  bool bThere = true;
  for (Window window : windows)
    if (window != None && !windowExists(display, window)) bThere = false;
  if (info.info.x11.unlock_func) info.info.x11.unlock_func();
  bWindowLost = !bThere;
  return bThere;
}

void setDisplayLostHandler(void (*handler)()) { displayLostHandler = handler; }

int countWindowChecks() { return checks; }

void watchDisplay() {
  bWindowLost = false;
  bDisplayLost = false;
  bWindowInDoubt = false;
  lastCheck = getTicks();
  XIOErrorHandler const before = XSetIOErrorHandler(handleLostDisplay);
  if (before != handleLostDisplay) handlerBeforeOurs = before;
  if (!xlibErrorHandler) {
    // Setting none puts Xlib's own back, and setting the next one gives it.
    XErrorHandler const current = XSetErrorHandler(nullptr);
    xlibErrorHandler = XSetErrorHandler(current);
  }
  XErrorHandler const errorBefore = XSetErrorHandler(handleError);
  if (errorBefore != handleError) errorHandlerBeforeOurs = errorBefore;
}

int getDisplayConnection() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return -1;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return -1;
  return ConnectionNumber(info.info.x11.display);
}

void ignoreErrorsOfLostWindows() {
  // The program is ending: SDL and the GL driver tear down what is left of the screen, and
  // every request about the windows that are gone fails.
  XSetErrorHandler(ignoreError);
}

std::string findHeldInput() {
  Display* const display = XOpenDisplay(nullptr);
  if (!display) return "";
  Window const root = DefaultRootWindow(display);
  int const pointer =
      XGrabPointer(display, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
  if (pointer == GrabSuccess) XUngrabPointer(display, CurrentTime);
  int const keyboard =
      XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (keyboard == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
  XCloseDisplay(display);
  // Held by another client, actively or frozen by its grab.
  auto held = [](int result) { return result == AlreadyGrabbed || result == GrabFrozen; };
  if (held(pointer) && held(keyboard)) return "the keyboard and pointer";
  if (held(pointer)) return "the pointer";
  if (held(keyboard)) return "the keyboard";
  return "";
}
