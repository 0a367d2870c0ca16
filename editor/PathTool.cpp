#include "editor/PathTool.h"

#include <SDL.h>

#include "core/Debug.h"
#include "editor/Editor.h"
#include "editor/HoloDisplayTool.h"
#include "geometry/Collisions.h"
#include "geometry/PathFollower.h"
#include "geometry/PathNode.h"
#include "presentation/Draw.h"
#include "presentation/Keyboard.h"
#include "presentation/Mouse.h"

PathTool pathTool;
PathFollower* pathObject = nullptr;
float pathNearDist = 100.0f;

void setPathObject(PathFollower* obj) { pathObject = obj; }

PathNode* getNearestPathNode() { return getNearestPathNode(getMousePoint()); }

PathNode* getNearestPathNode(Point const& point) {
  if (!pathObject) return nullptr;
  return getNearest(pathObject->getPathRef().getVect(), point, pathNearDist);
}

namespace {

// The selection must be a node of the path being edited: linked to a node of another path, it
// would be left dangling when either object is deleted, since a follower deletes its nodes
// without unlinking them. A path object handed over without leaving the tool drops it.
void dropForeignSelection() {
  if (!selectedPathNode) return;
  if (pathObject) {
    VectorInterface<PathNode*>& path = pathObject->getPathRef();
    for (int i = 0; i < path.size(); i++)
      if (path.at(i) == selectedPathNode) return;
  }
  selectedPathNode = nullptr;
}
}  // namespace

void PathTool::enter() {
  if (!pathObject) {
    // Without an object there is no path to edit; the tool waits for a key to leave it.
    recordError("Error: path object not set on entering path tool");
    return;
  }
  if (pathObject->getPathSize() == 0) placeNode(pathObject->getCenter());
  bPlaceAsArrow = false;
}

void PathTool::exit() { selectedPathNode = nullptr; }

PathNode* PathTool::placeNode(Point const& center) {
  if (!pathObject) return nullptr;
  PathNode* node = new PathNode(center, bPlaceAsArrow);
  node->setNodeId();
  pathObject->addToPath(node);
  selectedPathNode = node;
  if (bPlaceAsArrow) {
    bPlaceAsArrow = false;
    selectedPathNode = nullptr;
  }
  return node;
}

void PathTool::handleLeftClick(InputEvent const& event) {
  dropForeignSelection();
  if (!pathObject) return;
  // The event's point is on the grid already when Shift was down at it.
  Point const p = getEventPoint(event);
  // No node is selected after an arrow was placed: a click then selects the node near it, and
  // in empty space does nothing. That is the designer's ordinary way, not an error.
  PathNode* nearest = getNearestPathNode(p);
  if (!selectedPathNode) {
    if (nearest) selectedPathNode = nearest;
    return;
  }
  if (nearest && !(event.mods & KMOD_CTRL)) {
    if (nearest != selectedPathNode) selectedPathNode->connectTo(nearest);
    return;
  }
  PathNode* previous = selectedPathNode;
  PathNode* node = placeNode(p);
  previous->connectTo(node);
}

void PathTool::handleRightClick(InputEvent const&) { bPlaceAsArrow = !bPlaceAsArrow; }

void PathTool::process() { dropForeignSelection(); }

bool PathTool::handleKey(InputEvent const& event) {
  if (event.kind != InputEvent::KeyDown) return false;
  dropForeignSelection();
  if (!pathObject) return false;
  int const key = event.code;
  if (key == SDLK_DELETE) {
    if (pathObject->getPathSize() > 0 && pathObject->getFirstNode() == selectedPathNode) {
      Creatable2d* object = dynamic_cast<Creatable2d*>(pathObject);
      pathObject = nullptr;
      selectedPathNode = nullptr;
      deleteEditorObject(object);
      switchEditorTool(&holoDisplayTool, false);
      return true;
    }
    if (selectedPathNode) {
      pathObject->deleteNode(selectedPathNode);
      selectedPathNode = nullptr;
    }
    return true;
  }

  PathNode* nearest = getNearestPathNode();
  if (!nearest) return false;
  if (key == '`')
    nearest->setSpeedMult(0.0f);
  else if (key == '0')
    nearest->setSpeedMult(1.0f);
  else if (key >= '1' && key <= '9')
    nearest->setSpeedMult(static_cast<float>((key - '0') * 0.1));
  else
    return false;
  return true;
}

void PathTool::draw() {
  if (pathObject) drawNodeMap(pathObject->getPathRef());
}

void PathTool::drawMouse() {
  PathNode* nearest = getNearestPathNode();
  if (nearest && !modKey(KMOD_CTRL)) {
    if (nearest != selectedPathNode && selectedPathNode)
      drawLine(selectedPathNode->getCenter(), nearest->getCenter(), "yellow");
    nearest->drawHighlighted();
    mouse.draw();
  } else if (!selectedPathNode) {
    mouse.draw();
  } else {
    drawLine(selectedPathNode->getCenter(), getMousePoint(), "yellow");
    PathNode preview(getMousePoint(), bPlaceAsArrow);
    preview.draw();
  }
  if (selectedPathNode) selectedPathNode->drawSelected();
}
