/*
 * Holds the command menus a terminal opens and the controller of a security override. Menu items
 * are 20-pixel rows that share one width, stored relative to the menu's origin while closed and
 * shifted to screen position while open. A click on an item runs the menu's Run only when the
 * terminal's security level reaches the item's required level. A device menu commands the one
 * device it was opened for, while the terminal menu commands every device of the item's kind.
 * Computer::Update moves through three states: picking a terminal, using its menus, and manual
 * control of a device.
 */
#include "lockdown/Computer.h"

#include <algorithm>

#include "lockdown/Camera.h"
#include "lockdown/Game.h"
#include "lockdown/Input.h"
#include "lockdown/Log.h"
#include "lockdown/Messages.h"
#include "lockdown/Object.h"
#include "lockdown/Terminal.h"
#include "lockdown/World.h"

namespace lockdown {

namespace {
// The status line's strip along the bottom of the screen, which a menu must not hide under.
constexpr int kStatusBarHeight = 20;
}  // namespace

void Menu::AddItem(const char* name, int requiredLevel) {
  MenuItem item;
  item.name = name;
  item.requiredLevel = requiredLevel;
  // The new row goes below the existing ones, so the third item gets top 40.
  int top = items.Count() * 20;
  items.Add(item);
  String label = ConcatStrings(item.name, " - ");
  label.AppendNumber(requiredLevel);
  // Every row is widened to the widest label plus 4 pixels, and never narrower than minWidth.
  int width = std::max(minWidth, MeasureText(label.CStr()) + 4);
  for (int i = 0; i < items.Count(); ++i) width = std::max(width, items.At(i).rect.Width());
  for (int i = 0; i < items.Count(); ++i) {
    MenuItem& it = items.At(i);
    int t = i == items.Count() - 1 ? top : it.rect.top;
    it.rect.Set(0, t, width, t + 20);
  }
}

void Menu::Open(int x, int y, Terminal* fromTerminal, Controllable* forDevice) {
  // Open shifts the rectangles by (x, y) and Close shifts them back, so an open menu is closed
  // first to avoid adding the offset twice.
  if (bOpen) Close();
  for (int i = 0; i < items.Count(); ++i) items.At(i).rect.Offset(x, y);
  openX = x;
  openY = y;
  terminal = fromTerminal;
  device = forDevice;
  bOpen = true;
  hovered = -1;
}

void Menu::Close() {
  if (!bOpen) return;
  bOpen = false;
  for (int i = 0; i < items.Count(); ++i) items.At(i).rect.Offset(-openX, -openY);
  openX = openY = 0;
  hovered = -1;
}

void Menu::MoveTo(int x, int y) {
  if (!bOpen) return;
  for (int i = 0; i < items.Count(); ++i) items.At(i).rect.Offset(x - openX, y - openY);
  openX = x;
  openY = y;
}

void Menu::HandleClick() {
  if (!bOpen) return;
  hovered = -1;
  // When rows overlap, the last row under the pointer wins. Without a left click, only the hover
  // is updated.
  for (int i = 0; i < items.Count(); ++i)
    if (items.At(i).rect.Contains(input.x, input.y)) hovered = i;
  if (hovered < 0 || !input.LeftClicked()) return;
  MenuItem& item = items.At(hovered);
  // A menu with no terminal counts as security level 0.
  int level = terminal ? terminal->securityLevel : 0;
  if (level < item.requiredLevel) {
    game.SetStatus(
        Format("Insufficient security level.  This computer's security level:  %i", level).c_str());
    return;
  }
  String label = ConcatStrings(item.name, " - ");
  label.AppendNumber(item.requiredLevel);
  Run();
  game.SetStatus(label.CStr());
}

bool Menu::Holds(int x, int y) {
  if (!bOpen) return false;
  for (int i = 0; i < items.Count(); ++i)
    if (items.At(i).rect.Contains(x, y)) return true;
  return false;
}

void Menu::KeepInView() {
  if (!bOpen || items.Count() == 0) return;
  const Rect& view = camera.view;
  int width = items.At(0).rect.Width(), height = items.Count() * 20;
  // With a view 0 to 640 and a width of 100, openX 600 becomes min(600, 540) = 540. A menu wider
  // than the view is pinned to the left edge.
  int x = std::max(view.left, std::min(openX, view.right - width));
  int y = std::max(view.top, std::min(openY, view.bottom - kStatusBarHeight - height));
  MoveTo(x, y);
}

void Menu::Draw() {
  if (!bOpen) return;
  for (int i = 0; i < items.Count(); ++i) {
    MenuItem& item = items.At(i);
    item.rect.color = i == hovered ? highlightColor : normalColor;
    Rect r = item.rect;
    camera.FillRect(r);
    String label = ConcatStrings(item.name, " - ");
    label.AppendNumber(item.requiredLevel);
    // The rectangle is filled in world coordinates through the camera, but the text is placed in
    // screen coordinates.
    DrawText(r.left - camera.view.left + 2, r.top - camera.view.top + 2, label.CStr(),
             item.textColor);
  }
}

void DeviceMenu::Run() {
  if (hovered < 0) return;
  // The command is taken before Close, because Close resets hovered to -1.
  game.currentCommand = items.At(hovered).name;
  Controllable* d = device;
  Close();
  if (d) d->RunMenuCommand();
}

void TerminalMenu::AddItem(const char* name, int requiredLevel, int kind) {
  Menu::AddItem(name, requiredLevel);
  items.At(items.Count() - 1).kind = kind;
}

void TerminalMenu::Run() {
  if (hovered < 0) return;
  const MenuItem& item = items.At(hovered);
  for (PtrList<Object>::Cursor c(controllableList); !c.AtEnd(); c.Next()) {
    Controllable* d = game.ControllableOf(c.Current());
    // Skips objects that are not controllable and devices whose menu kind differs from the item's
    // kind.
    if (!d || d->menuIndex != item.kind) continue;
    game.currentCommand = item.name;
    d->RunMenuCommand();
  }
}

void Computer::Reset() {
  bTerminalChosen = false;
  bManualControl = false;
  terminal = nullptr;
  device = nullptr;
  openMenu = -1;
  game.terminalMenu.Close();
  for (int i = 0; i < game.deviceMenus.Count(); ++i) game.DeviceMenuAt(i).Close();
  game.cursorMode = 0;
  game.manualObject = nullptr;
  // The camera mode is reset only if it was 1, the mode that manual control sets.
  if (game.cameraMode == 1) game.cameraMode = 0;
}

Menu* Computer::OpenDeviceMenu() {
  if (openMenu < 0) return nullptr;
  Menu& menu = game.DeviceMenuAt(openMenu);
  return menu.bOpen ? &menu : nullptr;
}

void Computer::OpenMenuOf(Controllable* d) {
  device = d;
  openMenu = d->menuIndex;
  Menu& menu = game.DeviceMenuAt(openMenu);
  Rect r = d->GetRect();
  // Beside the device on its right, or on its left where the right has no room.
  int width = menu.ItemCount() > 0 ? menu.Item(0).rect.Width() : 0;
  int x = r.right + 10;
  if (x + width > camera.view.right) x = r.left - 10 - width;
  menu.Open(x, r.top - 10, terminal, d);
  menu.KeepInView();
  game.cursorMode = 1;
}

void Computer::StartManualControl(Controllable* d) {
  if (!d) return;
  bManualControl = true;
  device = d;
  d->bManual = true;
  game.manualObject = d->AsObject();
  game.cameraMode = 1;
}

// The chosen terminal is kept, so the override returns to its menus with the cursor and camera
// modes that choosing a terminal sets.
void Computer::EndManualControl() {
  if (device) device->bManual = false;
  bManualControl = false;
  device = nullptr;
  game.manualObject = nullptr;
  game.ResetMouseToZizuzu();
  game.cursorMode = 2;
  game.cameraMode = 2;
}

// Drops the terminal and closes every menu, so the next left click picks a terminal again.
void Computer::EndOverride() {
  device = nullptr;
  bTerminalChosen = false;
  terminal = nullptr;
  game.cursorMode = 0;
  game.ResetMouseToZizuzu();
  openMenu = -1;
  game.terminalMenu.Close();
  for (int i = 0; i < game.deviceMenus.Count(); ++i) game.DeviceMenuAt(i).Close();
  game.cameraMode = 0;
}

void Computer::Update() {
  if (bManualControl) {
    if (input.RightClicked()) EndManualControl();
    return;
  }
  if (!bTerminalChosen) {
    if (!input.LeftClicked()) return;
    Terminal* chosen = nullptr;
    for (PtrList<Object>::Cursor c(terminalList); !c.AtEnd(); c.Next())
      if (Live(c.Current()) && c.Current()->IsPtIn(input.x, input.y))
        chosen = static_cast<Terminal*>(c.Current());
    if (!chosen) return;
    terminal = chosen;
    game.cursorMode = 2;
    game.cameraMode = 2;
    bTerminalChosen = true;
    game.terminalMenu.Open(camera.view.left + 10, camera.view.top + 10, terminal, nullptr);
    game.SetStatus(Format("This computer's security level:  %i", terminal->securityLevel).c_str());
    return;
  }
  // A click goes to the topmost menu under it alone: an open device menu lies over the
  // terminal's, and either lies over the devices.
  Menu* menu = OpenDeviceMenu();
  if (menu && menu->Holds(input.x, input.y))
    game.terminalMenu.hovered = -1;
  else
    game.terminalMenu.HandleClick();
  if (!menu) {
    if (input.LeftClicked()) {
      // A click on the terminal menu was already handled above and must not also open a device's
      // menu.
      if (game.terminalMenu.Holds(input.x, input.y)) return;
      for (PtrList<Object>::Cursor c(controllableList); !c.AtEnd(); c.Next()) {
        Controllable* d = game.ControllableOf(c.Current());
        if (!d || !Live(c.Current()) || !d->GetRect().Contains(input.x, input.y)) continue;
        OpenMenuOf(d);
        // Only the first device under the click gets its menu opened.
        break;
      }
    } else if (input.RightClicked()) {
      EndOverride();
    }
  } else {
    menu->HandleClick();
    // Any left click closes the device menu after its command has run, so clicking outside the
    // menu dismisses it as well.
    if (input.LeftClicked()) menu->Close();
    if (!menu->bOpen && !bManualControl) game.cursorMode = 2;
  }
}

}  // namespace lockdown
