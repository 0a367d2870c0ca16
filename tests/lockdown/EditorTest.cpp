// The editor driven by scripted keys and clicks through the game's frame loop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "WorldHarness.h"
#include "lockdown/Editor.h"
#include "lockdown/ExitZone.h"
#include "lockdown/Guard.h"
#include "lockdown/Tile.h"
#include "lockdown/World.h"
#include "lockdown/Zizuzu.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {
namespace {

// Adds key helpers to the world fixture. Each press is scheduled for the current frame and one
// frame is then run, so the key has been handled when the helper returns.
class Editing : public testing::WorldInItsFolder {
 protected:
  // F11 on the next frame.
  void ToggleEditor() {
    machine.PressKey(VK_F11, machine.Frame());
    Frames(1);
  }
  void Press(int vk) {
    machine.PressKey(vk, machine.Frame());
    Frames(1);
  }
};

TEST_F(Editing, RightClickOnFloorSwitchesTheCommandOnAnObjectDeletesIt) {
  // The level text is dimensions, a zizuzu record, a tile at 400,400 and -1 to close the list, the
  // same record shapes the save test later finds in its file.
  Load("800 600\n4 100 100\n2 400 400 0\n-1\n");
  ToggleEditor();
  ASSERT_TRUE(game.bEditing);
  EXPECT_EQ(game.editor.command, Editor::kPlace);
  ASSERT_NE(game.editor.ghost, nullptr);
  EXPECT_EQ(game.editor.ghost->objectType, kTile);
  // The point 600,100 is empty floor, so a right-click there switches between place and adjust.
  // The two frames let the click and the messages it posts come through.
  RightClickAt(600, 100);
  Frames(2);
  EXPECT_EQ(game.editor.command, Editor::kAdjust);
  EXPECT_STREQ(game.Message(3), "Command: ADJUST");
  EXPECT_STREQ(game.Message(2), "Dimensions: 800, 600");
  ASSERT_NE(TileAt(400, 400), nullptr);
  // The point 420,420 is inside the tile at 400,400, so this right-click deletes the tile and
  // leaves the command as it was.
  RightClickAt(420, 420);
  Frames(2);
  EXPECT_EQ(TileAt(400, 400), nullptr);
  EXPECT_EQ(game.editor.command, Editor::kAdjust);
  RightClickAt(600, 100);
  Frames(2);
  EXPECT_EQ(game.editor.command, Editor::kPlace);
}

// The ghost starts as a tile. Each Ctrl moves it to the next type and wraps after 9, so nine
// presses give 3 through 9, then 0 and 1. The count stays at two because the ghost is replaced,
// not added to.
TEST_F(Editing, CtrlCyclesTheGhostThroughEveryTypeAndBackToZero) {
  Load("800 600\n4 100 100\n-1\n");
  ToggleEditor();
  std::vector<int> seen;
  for (int i = 0; i < 9; ++i) {
    Press(VK_CONTROL);
    Frames(1);
    ASSERT_NE(game.editor.ghost, nullptr);
    seen.push_back(game.editor.ghost->objectType);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 0, 1}));
  EXPECT_EQ(objectList.Count(), 2);  // the zizuzu and one ghost
}

// Shift with Left held over eight frames acts on all but every fourth frame. That is six steps of
// 40, so the width goes from 1200 to 960.
TEST_F(Editing, ShiftAndArrowsResizeTheLevelThreeFramesInFour) {
  Load("1200 600\n4 100 100\n-1\n");
  ToggleEditor();
  int f = machine.Frame();
  machine.HoldKey(VK_SHIFT, f, f + 7);
  machine.HoldKey(VK_LEFT, f, f + 7);
  Frames(8);
  EXPECT_EQ(game.levelWidth, 960);  // frames 1, 2, 3, 5, 6, 7
  // A gap frame with no keys held, so the next hold starts fresh.
  Frames(1);
  f = machine.Frame();
  machine.HoldKey(VK_SHIFT, f, f + 20);
  machine.HoldKey(VK_LEFT, f, f + 20);
  machine.HoldKey(VK_DOWN, f, f + 2);
  Frames(21);
  // The width stops at 800 however long Left is held. Down, held for three frames, adds three
  // steps of 40 to the height (600 to 720), and input.maxY follows it.
  EXPECT_EQ(game.levelWidth, 800);
  EXPECT_EQ(game.levelHeight, 720);
  EXPECT_EQ(input.maxY, 720);
}

