#include "editor/LineTool.h"

#include <SDL.h>

#include <string>

#include "core/Debug.h"
#include "core/GetParents.h"
#include "editor/Editor.h"
#include "game/Console.h"
#include "game/Line.h"
#include "presentation/Keyboard.h"
#include "presentation/Mouse.h"

// The tool is never destroyed before the process ends, and a line still being placed is left
// to the process's end: deleting it from a global destructor would touch the line lists, whose
// own destruction may already have run.
LineTool lineTool;
Line* currLine = nullptr;
std::string lineType = "TriggerLine";
float lineSelectDist = 100.0f;

Line* getNewLine() {
  if (lineType == "FinishLine") return new FinishLine();
  return new TriggerLine();
}

Line* getLineNearMouse() { return getLineNear(getMousePoint()); }

Line* getLineNear(Point const& point) {
  float const x = static_cast<float>(point.x), y = static_cast<float>(point.y);
  Line* line = lineIntersection(Point(x + lineSelectDist, y), Point(x - lineSelectDist, y));
  if (line) return line;
  return lineIntersection(Point(x, y + lineSelectDist), Point(x, y - lineSelectDist));
}

namespace {
void startNewLine() {
  delete currLine;
  currLine = getNewLine();
}

// The id of the stored line near the mouse covers the editor's notice line while the mouse
// is there, and only then: the line is written when the line near the mouse changes, so that
// a notice shown meanwhile ("Saved.") stays, and the notice it covered comes back after.
class LineIdDisplay {
 public:
  void show(Line* near) {
    int const id = near ? near->getId() : kNone;
    if (id == shownId) return;
    end();
    if (id == kNone) return;
    bCoveredNotice = !getEditorNotice().empty() && info.at(kLine) == getEditorNotice();
    text = "line id: " + std::to_string(id);
    printInfo(text, kLine);
    shownId = id;
  }
  // The notice line as it would be without the id: the editor's notice where the id covered
  // it and it still stands, else blank. Something written there meanwhile stays.
  void end() {
    if (shownId == kNone) return;
    if (info.at(kLine) == text)
      printInfo(bCoveredNotice && !getEditorNotice().empty() ? getEditorNotice() : " ", kLine);
    shownId = kNone;
  }

 private:
  static int const kNone = -1;
  static int const kLine = 1;
  int shownId = kNone;
  bool bCoveredNotice = false;
  std::string text;
};

LineIdDisplay lineIdDisplay;
}  // namespace

void LineTool::enter() {
  // A visit that ended without exit (the editor was left) showed an id: it shows afresh.
  lineIdDisplay.end();
  if (!currLine)
    currLine = getNewLine();
  else
    recordError("Error: currLine set before calling LineTool::enter", " exit not called?");
}

void LineTool::exit() {
  lineIdDisplay.end();
  delete currLine;
  currLine = nullptr;
}

void LineTool::process() {
  if (!currLine) {
    recordError("Error: currLine is NULL in LineTool :: process");
    // Goes on with a fresh line rather than stopping the tool for good.
    currLine = getNewLine();
  }
  lineIdDisplay.show(getLineNearMouse());
  storeIfPlaced();
}

void LineTool::handleLeftClick(InputEvent const& event) {
  // Leaving the editor calls no exit, so the tool may be handed a click before it processes.
  if (!currLine) currLine = getNewLine();
  Point const p = getEventPoint(event);
  if (Line* clicked = getLineNear(p)) {
    // Clicking a stored line takes up its type; the line itself stays stored once, and a
    // fresh line of that type begins.
    lineType = getType(clicked);
    startNewLine();
  } else if (!currLine->getA().isSet()) {
    currLine->setA(p);
  } else {
    currLine->setB(p);
  }
  storeIfPlaced();
}

void LineTool::storeIfPlaced() {
  if (!currLine->isPlaced()) return;
  if (FinishLine* finish = dynamic_cast<FinishLine*>(currLine))
    storeFinishLine(finish);
  else
    storeLine(currLine);
  currLine->setId();
  // Stored: the lists own it now.
  currLine = nullptr;
  currLine = getNewLine();
}

bool LineTool::handleKey(InputEvent const& event) {
  if (event.kind != InputEvent::KeyDown) return false;
  int const key = event.code;
  if (!currLine) currLine = getNewLine();
  if ((key == 'q' && currLine->partiallyPlaced()) || key == SDLK_DELETE) {
    startNewLine();
    return true;
  }
  if (key == 'w' || key == 's') {
    lineType = lineType == "TriggerLine" ? "FinishLine" : "TriggerLine";
    startNewLine();
    return true;
  }
  return false;
}

void LineTool::draw() {
  drawLines();
  if (!currLine) {
    recordError("Error: current line is NULL in LineTool::draw");
    return;
  }
  currLine->drawSelected();
}
