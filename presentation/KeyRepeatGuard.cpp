#include "presentation/KeyRepeatGuard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>

namespace {
// SDL's repeat test: a press of the same key less than this after a release is a repeat.
unsigned long const kRepeatGap = 2;

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

Display* guardedDisplay = nullptr;
WireToEvent pressBefore = nullptr;
WireToEvent releaseBefore = nullptr;

// The last release read from the wire; a press of another key in between ends its claim.
unsigned int releasedKey = 0;
unsigned long releaseTime = 0;

Bool convertRelease(Display* display, XEvent* event, xEvent* wire) {
  Bool const bKept = releaseBefore(display, event, wire);
  if (display == guardedDisplay && event->type == KeyRelease) {
    releasedKey = event->xkey.keycode;
    releaseTime = event->xkey.time;
  }
  return bKept;
}

Bool convertPress(Display* display, XEvent* event, xEvent* wire) {
  Bool const bKept = pressBefore(display, event, wire);
  if (display != guardedDisplay || event->type != KeyPress) return bKept;
  if (releasedKey == event->xkey.keycode && event->xkey.time - releaseTime < kRepeatGap)
    event->xkey.time = releaseTime + kRepeatGap;
  releasedKey = 0;
  return bKept;
}

// Puts ours in front of the converter the display has, once per display.
void hook(Display* display, int type, WireToEvent ours, WireToEvent& before) {
  WireToEvent const current = XESetWireToEvent(display, type, ours);
  if (current != ours) before = current;
}
}  // namespace

void guardKeyRepeat() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return;
  Display* const display = info.info.x11.display;
  if (info.info.x11.lock_func) info.info.x11.lock_func();
  Bool bSupported = False;
  // Without it a held key's fake releases would be taken for typed ones: nothing is changed.
  if (XkbSetDetectableAutoRepeat(display, True, &bSupported) && bSupported) {
    // A display opened where a closed one was has its own converters again: hooked anew.
    hook(display, KeyRelease, convertRelease, releaseBefore);
    hook(display, KeyPress, convertPress, pressBefore);
    guardedDisplay = display;
    releasedKey = 0;
  }
  if (info.info.x11.unlock_func) info.info.x11.unlock_func();
}
