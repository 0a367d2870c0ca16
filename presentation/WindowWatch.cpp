#include "presentation/WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {
void (*displayLostHandler)() = nullptr;
// The handler SDL installed before ours: it forgets the display, so that SDL's teardown at
// exit does not use it, and hands over to Xlib's own, which ends the program.
XIOErrorHandler handlerBeforeOurs = nullptr;
bool bDisplayLost = false;
bool bWindowLost = false;

int handleLostDisplay(Display* display) {
  // SDL's handler may lead back here when SDL was started again after ours was installed.
  if (bDisplayLost) return 0;
  bDisplayLost = true;
  if (displayLostHandler) displayLostHandler();
  if (handlerBeforeOurs) return handlerBeforeOurs(display);
  // Xlib ends the program when the handler returns.
  return 0;
}

// While probing: the windows asked about, and the handler to pass other errors on to.
Window probed[3] = {None, None, None};
XErrorHandler handlerBeforeProbe = nullptr;

int handleProbeError(Display* display, XErrorEvent* error) {
  bool const bAboutProbed = error->resourceid == probed[0] || error->resourceid == probed[1] ||
                            error->resourceid == probed[2];
  if (bAboutProbed && (error->error_code == BadWindow || error->error_code == BadDrawable))
    return 0;
  return handlerBeforeProbe ? handlerBeforeProbe(display, error) : 0;
}

bool windowExists(Display* display, Window window) {
  Window root = None;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  return XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) != 0;
}

int ignoreError(Display*, XErrorEvent*) { return 0; }
}  // namespace

bool isWindowThere() {
  if (bWindowLost) return false;
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GetVideoSurface()) return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return true;
  Display* const display = info.info.x11.display;
  // The window drawn into, the one the window manager handles, and the full-screen one: with
  // any of them gone the screen is gone or SDL can no longer manage it.
  probed[0] = info.info.x11.window;
  probed[1] = info.info.x11.wmwindow;
  probed[2] = info.info.x11.fswindow;
  if (info.info.x11.lock_func) info.info.x11.lock_func();
  handlerBeforeProbe = XSetErrorHandler(handleProbeError);
  bool bThere = true;
  for (Window window : probed)
    if (window != None && !windowExists(display, window)) bThere = false;
  XSetErrorHandler(handlerBeforeProbe);
  if (info.info.x11.unlock_func) info.info.x11.unlock_func();
  bWindowLost = !bThere;
  return bThere;
}

void setDisplayLostHandler(void (*handler)()) { displayLostHandler = handler; }

void watchDisplay() {
  bWindowLost = false;
  bDisplayLost = false;
  XIOErrorHandler const before = XSetIOErrorHandler(handleLostDisplay);
  if (before != handleLostDisplay) handlerBeforeOurs = before;
}

void ignoreErrorsOfLostWindows() {
  // The program is ending: SDL and the GL driver tear down what is left of the screen, and
  // every request about the windows that are gone fails.
  XSetErrorHandler(ignoreError);
}