TEST_F(Editing, ArrowsMoveTheSelectionOneThenFivePixels) {
  // The flag is set only for the load and is cleared again before F11, so the toggle enters the
  // editor rather than leaving it.
  game.bEditing = true;
  Load("800 600\n4 100 100\n2 400 400 0\n0 200 560 1\n-1\n");
  game.bEditing = false;
  ToggleEditor();
  // A switches to adjust, so the click on the tile selects it instead of placing one.
  Press('A');
  ClickAt(420, 420);
  Frames(2);
  ASSERT_EQ(game.editor.SelectionCount(), 1);
  Object* tile = TileAt(400, 400);
  int f = machine.Frame();
  // Right is held for nine frames. The tile moves one pixel on frame 1 and five on frames 5 and 9:
  // 400 + 1 + 5 + 5 = 411.
  machine.HoldKey(VK_RIGHT, f, f + 8);
  Frames(9);
  EXPECT_EQ(tile->Box().left, 411);  // frames 1, 5 and 9
  // A lone guard can be turned and switched.
  ClickAt(420, 420);
  Frames(2);
  ClickAt(205, 500);
  Frames(2);
  Guard* guard = First<Guard>(kGuardZero);
  ASSERT_TRUE(game.editor.IsSelected(guard));
  EXPECT_STREQ(game.Message(6), "Press space to change guard's direction.");
  Press(VK_SPACE);
  EXPECT_FALSE(guard->bRight);
  // Tab replaces the kGuardZero guard with a kGuardOne one, and the selection moves to the new
  // object.
  Press(VK_TAB);
  Frames(1);
  Guard* switched = First<Guard>(kGuardOne);
  ASSERT_NE(switched, nullptr);
  EXPECT_TRUE(game.editor.IsSelected(switched));
  EXPECT_STREQ(game.Message(7), "Object type: 1");
}

