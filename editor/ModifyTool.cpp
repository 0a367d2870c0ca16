#include "editor/ModifyTool.h"

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "core/GetParents.h"
#include "core/StringConversions.h"
#include "editor/Editor.h"
#include "editor/SnapGrid.h"
#include "game/Console.h"
#include "geometry/PathFollower.h"
#include "geometry/PathNode.h"
#include "geometry/SimpleRect.h"
#include "presentation/Keyboard.h"
#include "presentation/Mouse.h"
#include "presentation/Sprite.h"

ModifyTool modifyTool;
std::vector<SimpleRect*> objectsInArea;
std::vector<SimpleRect*> objects;
Point clickPoint;

namespace {
void moveSelection(float dx, float dy) {
  for (SimpleRect* entry : objectsInArea) {
    Point center = entry->getCenter();
    entry->setCenter(static_cast<float>(center.x + dx), static_cast<float>(center.y + dy));
  }
}

bool isShip(SimpleRect* entry) {
  std::string const type = getType(entry);
  return type == "HoloDisplay" || type == "PlayerShip";
}

void turnSelection(float degrees) {
  for (SimpleRect* entry : objectsInArea) {
    if (!isShip(entry)) continue;
    if (Sprite* sprite = dynamic_cast<Sprite*>(entry))
      sprite->setAngle(sprite->getAngle() + degrees);
  }
}

// Modal entry of a number after Tab, on info line 10.
void enterSpeedMultiplier() {
  clearEditorNotice();
  std::string text;
  while (miniLoop(nullptr) && keyboardToNum(text)) printInfo(10, "Multiplier: %s", text.c_str());
  // The number took every key of its frames, the Return that ended it too.
  printInfo(10, " ");
  // An entry without a digit (nothing typed, or only a sign or a point) is no number: it
  // cancels instead of stopping every selected node.
  if (text.find_first_of("0123456789") == std::string::npos) return;
  float const mult = stringToFloat(text);
  // A multiplier scales the path's speed from stopped (0) to full (1); the nodes are drawn
  // in colours of that range.
  if (!(mult >= 0.0f && mult <= 1.0f)) {
    // Not on line 10, which the frame profiler writes every frame once the entry is over.
    showEditorNotice("Multiplier " + text + " refused: speeds go from 0 to 1.");
    return;
  }
  for (SimpleRect* entry : objectsInArea)
    if (getType(entry) == "PathNode") static_cast<PathNode*>(entry)->setSpeedMult(mult);
}

PathFollower* findPathOwner(PathNode* node) {
  for (SimpleRect* object : objects) {
    PathFollower* follower = dynamic_cast<PathFollower*>(object);
    if (!follower) continue;
    VectorInterface<PathNode*>& path = follower->getPathRef();
    for (int i = 0; i < path.size(); i++)
      if (path.at(i) == node) return follower;
  }
  return nullptr;
}

void deleteSelection() {
  // Deleting an object deletes its path nodes with it; their later entries are then only
  // addresses, never to be touched.
  std::set<SimpleRect*> gone;
  std::vector<SimpleRect*> const selection = objectsInArea;
  for (SimpleRect* entry : selection) {
    if (gone.count(entry)) continue;
    std::string const type = getType(entry);
    if (type == "PathNode") {
      PathNode* node = static_cast<PathNode*>(entry);
      PathFollower* owner = findPathOwner(node);
      if (!owner) continue;
      gone.insert(entry);
      owner->deleteNode(node);
    } else if (type == "FenceNode" || isShip(entry)) {
      Creatable2d* object = dynamic_cast<Creatable2d*>(entry);
      if (!object) continue;
      if (PathFollower* follower = dynamic_cast<PathFollower*>(entry)) {
        VectorInterface<PathNode*>& path = follower->getPathRef();
        for (int i = 0; i < path.size(); i++) gone.insert(path.at(i));
      }
      gone.insert(entry);
      // Also drops the object from `objects`, so that no owner search meets it.
      deleteEditorObject(object);
    }
  }
  objectsInArea.clear();
}

// The band from where it started to the release's point.
void selectInBand(bool bLeft, Point const& end) {
  SimpleRect band(static_cast<float>(modifyTool.areaPoint.x),
                  static_cast<float>(modifyTool.areaPoint.y), static_cast<float>(end.x),
                  static_cast<float>(end.y));
  createGrid();
  clickPoint = getNearestGridPoint(end);
  objects.clear();
  for (Creatable2d* object : editObjMan.getList())
    objects.push_back(dynamic_cast<SimpleRect*>(object));
  for (SimpleRect* object : objects) {
    if (!object) continue;
    PathFollower* follower = dynamic_cast<PathFollower*>(object);
    if (bLeft) {
      if (!band.isPtIn(object->getCenter())) continue;
      objectsInArea.push_back(object);
      if (!follower) continue;
      VectorInterface<PathNode*>& path = follower->getPathRef();
      for (int i = 0; i < path.size(); i++) objectsInArea.push_back(path.at(i));
    } else if (follower) {
      VectorInterface<PathNode*>& path = follower->getPathRef();
      for (int i = 0; i < path.size(); i++) {
        if (!band.isPtIn(path.at(i)->getCenter())) continue;
        objectsInArea.push_back(path.at(i));
        if (i == 0) objectsInArea.push_back(object);
      }
    }
  }
}
// One grid step of the selection for an arrow key; false for any other key.
bool arrowStep(int key, float& dx, float& dy) {
  if (key == SDLK_LEFT)
    dx = -gridGap;
  else if (key == SDLK_RIGHT)
    dx = gridGap;
  else if (key == SDLK_DOWN)
    dy = gridGap;
  else if (key == SDLK_UP)
    dy = -gridGap;
  else
    return false;
  return true;
}
}  // namespace

