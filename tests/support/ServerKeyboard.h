// Keys sent from another connection through the X server (XTest), as a keyboard gives them, to
// a program's window, with no delay between: as pasted text, macro tools and test drivers send
// them. Include it after the test framework: Xlib's macros (None, Bool, Status) clash with names
// there.
#pragma once

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <string>

class ServerKeyboard {
 public:
  ServerKeyboard() : display(XOpenDisplay(nullptr)) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (display && !XTestQueryExtension(display, &event, &error, &major, &minor)) close();
  }
  ~ServerKeyboard() { close(); }
  ServerKeyboard(ServerKeyboard const&) = delete;
  ServerKeyboard& operator=(ServerKeyboard const&) = delete;
  bool isOpen() const { return display != nullptr; }

  // SDL takes its keys on the window the window manager handles; the test display has no
  // window manager to give it the focus.
  void focusOnScreen() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0) return;
    XSetInputFocus(display, info.info.x11.wmwindow, RevertToParent, CurrentTime);
    XSync(display, False);
  }
  void press(KeySym key) { send(key, True); }
  void release(KeySym key) { send(key, False); }
  void tap(KeySym key) {
    press(key);
    release(key);
  }
  // Every letter with no delay between, Shift around the capitals.
  void type(std::string const& text) {
    for (char c : text) {
      bool const bCapital = c >= 'A' && c <= 'Z';
      if (bCapital) press(XK_Shift_L);
      tap(bCapital ? c - 'A' + 'a' : c);
      if (bCapital) release(XK_Shift_L);
    }
  }
  // Waits until the server has taken every key sent.
  void sync() { XSync(display, False); }

 private:
  void send(KeySym key, Bool bDown) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), bDown, 0);
  }
  void close() {
    if (display) XCloseDisplay(display);
    display = nullptr;
  }
  Display* display;
};
