// The one mouse of qor, polled once a frame: its position in world coordinates through the
// camera, and its buttons beside their states of the previous poll, for the edges.
#pragma once

#include <SDL.h>

#include <string>

#include "geometry/Point.h"
#include "presentation/Keyboard.h"

class Mouse {
 public:
  Mouse();
  virtual ~Mouse() {}

  void process();
  // A button event: the frame's record keeps it, and the next poll maps it into the world. A
  // press and its release can both come between two polls (a tap): the button state alone
  // would never show it. The middle button is not read.
  void handleButtonEvent(int button, bool bPressed, int pixelX, int pixelY);

  // Pressed this frame, by an event nothing took, or by the button states of the last two polls
  // when no event of the button came (code may set them by hand). A poll turns a change of
  // the left or right button's state that no event gave into an event of the frame's record,
  // at the polled position, after the others.
  bool leftClicked() const { return edge(SDL_BUTTON_LEFT, true, bLeft && !bLastLeft); }
  bool rightClicked() const { return edge(SDL_BUTTON_RIGHT, true, bRight && !bLastRight); }
  // The click of the whole user interface: released this frame.
  bool leftReleased() const { return edge(SDL_BUTTON_LEFT, false, !bLeft && bLastLeft); }
  bool rightReleased() const { return edge(SDL_BUTTON_RIGHT, false, !bRight && bLastRight); }
  bool leftDown() const { return bLeft; }
  bool rightDown() const { return bRight; }
  // The wheel turned this frame (SDL gives a turn as a press of button 4 or 5).
  bool wheelUp() const { return bWheelUp; }
  bool wheelDown() const { return bWheelDown; }
  // Also takes the frame's button events: nothing else acts on them.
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
  bool edge(int button, bool bPressed, bool bPolledEdge) const;
  void addUnexplainedEdge(int button, bool bWasDown, bool bDown);
};

extern Mouse mouse;

// A world coordinate as the mouse keeps it: truncated toward zero, clamped to +-2^30, and 0
// for not a number.
int clampToMouseRange(double value);