TEST_F(Editing, SavingOverAPipeAsksFirstAndNeverWaitsForAWriter) {
  // Whether the name is taken is asked of the folder: a pipe of that name that nobody writes
  // would hold the game at its open for ever.
  Load("800 600\n4 100 100\n-1\n");
  ToggleEditor();
  ASSERT_TRUE(game.bEditing);
  // Creates a named pipe with the same name the save prompt will be given, "p" plus .fly.
  ASSERT_EQ(mkfifo("p.fly", 0600), 0);
  std::atomic<bool> bAsked{false}, bDone{false}, bFreed{false};
  // Checks every presented frame for the overwrite question, so the test can tell that the
  // question was shown.
  machine.onPresent = [&](int, const platform::Surface& s) {
    if (testing::BoxSays(s, "File with this name already exists. Overwrite?")) bAsked = true;
  };
  // Held at the open all the same, the game is let go, late, by a writer.
  std::thread freer([&] {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!bDone && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (bDone) return;
    int fd = open("p.fly", O_WRONLY | O_NONBLOCK);
    bFreed = fd >= 0;
    if (fd >= 0) close(fd);
  });
  int f = machine.Frame();
  // S opens the save prompt, P is the name, and Return confirms it. N, two frames later, answers
  // the overwrite question with no.
  machine.PressKey('S', f);
  machine.PressKey('P', f + 1);
  machine.PressKey(VK_RETURN, f + 2);
  machine.PressKey('N', f + 4);
  Frames(2);
  // Tells the helper thread to return without opening the pipe.
  bDone = true;
  freer.join();
  machine.onPresent = nullptr;
  EXPECT_FALSE(bFreed) << "held at the open";
  EXPECT_TRUE(bAsked);
  // lstat reads the file type without opening the pipe. The pipe is still a FIFO because the
  // answer was no.
  struct stat info {};
  ASSERT_EQ(lstat("p.fly", &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(Editing, ArrowKeysLayTilesBesideTheLastOne) {
  Load("800 600\n4 100 100\n-1\n");
  ToggleEditor();
  // The tile is centred on the click. Tiles are 40 wide, so a click at 200,200 puts the tile at
  // 180,180.
  ClickAt(200, 200);
  Frames(2);
  ASSERT_NE(TileAt(180, 180), nullptr);
  EXPECT_EQ(game.editor.lastTile, TileAt(180, 180));
  EXPECT_STREQ(game.Message(5), "Use arrow keys to place adjacent tiles.");
  Press(VK_RIGHT);
  Frames(1);
  Press(VK_DOWN);
  Frames(1);
  // Right lays the next tile 40 to the right of the last one, and Down lays one 40 below that
  // newer tile, because lastTile follows each new tile.
  EXPECT_NE(TileAt(220, 180), nullptr);
  EXPECT_NE(TileAt(220, 220), nullptr);
  EXPECT_EQ(game.editor.lastTile, TileAt(220, 220));
}

TEST_F(Editing, ALevelMadeInTheEditorIsSavedLoadedAndPlayed) {
  WriteFile("blank.fly", "800 600\n-1\n");
  ASSERT_TRUE(game.LoadLevel("blank.fly"));
  ToggleEditor();
  // A floor, the zizuzu and an exit zone.
  ClickAt(60, 580);
  Frames(2);
  for (int i = 0; i < 4; ++i) {
    Press(VK_RIGHT);
    Frames(1);
  }
  // Two steps on from the tile type reach kZizuzu. Five more steps, further down, reach kExitZone.
  for (int i = 0; i < 2; ++i) {
    Press(VK_CONTROL);
    Frames(1);
  }
  ASSERT_EQ(game.editor.ghost->objectType, kZizuzu);
  ClickAt(100, 300);
  Frames(2);
  ASSERT_NE(game.zizuzu, nullptr);
  EXPECT_EQ(game.zizuzu->Get("x"), 100);
  for (int i = 0; i < 5; ++i) {
    Press(VK_CONTROL);
    Frames(1);
  }
  ASSERT_EQ(game.editor.ghost->objectType, kExitZone);
  // The click at 760,400 fixes one corner. The mouse then moves by (-160, -200) and the button is
  // held on that frame, so the drag ends at 600,200. The zone is stored with left below right and
  // top below bottom.
  ClickAt(760, 400);
  int f = machine.Frame();
  machine.MoveMouse(f + 2, -160, -200);  // dragged up and left
  machine.HoldButton(0, f + 2, f + 2);
  Frames(2);
  ExitZone* zone = nullptr;
  // The ghost is also of type kExitZone, so it is skipped here.
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next())
    if (c.Current()->objectType == kExitZone && c.Current() != game.editor.ghost)
      zone = static_cast<ExitZone*>(c.Current());
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(zone->bPlaced);
  EXPECT_EQ(zone->zone.left, 600);
  EXPECT_EQ(zone->zone.top, 200);
  EXPECT_EQ(zone->zone.right, 760);
  EXPECT_EQ(zone->zone.bottom, 400);

  // S, then "4" and Enter at the prompt; a second Enter answers "Saved.".
  f = machine.Frame();
  machine.PressKey('S', f);
  machine.PressKey('4', f + 1);
  machine.PressKey(VK_RETURN, f + 2);
  machine.PressKey(VK_RETURN, f + 4);
  Frames(1);
  // The name typed at the prompt, 4, becomes 4.fly in the current folder.
  std::ifstream saved("4.fly");
  ASSERT_TRUE(saved);
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_NE(text.str().find("\n4 100 300"), std::string::npos);
  EXPECT_NE(text.str().find("\n9 600 200 760 400"), std::string::npos);
  EXPECT_NE(text.str().find("\n2 40 560 0\n2 80 560 0"), std::string::npos);
  // The file ends with the next level's name, 5.fly for a level saved as 4.
  EXPECT_EQ(text.str().substr(text.str().size() - 6), "\n5.fly");

  // Clear, then load it back.
  Press('C');
  // C, pressed alone, clears the level at once. The width goes to 1000, not the loaded 800.
  EXPECT_EQ(game.zizuzu, nullptr);
  EXPECT_EQ(game.levelWidth, 1000);
  Frames(1);
  f = machine.Frame();
  machine.PressKey('L', f);
  machine.PressKey('4', f + 1);
  machine.PressKey(VK_RETURN, f + 2);
  Frames(1);
  ASSERT_NE(game.zizuzu, nullptr);
  EXPECT_EQ(game.levelWidth, 800);
  ASSERT_NE(game.editor.ghost, nullptr);

  // Play it: back to the game and into the exit zone.
  Frames(2);
  ToggleEditor();
  ASSERT_FALSE(game.bEditing);
  // Leaving the editor removes the ghost.
  EXPECT_EQ(game.editor.ghost, nullptr);
  MouseTo(680, 300);
  // Runs up to 60 frames with the mouse over the zone. A false from RunFrame means the game ended,
  // which fails the test.
  for (int i = 0; i < 60 && !game.bLevelComplete; ++i) ASSERT_TRUE(game.RunFrame());
  EXPECT_EQ(game.bLevelComplete, 1);
  EXPECT_STREQ(game.banner.text, "Level Complete");
}

TEST_F(Editing, FromPlayTheEditorPlacesOnTheTilesTheLevelIsMadeOf) {
  // Level 1 is played with its floor merged into one wall 1600 wide.
  std::string shipped = std::string(here) + "/1.fly";
  ASSERT_TRUE(game.LoadLevel(shipped.c_str()));
  ASSERT_FALSE(game.bEditing);
  std::ifstream file(shipped);
  std::string line;
  int tiles = 0;
  while (std::getline(file, line)) tiles += line.rfind("2 ", 0) == 0;
  // In play the game holds fewer tile objects than the file has tile records.
  ASSERT_LT(CountOf(kTile), tiles);
  ToggleEditor();
  ASSERT_TRUE(game.bEditing);
  // Entering the editor brings back one object per tile record, plus the tile-type ghost.
  EXPECT_EQ(CountOf(kTile) - 1, tiles);  // and the ghost
  EXPECT_NE(TileAt(680, 760), nullptr);

  // A turret on the floor's top, over the tile from 680 to 720.
  for (int i = 0; i < 3; ++i) {
    Press(VK_CONTROL);
    Frames(1);
  }
  ASSERT_EQ(game.editor.ghost->objectType, kTurret);
  Object* turret = game.editor.ghost;
  // The click at 710,765 is on the tile from 680 to 720. The turret is centred over that tile at x
  // 700, with its centre at 754, above the floor top at 760.
  ClickAt(710, 765);
  Frames(2);
  // Placing hands over the old ghost as a level object and makes a new ghost.
  ASSERT_NE(game.editor.ghost, turret);
  EXPECT_EQ(ObjectBox(turret).CenterX(), 700);
  EXPECT_EQ(ObjectBox(turret).CenterY(), 754);

  // A guard on the tile from 1280 to 1320: a quarter of the tile in from its left.
  for (int i = 0; i < 5; ++i) {
    Press(VK_CONTROL);
    Frames(1);
  }
  ASSERT_EQ(game.editor.ghost->objectType, kGuardZero);
  Object* guard = game.editor.ghost;
  ClickAt(1300, 770);
  Frames(2);
  ASSERT_NE(game.editor.ghost, guard);
  // The guard's left edge is at 1290, which is 1280 plus a quarter of the 40-wide tile. Its bottom
  // sits on the floor top at 760.
  EXPECT_EQ(guard->Box().left, 1290);
  EXPECT_EQ(guard->Box().bottom, 760);

  // Play merges the floor again.
  ToggleEditor();
  ASSERT_FALSE(game.bEditing);
  // Back in play, the tile count falls below the record count again.
  EXPECT_LT(CountOf(kTile), tiles);
}

TEST_F(Editing, LoadingAMissingFileKeepsTheLevelAndLeavesOneGhost) {
  Load("800 600\n4 100 100\n2 400 400 0\n-1\n");
  ToggleEditor();
  int before = objectList.Count();
  int f = machine.Frame();
  machine.PressKey('L', f);
  machine.PressKey('9', f + 1);
  machine.PressKey(VK_RETURN, f + 2);
  // Asking for 9.fly, which does not exist, shows "File not found.", and this Return closes that
  // message.
  machine.PressKey(VK_RETURN, f + 4);  // "File not found."
  Frames(2);
  // The count still holds the level and exactly one ghost. The failed load neither clears the
  // objects nor adds a second ghost.
  EXPECT_EQ(objectList.Count(), before);
  EXPECT_NE(game.editor.ghost, nullptr);
}

}  // namespace
}  // namespace lockdown
