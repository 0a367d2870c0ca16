// The menus of the security override as a player clicks them: a click goes to the topmost
// menu under it alone, and a device's menu opens whole on screen wherever the device is.
#include <gtest/gtest.h>

#include <string>

#include "WorldHarness.h"
#include "lockdown/Camera.h"
#include "lockdown/Door.h"
#include "lockdown/Turret.h"
#include "lockdown/Zizuzu.h"

namespace lockdown {
namespace {

class DeviceMenus : public testing::World {
 protected:
  // A level with a terminal of security level 3 at (600, 500) and the extra records given;
  // the player clicks the terminal and the override begins.
  void StartOverride(const std::string& records) {
    Load("800 600\n4 400 300\n7 3 12345 500 600\n" + records + "-1\n");
    game.zizuzu->Set("health", 1000000);
    Frames(2);
    ClickAt(615, 525);
    Frames(2);
    ASSERT_TRUE(game.computer.bTerminalChosen);
    ASSERT_TRUE(game.terminalMenu.bOpen);
  }
  Turret* TurretAt(int x, int y) {
    for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next())
      if (c.Current()->objectType == kTurret && c.Current()->IsPtIn(x, y))
        return static_cast<Turret*>(c.Current());
    return nullptr;
  }
};

TEST_F(DeviceMenus, AClickOnTheTerminalMenuOverADeviceRunsTheTerminalCommandAlone) {
  // The turret lies under "Deactivate all turrets" in the screen's top-left corner.
  StartOverride("5 40 20 0\n");
  Turret* turret = TurretAt(40, 20);
  ASSERT_TRUE(turret);
  ASSERT_TRUE(game.terminalMenu.Item(0).rect.Contains(40, 20));
  ClickAt(40, 20);
  Frames(2);
  EXPECT_FALSE(turret->bActive);
  EXPECT_STREQ(game.statusLine, "Deactivate all turrets - 2");
  EXPECT_EQ(game.computer.OpenDeviceMenu(), nullptr);
  EXPECT_EQ(game.cursorMode, 2);
}

TEST_F(DeviceMenus, AClickOnADeviceMenuOverTheTerminalMenuRunsTheDeviceCommandAlone) {
  // The turret's menu opens over "Open all doors"; a door far away shows whether it ran.
  StartOverride("5 40 75 0\n6 300 400 319 520 0 2 1 0\n");
  Turret* turret = TurretAt(40, 78);
  Door* door = First<Door>(kDoor);
  ASSERT_TRUE(turret && door);
  int doorState = door->state;
  ClickAt(40, 78);  // the part of the turret below the terminal menu
  Frames(2);
  Menu* menu = game.computer.OpenDeviceMenu();
  ASSERT_NE(menu, nullptr);
  // A point on the device menu's first item that is also on the terminal's "Open all doors".
  Rect item = menu->Item(0).rect;
  int x = item.left + 5, y = item.top + 3;
  ASSERT_TRUE(game.terminalMenu.Item(2).rect.Contains(x, y));
  bool bWasActive = turret->bActive;
  ClickAt(x, y);
  Frames(2);
  EXPECT_NE(turret->bActive, bWasActive);
  EXPECT_STREQ(game.statusLine, "Activate/Deactivate - 2");
  EXPECT_EQ(door->state, doorState);
  EXPECT_EQ(game.computer.OpenDeviceMenu(), nullptr);
}

TEST_F(DeviceMenus, OpenWholeOnScreenAtTheRightAndBottomEdgesAndAnswerClicks) {
  const struct {
    const char* edge;
    int x, y;
  } kDevices[] = {{"right", 790, 300}, {"bottom", 400, 570}, {"bottom right", 790, 570}};
  std::string records;
  for (const auto& d : kDevices)
    records += "5 " + std::to_string(d.x) + " " + std::to_string(d.y) + " 0\n";
  StartOverride(records);
  for (const auto& d : kDevices) {
    SCOPED_TRACE(d.edge);
    Turret* turret = TurretAt(d.x, d.y);
    ASSERT_TRUE(turret);
    ClickAt(d.x, d.y);
    Frames(2);
    Menu* menu = game.computer.OpenDeviceMenu();
    ASSERT_NE(menu, nullptr);
    const Rect& view = camera.view;
    for (int i = 0; i < menu->ItemCount(); ++i) {
      Rect r = menu->Item(i).rect;
      r.Offset(-view.left, -view.top);
      EXPECT_GE(r.left, 0) << i;
      EXPECT_GE(r.top, 0) << i;
      EXPECT_LE(r.right, 800) << i;
      EXPECT_LE(r.bottom, 580) << i;  // above the status bar
      // Drawn: the item's fill shows where its label leaves it clear.
      EXPECT_EQ(machine.LastFrame().At(r.right - 2, r.bottom - 2), menu->normalColor) << i;
    }
    // The security level the command needs is on screen, and the item answers a click.
    Rect item = menu->Item(0).rect;
    bool bWasActive = turret->bActive;
    ClickAt(item.right - 4, item.top + 5);
    Frames(2);
    EXPECT_NE(turret->bActive, bWasActive);
    EXPECT_STREQ(game.statusLine, "Activate/Deactivate - 2");
    EXPECT_EQ(game.computer.OpenDeviceMenu(), nullptr);
  }
}

}  // namespace
}  // namespace lockdown
