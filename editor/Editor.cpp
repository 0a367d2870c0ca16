#include "editor/Editor.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "core/Debug.h"
#include "core/GetParents.h"
#include "editor/FenceTool.h"
#include "editor/HoloDisplayTool.h"
#include "editor/LineTool.h"
#include "editor/ModifyTool.h"
#include "editor/SnapGrid.h"
#include "editor/UnsavedWork.h"
#include "game/Console.h"
#include "game/Game.h"
#include "game/Level.h"
#include "game/Line.h"
#include "game/ObstacleTree.h"
#include "game/Prototypes.h"
#include "game/QorObjMan.h"
#include "game/Ship.h"
#include "geometry/Collisions.h"
#include "geometry/PathFollower.h"
#include "geometry/PathNode.h"
#include "presentation/Keyboard.h"
#include "presentation/Messages.h"
#include "presentation/Mouse.h"
#include "presentation/View.h"

namespace {
float const levelStep = 40.0f;
// The widths between which the editor zooms: far enough out to see a large level whole, near
// enough to place by the world unit, and bounded so that the mouse's world position fits an
// int and the level bounds, which grow to the camera, stay those of a level.
float const widestView = 800.0f * 128;
float const narrowestView = 800.0f / 16;
// Set by entering: the first frame's mouse was mapped through the play camera.
bool bFirstFrame = false;
}  // namespace

void switchEditorTool(EditorTool* newTool, bool bSetSelected) {
  if (currTool) currTool->exit();
  if (bSetSelected) selectedTool = newTool;
  currTool = newTool;
  if (currTool) currTool->enter();
}

void switchEditorTool(bool bIncrease) {
  int const size = static_cast<int>(tools.size());
  if (size == 0) return;
  int index = size;
  for (int i = 0; i < size; i++) {
    if (tools[i] == selectedTool) {
      index = i;
      break;
    }
  }
  index += bIncrease ? 1 : -1;
  if (index >= size) index = 0;
  if (index < 0) index = size - 1;
  switchEditorTool(tools[index], true);
}

Point getMousePoint() { return Point(mouse.x, mouse.y); }

Point getEventPoint(InputEvent const& event) { return Point(event.x, event.y); }

Editable* getNearestEditable() { return getNearestEditable(getMousePoint()); }

Editable* getNearestEditable(Point const& point) {
  Creatable2d* nearest = getNearest(editObjMan.getList(), point, editorNearDist);
  if (!nearest) return nullptr;
  Editable* editable = dynamic_cast<Editable*>(nearest);
  if (!editable || !isOfType(nearest, "Editable")) {
    recordError("Error: non-Editable object in Editor:", getType(nearest));
    return nullptr;
  }
  return editable;
}

void setSnapDist(float value) { editorNearDist = value; }

void deleteEditorObject(Creatable2d* object) {
  if (!object) return;
  // A fence post is also a graph node: its neighbours must let go of it before it goes.
  if (Node* node = dynamic_cast<Node*>(object)) {
    editObjMan.deleteObject(object, false);
    // A level file may list a link on one side only, so a neighbour can hold the post without
    // the post holding it; selfDestruct reaches only the posts it holds itself.
    for (Creatable2d* other : editObjMan.getList())
      if (Node* otherNode = dynamic_cast<Node*>(other))
        while (otherNode->isConnected(node)) otherNode->removeConnection(node);
    node->selfDestruct();
  } else {
    editObjMan.deleteObject(object, true);
  }
  forgetDeletedEditorObjects();
}

void dropGameObjects() {
  // The obstacle tree points at the game's obstacles: it goes before they do.
  clearObstacleTree();
  objMan.deleteObjects(true);
}

void Editor::enter() {
  dropGameObjects();
  clearLines();
  bEdit = true;
  setUp();
  bool const bFromScratchLevel = useTempLev;
  if (!useTempLev) {
    loadLevelForEditing(getCurrLevel());
    useTempLev = true;
  } else {
    // Back from play: the level as it was left, kept in memory. The scratch level's file
    // serves play only: removed or replaced meanwhile, it would bring back another level.
    loadLevelLeftForPlay();
  }
  // The editor draws links itself: nothing of the game's may outlive posts it deletes.
  dropGameObjects();
  forgetDeletedEditorObjects();
  view.setRect(savedView);
  if (player) {
    player->setCenter(savedPlayerPosition);
    player->setAngle(savedPlayerAngle);
  }
  bFirstFrame = true;
  noteLevelEntered(bFromScratchLevel);
}

