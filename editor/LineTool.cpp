#include "editor/LineTool.h"

#include <SDL.h>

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
}  // namespace

void LineTool::enter() {
  if (!currLine)
    currLine = getNewLine();
  else
    recordError("Error: currLine set before calling LineTool::enter", " exit not called?");
}

void LineTool::exit() {
  delete currLine;
  currLine = nullptr;
}

void LineTool::process() {
  if (!currLine) {
    recordError("Error: currLine is NULL in LineTool :: process");
    // Goes on with a fresh line rather than stopping the tool for good.
    currLine = getNewLine();
  }
  Line* near = getLineNearMouse();
  if (!near)
    printInfo(1, " ");
  else
    printInfo(1, "line id: %i", near->getId());
  storeIfPlaced();
}

void LineTool::handleLeftClick(MouseButtonEvent const& event) {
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

void LineTool::handleKey(KeyEvent const& event) {
  int const key = event.key;
  if (!currLine) currLine = getNewLine();
  if (key == 'q' && currLine->partiallyPlaced()) {
    startNewLine();
    clearKey('a');
    clearKey('d');
    clearKey('s');
    clearKey('w');
  }
  if (key == SDLK_DELETE) startNewLine();
  if (key == 'w' || key == 's') {
    lineType = lineType == "TriggerLine" ? "FinishLine" : "TriggerLine";
    startNewLine();
  }
}

void LineTool::draw() {
  drawLines();
  if (!currLine) {
    recordError("Error: current line is NULL in LineTool::draw");
    return;
  }
  currLine->drawSelected();
}
