// The line tool: two clicks place a trigger or finish line, which is then stored in the
// level's line lists, and a new line of the current type begins. 'w' and 's' switch the type,
// 'q' and Delete discard the line being placed; the id of the line near the mouse is shown.
#pragma once

#include <string>

#include "editor/EditorTool.h"
#include "geometry/Point.h"

class Line;

class LineTool : public EditorTool {
 public:
  void process() override;
  void draw() override;
  void enter() override;
  void exit() override;
  // The first click sets the line's first end, the next its second; a click on a stored line
  // takes up its kind.
  void handleLeftClick(InputEvent const& event) override;
  // 'q' drops a half-placed line, Delete starts it again, 'w' and 's' switch the kind.
  bool handleKey(InputEvent const& event) override;

 private:
  // A line with both ends goes to the level's lists, and a fresh one begins.
  void storeIfPlaced();
};

extern LineTool lineTool;
// The line being placed, owned by the tool until it is stored.
extern Line* currLine;
// Class of new lines: "TriggerLine" or "FinishLine".
extern std::string lineType;
// Half-length of the probe segments that find a line near the mouse.
extern float lineSelectDist;

// A new line of lineType with unset end points.
Line* getNewLine();
// The stored line crossing a horizontal, else a vertical probe through the mouse (or the
// point); else null.
Line* getLineNearMouse();
Line* getLineNear(Point const& point);
