// Placing an exit zone or a run of stairs runs a loop of its own frames inside one editor
// frame. The click that ends such a loop belongs to it: a right click that cancels the
// exit zone must not also delete what lies under the mouse, or switch the command, and the
// Escape that cancels a placement must not also ask to quit.
#include <gtest/gtest.h>

#include <string>

#include "WorldHarness.h"
#include "lockdown/ExitZone.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {
namespace {

using EditorNestedLoops = testing::World;

TEST_F(EditorNestedLoops, TheRightClickThatCancelsAnExitZoneDeletesNothing) {
  Load("800 600\n4 100 100\n2 400 400 0\n-1\n");
  machine.PressKey(VK_F11, machine.Frame());
  Frames(1);
  ASSERT_TRUE(game.bEditing);
  for (int i = 0; i < 7; ++i) {
    machine.PressKey(VK_CONTROL, machine.Frame());
    Frames(2);
  }
  ASSERT_EQ(game.editor.ghost->objectType, kExitZone);
  int tiles = 0;
  ClickAt(200, 200);
  int f = machine.Frame();
  machine.MoveMouse(f + 2, 220, 220);   // dragged onto the tile
  machine.HoldButton(1, f + 2, f + 2);  // and cancelled there
  Frames(2);
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next())
    tiles += c.Current()->objectType == kTile && !c.Current()->bDestroyed;
  EXPECT_EQ(tiles, 1);
  EXPECT_EQ(game.editor.command, Editor::kPlace);
  ASSERT_NE(game.editor.ghost, nullptr);
  EXPECT_EQ(game.editor.ghost->objectType, kExitZone);
  EXPECT_FALSE(static_cast<ExitZone*>(game.editor.ghost)->bPlaced);
}

TEST_F(EditorNestedLoops, EscapeDuringAPlacementCancelsItAndAsksNothing) {
  struct Case {
    const char* what;
    int ctrlPresses;  // from the tile ghost
    int clickX, clickY;
  } cases[] = {
      {"an exit zone dragged", 7, 200, 200},
      {"a run of stairs from a tile", 1, 410, 410},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("800 600\n4 100 100\n2 400 400 0\n-1\n");
    game.bEditing = false;
    machine.PressKey(VK_F11, machine.Frame());
    Frames(1);
    ASSERT_TRUE(game.bEditing);
    for (int i = 0; i < c.ctrlPresses; ++i) {
      machine.PressKey(VK_CONTROL, machine.Frame());
      Frames(2);
    }
    int type = game.editor.ghost->objectType;
    ASSERT_EQ(type, c.ctrlPresses == 7 ? kExitZone : kStairs);
    std::string before = game.editor.LevelText(String());
    int questions = 0;
    Object* ghost = game.editor.ghost;
    bool bFollowed = false;
    machine.onPresent = [&](int, const platform::Surface& image) {
      questions += testing::BoxSays(image, "Are you sure you want to quit?");
      // The zone's corner or the run's end went with the mouse.
      bFollowed =
          bFollowed ||
          (type == kExitZone ? static_cast<ExitZone*>(ghost)->zone.Width() == 60
                             : std::string(game.Message(5)) == "Click to select end of stairs." &&
                                   input.y == c.clickY + 60);
    };
    ClickAt(c.clickX, c.clickY);
    int f = machine.Frame();
    machine.MoveMouse(f + 2, 60, 60);          // the frame or the run follows the mouse
    machine.HoldKey(VK_ESCAPE, f + 4, f + 6);  // held as a hand holds it
    machine.PressKey('N', f + 10);             // answers a question, should one come
    while (machine.Frame() < f + 14) ASSERT_TRUE(game.RunFrame());
    EXPECT_TRUE(bFollowed);
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(game.bEditing);
    // Nothing placed: the ghost follows the mouse as before the click.
    EXPECT_EQ(game.editor.LevelText(String()), before);
    ASSERT_NE(game.editor.ghost, nullptr);
    EXPECT_EQ(game.editor.ghost->objectType, type);
    EXPECT_EQ(CountOf(type), 1);
    if (type == kExitZone) {
      EXPECT_FALSE(static_cast<ExitZone*>(game.editor.ghost)->bPlaced);
    }

    // The next Escape asks, once.
    f = machine.Frame();
    machine.PressKey(VK_ESCAPE, f);
    machine.PressKey('N', f + 3);
    while (machine.Frame() < f + 6) ASSERT_TRUE(game.RunFrame());
    EXPECT_GT(questions, 0);
    machine.onPresent = nullptr;
    game.editor.Leave();
  }
}

}  // namespace
}  // namespace lockdown