void ModifyTool::process() {
  float dx = static_cast<float>(mouse.x - clickPoint.x);
  float dy = static_cast<float>(mouse.y - clickPoint.y);
  clickPoint = getMousePoint();

  if (!modKey(KMOD_CTRL))
    moveSelection(dx, dy);
  else if (modKey(KMOD_SHIFT))
    turnSelection(dx * 45 / gridGap);
  else
    turnSelection(dx);
}

void ModifyTool::handleButtonPress(InputEvent const& event) {
  objectsInArea.clear();
  areaPoint = getEventPoint(event);
}

void ModifyTool::handleLeftClick(InputEvent const& event) {
  selectInBand(true, getEventPoint(event));
}

void ModifyTool::handleRightClick(InputEvent const& event) {
  selectInBand(false, getEventPoint(event));
}

bool ModifyTool::handleKey(InputEvent const& event) {
  // An arrow's step, held or tapped: one grid step. Arrows stepping in the same frame step
  // once, by the first of Left, Right, Down, Up among them; and while an arrow before it in
  // that order is down, an arrow does not step at all: two arrows held step the first alone,
  // on its own beat, in whatever frame of that beat the other went down.
  float dx = 0, dy = 0;
  if (event.isStep() && arrowStep(event.code, dx, dy)) {
    std::vector<int> const order = {SDLK_LEFT, SDLK_RIGHT, SDLK_DOWN, SDLK_UP};
    int const first = takeFirstStepOf(order);
    int const stepping = first ? first : event.code;
    for (int key : order) {
      if (key == stepping) break;
      if (isDownByEvents(key)) return true;
    }
    dx = dy = 0;
    arrowStep(stepping, dx, dy);
    moveSelection(dx, dy);
    return true;
  }
  if (event.isKeyDown(SDLK_TAB)) {
    enterSpeedMultiplier();
    return true;
  }
  if (event.isKeyDown(SDLK_DELETE)) {
    deleteSelection();
    return true;
  }
  return false;
}

void ModifyTool::draw() {
  if (!mouse.leftDown() && !mouse.rightDown()) {
    mouse.draw("green");
    return;
  }
  SimpleRect band(static_cast<float>(areaPoint.x), static_cast<float>(areaPoint.y),
                  static_cast<float>(mouse.x), static_cast<float>(mouse.y));
  band.draw();
}

void ModifyTool::exit() {
  objectsInArea.clear();
  objects.clear();
}
