// The protocol of the editor's tools: the editor runs the current tool every frame, hands it
// the frame's keys and clicks and has it draw itself and the mouse. A tool holds no data of its
// own; each concrete tool is one global object.
#pragma once

#include "presentation/InputEvents.h"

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
  virtual void handleLeftClick(InputEvent const&) {}
  virtual void handleRightClick(InputEvent const&) {}
  virtual void handleButtonPress(InputEvent const&) {}
  // A key that went down, or a held key's step (InputEvent::isStep), unless the editor took it
  // (Control with it, a tool switch back). True when the tool took it.
  virtual bool handleKey(InputEvent const&) { return false; }
};