void Editor::exit() {
  // The game plays what the scratch level holds: without it the game would play an empty
  // world or an old scratch level, and the edits would be gone. The editor stays open instead
  // (bEdit stays set, which tells the game).
  if (!writeScratchLevelAndNoteLeft()) {
    recordError("Error: could not write the level file:", getScratchLevelName());
    std::vector<std::string> lines = {"Could not write " + getScratchLevelName() + ".",
                                      "The level stays in the editor."};
    message(lines, false);
    return;
  }
  editObjMan.deleteObjects(true);
  bEdit = false;
  forgetDeletedEditorObjects();
  // What the editor showed ("Saved.", the mouse position) goes with it.
  clearEditorNotice();
  clearInfo();
}

namespace {
// The grid point nearest (x, y), as the mouse keeps coordinates.
void snapToGrid(int& x, int& y) {
  createGrid();
  Point snapped = getNearestGridPoint(Point(x, y));
  x = clampToMouseRange(snapped.x);
  y = clampToMouseRange(snapped.y);
}

// One zoom step centred on the point: out (the visible area doubles) or in, within the widths
// the editor keeps.
void zoomStep(Point const& center, bool bOut) {
  if (bOut ? view.getWidth() * 2 > widestView : view.getWidth() / 2 < narrowestView) return;
  view.setCenter(static_cast<float>(center.x), static_cast<float>(center.y));
  view.adjustZoom(bOut ? 2.0 : 0.5);
}
}  // namespace

void Editor::process() {
  forgetDeletedEditorObjects();
  if (modKey(KMOD_SHIFT)) snapToGrid(mouse.x, mouse.y);
  if (currTool) currTool->process();
  dropSavedNoticeOnceEdited();

  // The mouse of the frame the editor is entered in was mapped through the play camera: it
  // would scroll (and grow the level) toward a point that was never pointed at.
  bool const bScroll = !bFirstFrame;
  bFirstFrame = false;
  float const margin = view.getWidth() / 16;
  if (bScroll && (mouse.x < view.getLeft() + margin || mouse.x > view.getRight() - margin))
    view.scrollToPoint(mouse.x, view.getYCenter());
  printInfo(6, "mouse.x: %i, mouse.y: %i", mouse.x, mouse.y);
  if (bScroll && (mouse.y < view.getTop() + margin || mouse.y > view.getBottom() - margin))
    view.scrollToPoint(view.getXCenter(), mouse.y);
  setInfo();
}

bool Editor::handleEvent(InputEvent const& event) { return handleInput(event); }

bool Editor::handleInput(InputEvent const& event) {
  if (event.isButton()) return handleButton(event);
  // A key's release does nothing in the editor.
  return event.kind != InputEvent::KeyUp && handleKey(event);
}

bool Editor::handleKey(InputEvent const& event) {
  int const key = event.code;
  bool const bPress = event.kind == InputEvent::KeyDown;
  // A key typed with Control down does only what Control and that key do: Ctrl+'s' saves, and
  // neither the editor nor a tool sees the key itself. Control counts as it was at the key's
  // own event: a quick hand lets it go before the frame looks.
  if (bPress && (event.mods & KMOD_CTRL) && key >= ' ' && key <= '~') {
    if (key == 's') saveLevel(getCurrLevel());
    return true;
  }

  // Whether the editor acted on the key; the current tool is handed it all the same.
  bool bTook = false;
  // The zoom keys step while held, and once when let go within their frame.
  if (event.isStep() && (key == '-' || key == '+' || key == '=')) {
    zoomStep(getMousePoint(), key == '-');
    bTook = true;
  }
  // A held key's step is the zoom's or the tool's.
  if (!bPress) return handleToolKey(event) || bTook;

  if (key == 'a' || key == 'd') {
    switchEditorTool(key == 'd');
    bTook = true;
  }

  int const toolKeys[] = {SDLK_F5, SDLK_F6, SDLK_F7, SDLK_F8};
  for (int i = 0; i < 4; i++) {
    if (key != toolKeys[i] || i >= static_cast<int>(tools.size())) continue;
    switchEditorTool(tools[i], true);
    bTook = true;
  }

  if (key == SDLK_HOME) {
    view.seeAll();
    bTook = true;
  }

  // Back from a temporary tool: the tool returned to sees none of these keys in this frame,
  // the one that took the editor back nor any after it.
  int const backKeys[] = {'a', 'd', 's', 'w'};
  if (std::count(std::begin(backKeys), std::end(backKeys), key) && currTool != selectedTool) {
    switchEditorTool(selectedTool, false);
    for (int backKey : backKeys) clearKey(backKey);
    return true;
  }

  if (key == SDLK_F9) {
    handleSaving();
    bTook = true;
  }
  if (key == 'l' || key == 'o' || key == SDLK_F10) {
    handleLoading();
    bTook = true;
  }
  if (key == 'c' || key == SDLK_F11) {
    if (!levelChanged() || askYesNo("The level has unsaved changes. Clear it anyway?"))
      clearLevel();
    bTook = true;
  }
  // Escape, which ends the program, asks in the frame loop (game/Console).
  return handleToolKey(event) || bTook;
}

