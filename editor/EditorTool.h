// The protocol of the editor's tools: the editor runs the current tool every frame, hands it
// the frame's keys and clicks and has it draw itself and the mouse. A tool holds no data of its
// own; each concrete tool is one global object.
#pragma once

#include "presentation/Keyboard.h"
#include "presentation/Mouse.h"

class EditorTool {
 public:
  virtual ~EditorTool() {}

  virtual void process() {}
  virtual void draw() {}
  virtual void drawMouse() {}
  virtual void enter() {}
  // Clears the info lines the tool may have written.
  virtual void exit();
  // The frame's button and key events reach the current tool one at a time, in the order they
  // came, before its process: each where it came (on the grid when Shift was down at it) and
  // with the modifiers down at it. A release is the click; a press only starts what a release
  // ends (the modify tool's band).
  virtual void handleLeftClick(MouseButtonEvent const&) {}
  virtual void handleRightClick(MouseButtonEvent const&) {}
  virtual void handleButtonPress(MouseButtonEvent const&) {}
  // A key that went down, unless the editor took it (Control with it, a tool switch back).
  virtual void handleKey(KeyEvent const&) {}
};
