// The modify tool: a rubber band selects editor objects and path nodes; the selection then
// follows the mouse, turns with Ctrl, steps by the grid with the arrow keys, takes a speed
// factor typed after Tab, or is deleted, until the next button press.
#pragma once

#include <vector>

#include "editor/EditorTool.h"
#include "geometry/Point.h"

class SimpleRect;

class ModifyTool : public EditorTool {
 public:
  void process() override;
  void draw() override;
  void enter() override {}
  void exit() override;
  // A press empties the selection and starts a band; its release selects what the band holds
  // (objects with their paths for the left button, path nodes for the right).
  void handleButtonPress(InputEvent const& event) override;
  void handleLeftClick(InputEvent const& event) override;
  void handleRightClick(InputEvent const& event) override;
  // Tab takes a speed for the selected path nodes, Delete removes the selection, an arrow
  // key's step (held, or tapped within a frame) moves it one grid step; of arrows stepping in
  // one frame, the first of Left, Right, Down, Up, and none while an arrow before it in that
  // order is down.
  bool handleKey(InputEvent const& event) override;

  // Where the current band started.
  Point areaPoint;
};

extern ModifyTool modifyTool;
// The selection: editor objects and path nodes, in the order they were added; owns nothing.
extern std::vector<SimpleRect*> objectsInArea;
// Every object of the editor's manager, taken at each band release.
extern std::vector<SimpleRect*> objects;
// The mouse's world position at the previous frame (after a release: the nearest grid point).
extern Point clickPoint;
