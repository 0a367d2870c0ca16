/*
 * Turns the designer's clicks and keys into fence posts and the links between them, and draws
 * hints under the mouse. A left click on a post selects it, or links the selected post to it; a
 * click on empty space places a post, links the selected post to it and selects it, so successive
 * clicks chain posts. The global selectedNode is the state shared by the click, key and drawing
 * code.
 */
#include "editor/FenceTool.h"

#include <SDL.h>

#include "core/GetParents.h"
#include "core/TypedLists.h"
#include "editor/Editor.h"
#include "editor/PathTool.h"
#include "game/Fence.h"
#include "game/FenceNode.h"
#include "presentation/Keyboard.h"
#include "presentation/Mouse.h"

FenceTool fenceTool;
FenceNode* selectedNode = nullptr;

namespace {
// The editor object nearest the point when it is a fence post, else null.
FenceNode* getNearestFenceNode(Point const& point) {
  Editable* nearest = getNearestEditable(point);
  if (!nearest || !isOfType(nearest, "FenceNode")) return nullptr;
  return dynamic_cast<FenceNode*>(nearest);
}

// A rectangle twice the object's size around it.
void drawMark(Editable* object, char const* colorName) {
  float const cx = object->getXCenter(), cy = object->getYCenter();
  float const w = object->getWidth(), h = object->getHeight();
  // The mark spans the object's size on each side of its centre: a 10 by 6 post centred at (50,
  // 40) gets a mark from (40, 34) to (60, 46).
  Rect mark(cx - w, cy - h, cx + w, cy + h);
  mark.setColors(colorName);
  mark.bFilled = false;
  mark.draw();
}

void drawPreviewFence(Point const& a, Point const& b) {
  Fence preview(a, b);
  preview.draw();
}
}  // namespace

FenceNode* FenceTool::placeNode(Point const& center) {
  FenceNode* node = new FenceNode();
  node->setNodeId();
  node->loadDefaultFrames();
  node->setCenter(center);
  // The post gets its id, frames and centre before it is handed to the editor's manager, which
  // owns it from then on.
  editObjMan.newObject(node);
  return node;
}

void FenceTool::handleLeftClick(InputEvent const& event) {
  // The event's point is on the grid already when Shift was down at it.
  Point const p = getEventPoint(event);
  FenceNode* nearest = getNearestFenceNode(p);
  if (nearest) {
    // Clicking the selected post itself changes nothing.
    if (!selectedNode)
      selectedNode = nearest;
    else if (nearest != selectedNode)
      selectedNode->connectTo(nearest);
    return;
  }
  FenceNode* node = placeNode(p);
  if (selectedNode) selectedNode->connectTo(node);
  selectedNode = node;
}

void FenceTool::handleRightClick(InputEvent const& event) {
  FenceNode* nearest = getNearestFenceNode(getEventPoint(event));
  if (!nearest) return;
  setPathObject(nearest);
  switchEditorTool(&pathTool, false);
}

bool FenceTool::handleKey(InputEvent const& event) {
  if (event.kind != InputEvent::KeyDown) return false;
  int const key = event.code;
  // Movement keys are taken only while a post is selected, and then they only drop the selection.
  if (selectedNode && (key == 'a' || key == 'd' || key == 's' || key == 'w')) {
    selectedNode = nullptr;
    return true;
  }
  if (key == SDLK_DELETE && selectedNode) {
    FenceNode* node = selectedNode;
    // The selection is cleared before the delete, so selectedNode never points at a removed post.
    selectedNode = nullptr;
    deleteEditorObject(node);
    return true;
  }
  return false;
}

void FenceTool::draw() { drawNodeMap(fenceNodes); }

void FenceTool::drawMouse() {
  FenceNode* nearest = getNearestFenceNode(getMousePoint());
  // With Control down, the new-post preview is drawn even over an existing post.
  if (nearest && !modKey(KMOD_CTRL)) {
    mouse.draw();
    drawMark(nearest, "red");
    mouse.draw();
    if (selectedNode && selectedNode != nearest)
      drawPreviewFence(selectedNode->getCenter(), nearest->getCenter());
  } else {
    if (selectedNode) drawPreviewFence(selectedNode->getCenter(), getMousePoint());
    FenceNode preview(getMousePoint());
    preview.draw();
  }
  if (selectedNode) selectedNode->drawSelected();
}