bool Editor::handleToolKey(InputEvent const& event) {
  return currTool && currTool->handleKey(event);
}

bool Editor::handleButton(InputEvent const& event) {
  bool const bPressed = event.kind == InputEvent::ButtonDown;
  if (event.code == SDL_BUTTON_WHEELDOWN || event.code == SDL_BUTTON_WHEELUP) {
    // A turn of the wheel is a zoom step centred where the pointer was.
    if (bPressed) zoomStep(getEventPoint(event), event.code == SDL_BUTTON_WHEELDOWN);
    return true;
  }
  if (!currTool) return false;
  InputEvent at = event;
  // Shift down at the event puts it on the grid, as Shift held across frames puts the pointer.
  if (event.mods & KMOD_SHIFT) snapToGrid(at.x, at.y);
  // Every press and release is the current tool's: the band, the click.
  if (bPressed)
    currTool->handleButtonPress(at);
  else if (event.code == SDL_BUTTON_LEFT)
    currTool->handleLeftClick(at);
  else
    currTool->handleRightClick(at);
  return true;
}

void Editor::draw() {
  forgetDeletedEditorObjects();
  editObjMan.drawObjects();
  if (currTool) {
    currTool->draw();
    currTool->drawMouse();
  }
  // A selected path node hides the other paths, so that the edited one stands out.
  if (selectedPathNode) return;
  for (Creatable2d* object : editObjMan.getList())
    if (PathFollower* follower = dynamic_cast<PathFollower*>(object))
      drawNodeMap(follower->getPathRef());
}

void Editor::selectObject(Editable* object) { selectedObject = object; }

void Editor::adjustLevelDims() {
  if (held(SDLK_LEFT, keyRepeatPeriod)) {
    if (worldBounds.getWidth() > getScreenWidth())
      worldBounds.setRightIndep(worldBounds.getRight() - levelStep);
  } else if (held(SDLK_RIGHT, keyRepeatPeriod)) {
    worldBounds.setRightIndep(worldBounds.getRight() + levelStep);
  }
  if (held(SDLK_UP, keyRepeatPeriod)) {
    if (worldBounds.getHeight() > getScreenHeight())
      worldBounds.setBottomIndep(worldBounds.getBottom() - levelStep);
  } else if (held(SDLK_DOWN, keyRepeatPeriod)) {
    worldBounds.setBottomIndep(worldBounds.getBottom() + levelStep);
  }
  mouse.maxX = clampToMouseRange(worldBounds.getRight());
  mouse.maxY = clampToMouseRange(worldBounds.getBottom());
}

void Editor::setUp() {
  editObjMan.setPrototypes(getEditorProtos());
  setDefaultWorldBounds();
  view.setRect(worldBounds);
  view.setScrollSpeed(8.0);
  view.setAngle(0.0);
  tools.clear();
  tools.push_back(&holoDisplayTool);
  tools.push_back(&fenceTool);
  tools.push_back(&lineTool);
  tools.push_back(&modifyTool);
  selectedTool = getInitialTool();
  currTool = selectedTool;
  if (currTool) currTool->enter();
}

Editable* Editor::getClickedObject() {
  for (Creatable2d* object : editObjMan.getList()) {
    Editable* editable = dynamic_cast<Editable*>(object);
    if (editable && editable->isPtIn(static_cast<float>(mouse.x), static_cast<float>(mouse.y)))
      return editable;
  }
  return nullptr;
}

void Editor::setInfo() {}

Editable* Editor::createObjectOfType(std::string const& type) {
  SaveLoad* object = editObjMan.createObjectOfType(type);
  if (!object) return nullptr;
  Editable* editable = dynamic_cast<Editable*>(object);
  if (!editable) {
    recordError("Error: object is not Editable, type:", type);
    delete object;
  }
  return editable;
}

void Editor::newObject(SaveLoad* object) {
  Creatable2d* creatable = dynamic_cast<Creatable2d*>(object);
  if (!creatable) {
    recordError("Error: object cannot join the editor's manager, type:", getType(object));
    delete object;
    return;
  }
  editObjMan.newObject(creatable);
}
