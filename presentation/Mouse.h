// The one mouse of qor, polled once a frame: its position in world coordinates through the
// camera, and its buttons beside their states of the previous poll, for the edges.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "geometry/Point.h"
#include "presentation/Keyboard.h"

// One press or release of a button, as its event gave it.
struct MouseButtonEvent {
  // SDL_BUTTON_LEFT or SDL_BUTTON_RIGHT, or a turn of the wheel: SDL_BUTTON_WHEELUP or
  // SDL_BUTTON_WHEELDOWN, pressed and released at once.
  int button;
  bool bPressed;
  // The world point under the pointer at the event, through the camera of the poll.
  int x, y;
  // The modifier keys down at the event.
  int mods;
  // The frame's key events that came before it: its place among them.
  int keyEventsBefore;
};

// One event of the frame's queue: a key's or a button's.
struct InputEvent {
  bool bKey;
  KeyEvent key;
  MouseButtonEvent button;
};

class Mouse {
 public:
  Mouse();
  virtual ~Mouse() {}

  void process();
  // A button event of the frame's queue, taken up by the next poll. A press and its release
  // can both come between two polls (a tap): the button state alone would never show it.
  void handleButtonEvent(int button, bool bPressed, int pixelX, int pixelY);

  // Pressed this frame: by an event, or by the button states of the last two polls (which
  // code may also set by hand).
  bool leftClicked() const {
    return hasButtonEvent(SDL_BUTTON_LEFT, true) || (bLeft && !bLastLeft);
  }
  bool rightClicked() const {
    return hasButtonEvent(SDL_BUTTON_RIGHT, true) || (bRight && !bLastRight);
  }
  // The click of the whole user interface: released this frame.
  bool leftReleased() const {
    return hasButtonEvent(SDL_BUTTON_LEFT, false) || (!bLeft && bLastLeft);
  }
  bool rightReleased() const {
    return hasButtonEvent(SDL_BUTTON_RIGHT, false) || (!bRight && bLastRight);
  }
  // This frame's presses and releases (the wheel's too), in the order they came. A change of
  // the left or right button's polled state that no event gave counts as one, at the polled
  // position, after them.
  std::vector<MouseButtonEvent> const& getButtonEvents() const { return buttonEvents; }
  bool leftDown() const { return bLeft; }
  bool rightDown() const { return bRight; }
  // The wheel turned this frame (SDL gives a turn as a press of button 4 or 5).
  bool wheelUp() const { return bWheelUp; }
  bool wheelDown() const { return bWheelDown; }
  void clearClicks();
  int getX() const { return x; }
  int getY() const { return y; }
  float getRelX() const { return static_cast<float>(relX); }
  Point getPoint() const { return Point(x, y); }
  // The cursor square: a hundredth of the camera's width, so it keeps its size on screen.
  void draw();
  void draw(std::string const& colorName);

  int x, y;
  int lastX, lastY;
  int relX, relY;
  int maxX, maxY;
  bool bLeft, bRight;
  bool bLastLeft, bLastRight;
  bool bInView;

 protected:
  int rawLastX, rawLastY;
  bool bMouseMoved;
  bool bWheelUp, bWheelDown;
  bool bFirstCycle;

 private:
  struct PendingButton {
    int button;
    bool bPressed;
    int pixelX, pixelY;
    // Key events of the frame before it: they give its modifiers.
    int keyEventsBefore;
  };

  bool hasButtonEvent(int button, bool bPressed) const;
  void addUnexplainedEdge(int button, bool bWasDown, bool bDown);

  std::vector<PendingButton> pendingButtons;
  std::vector<MouseButtonEvent> buttonEvents;
};

extern Mouse mouse;

// The frame's key and button events in the one order they came, each as its event gave it:
// its handler needs nothing else to know which key or button, where and with which modifiers.
// A key symbol outside the key tables is left out.
std::vector<InputEvent> getInputEvents();

// A world coordinate as the mouse keeps it: truncated toward zero, clamped to +-2^30, and 0
// for not a number.
int clampToMouseRange(double value);
