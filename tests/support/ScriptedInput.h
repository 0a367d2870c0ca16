// An input source that a test scripts frame by frame: keys held down, modifiers, the pointer
// and its buttons, and the events the next frame will find. Installed for its lifetime.
// As with SDL, a key's state changes only when its event is taken from the queue, and so does
// a button's when it is pressed or released through its events (pressButton, tapButton).
// Every key event carries the modifiers of its moment; a modifier key's own events change
// them as SDL does, so that a whole fast sequence (Shift down, 'a', Shift up) can be queued
// for one frame that then finds Shift up.
#pragma once

#include <deque>
#include <set>

#include "presentation/InputSource.h"
#include "presentation/Keyboard.h"

class ScriptedInput : public InputSource {
 public:
  ScriptedInput() { setInputSource(this); }
  ~ScriptedInput() override { setInputSource(nullptr); }

  // The key goes down, and stays down in the key state until released.
  void press(int key) { queueKey(SDL_KEYDOWN, key); }
  void release(int key) { queueKey(SDL_KEYUP, key); }
  // Down and up between two frames: both events; the key state never shows it at a frame start.
  void tap(int key) {
    queueKey(SDL_KEYDOWN, key);
    queueKey(SDL_KEYUP, key);
  }
  // Events queued after this are left for the next frame: the current frame's event loop
  // stops here.
  void nextFrame() {
    SDL_Event e;
    e.type = SDL_NOEVENT;
    events.push_back(e);
  }
  void setMods(int newMods) { mods = newMods; }
  // Moves the pointer to a window pixel, adding the motion to the relative reading.
  void moveTo(int newX, int newY) {
    relX += newX - px;
    relY += newY - py;
    px = newX;
    py = newY;
  }
  // The button state alone, at once and with no event: what a poll then finds.
  void setButtons(unsigned newButtons) { buttons = newButtons; }
  void pressLeft() { buttons |= SDL_BUTTON(SDL_BUTTON_LEFT); }
  void releaseLeft() { buttons &= ~SDL_BUTTON(SDL_BUTTON_LEFT); }
  void pressRight() { buttons |= SDL_BUTTON(SDL_BUTTON_RIGHT); }
  void releaseRight() { buttons &= ~SDL_BUTTON(SDL_BUTTON_RIGHT); }
  // A button's press or release as SDL delivers it: an event at the pointer's pixel, which
  // changes the button state when it is taken from the queue.
  void pressButton(int button) { queueButton(SDL_MOUSEBUTTONDOWN, button); }
  void releaseButton(int button) { queueButton(SDL_MOUSEBUTTONUP, button); }
  // Press and release back to back, as a touchpad's tap or `xdotool click` gives them.
  void tapButton(int button) {
    pressButton(button);
    releaseButton(button);
  }
  void queueButton(Uint8 type, int button) {
    SDL_Event e;
    e.type = type;
    e.button.type = type;
    e.button.which = 0;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Uint16>(px);
    e.button.y = static_cast<Uint16>(py);
    events.push_back(e);
  }
  void queueQuit() {
    SDL_Event e;
    e.type = SDL_QUIT;
    events.push_back(e);
  }
  void queueResize(int w, int h) {
    SDL_Event e;
    e.type = SDL_VIDEORESIZE;
    e.resize.w = w;
    e.resize.h = h;
    events.push_back(e);
  }
  // As SDL gives them: a key-down carries the modifiers before it, a key-up those after it.
  // The character is what SDL's unicode field would hold (0: none given).
  void queueKey(Uint8 type, int key, Uint16 character = 0) {
    bool const bDown = type == SDL_KEYDOWN;
    int const bit = modifierBit(key);
    if (!bDown) mods &= ~bit;
    SDL_Event e;
    e.type = type;
    e.key.type = type;
    e.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = static_cast<SDLKey>(key);
    e.key.keysym.mod = static_cast<SDLMod>(mods);
    e.key.keysym.scancode = 0;
    e.key.keysym.unicode = bDown ? character : 0;
    events.push_back(e);
    if (bDown) mods |= bit;
  }

  bool isKeyDown(int key) override { return down.count(key) != 0; }
  int getModState() override { return mods; }
  void setModState(int newMods) override { mods = newMods; }
  unsigned getMouseState(int& x, int& y) override {
    x = px;
    y = py;
    return buttons;
  }
  void getRelativeMouseState(int& x, int& y) override {
    x = relX;
    y = relY;
    relX = 0;
    relY = 0;
  }
  bool pollEvent(SDL_Event& event) override {
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    if (event.type == SDL_NOEVENT) return false;
    if (event.type == SDL_KEYDOWN) down.insert(event.key.keysym.sym);
    if (event.type == SDL_KEYUP) down.erase(event.key.keysym.sym);
    if (event.type == SDL_MOUSEBUTTONDOWN) buttons |= SDL_BUTTON(event.button.button);
    if (event.type == SDL_MOUSEBUTTONUP) buttons &= ~SDL_BUTTON(event.button.button);
    return true;
  }

  std::set<int> down;
  std::deque<SDL_Event> events;
  int mods = 0;
  int px = 0, py = 0;
  int relX = 0, relY = 0;
  unsigned buttons = 0;
};
