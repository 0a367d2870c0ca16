#include "lockdown/platform/KeyRepeatGuard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>

namespace lockdown::platform {
namespace {
// SDL's test: a press of the same key less than this many milliseconds after its release is a
// repeat.
constexpr unsigned long kRepeatGap = 2;

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

Display* guarded = nullptr;
WireToEvent pressConverter = nullptr;
WireToEvent releaseConverter = nullptr;
// The last release read off the wire, until a press comes.
unsigned int releasedKey = 0;
unsigned long releasedAt = 0;

Bool ConvertRelease(Display* display, XEvent* event, xEvent* wire) {
  Bool bKept = releaseConverter(display, event, wire);
  if (display == guarded && event->type == KeyRelease) {
    releasedKey = event->xkey.keycode;
    releasedAt = event->xkey.time;
  }
  return bKept;
}

Bool ConvertPress(Display* display, XEvent* event, xEvent* wire) {
  Bool bKept = pressConverter(display, event, wire);
  if (display != guarded || event->type != KeyPress) return bKept;
  if (releasedKey == event->xkey.keycode && event->xkey.time - releasedAt < kRepeatGap)
    event->xkey.time = releasedAt + kRepeatGap;
  releasedKey = 0;
  return bKept;
}

// Ours goes in front of the display's converter; set again on the same display, it stays there
// once.
void PutInFront(Display* display, int type, WireToEvent ours, WireToEvent& before) {
  WireToEvent current = XESetWireToEvent(display, type, ours);
  if (current != ours) before = current;
}
}  // namespace

void GuardKeyRepeat() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return;
  Display* display = info.info.x11.display;
  if (info.info.x11.lock_func) info.info.x11.lock_func();
  Bool bSupported = False;
  // Without it a held key's releases would be taken for typed ones: nothing is changed then.
  if (XkbSetDetectableAutoRepeat(display, True, &bSupported) && bSupported) {
    PutInFront(display, KeyRelease, ConvertRelease, releaseConverter);
    PutInFront(display, KeyPress, ConvertPress, pressConverter);
    guarded = display;
    releasedKey = 0;
  }
  if (info.info.x11.unlock_func) info.info.x11.unlock_func();
}

}  // namespace lockdown::platform
