// The editor takes keys and clicks as they were given, however fast: a frame may hold Shift
// going down and up around capitals, a Ctrl+S whose Control is let go at once, or a tap whose
// press and release both come before the frame polls the mouse.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "EditorFixture.h"
#include "core/GameServices.h"
#include "core/TypedLists.h"
#include "editor/FenceTool.h"
#include "editor/ModifyTool.h"
#include "game/FenceNode.h"
#include "game/Level.h"
#include "game/Line.h"
#include "game/Ship.h"

class EditorFastInputTest : public EditorFixture {
 protected:
  // Text as `xdotool type --delay 0` gives it, all for one frame: Shift down and up around
  // each capital, every key down and up back to back.
  void queueTypedFast(std::string const& text) {
    for (char c : text) {
      bool const bCapital = c >= 'A' && c <= 'Z';
      if (bCapital) input.press(SDLK_LSHIFT);
      input.tap(bCapital ? c - 'A' + 'a' : c);
      if (bCapital) input.release(SDLK_LSHIFT);
    }
  }

  // A window pixel over the world point at the current camera.
  void moveOver(double x, double y) {
    input.moveTo(pixelFor(x, view.getLeft(), view.getWidth(), getWindowWidth()),
                 pixelFor(y, view.getTop(), view.getHeight(), getWindowHeight()));
  }

  FenceNode* postNear(double x, double y) {
    for (int i = 0; i < fenceNodes.size(); i++)
      if (dist(fenceNodes.at(i)->getCenter(), Point(x, y)) < 2) return fenceNodes.at(i);
    return nullptr;
  }
};

TEST_F(EditorFastInputTest, ANameTypedFastAtF9KeepsItsCapitals) {
  // A file of the name would be asked about, and no answer comes.
  ASSERT_FALSE(std::filesystem::exists("ABCDEFghij-45 XY.lev"));
  enterEmptyEditor();
  tapKey(SDLK_F6);
  clickAt(200, 200);
  input.tap(SDLK_F9);
  input.nextFrame();
  // The whole name and Return reach the prompt in one frame, Shift up by then.
  queueTypedFast("ABCDEFghij-45 XY");
  input.tap(SDLK_RETURN);
  input.nextFrame();
  frame();
  EXPECT_FALSE(std::filesystem::exists("abcdefghij-45 xy.lev"));
  ASSERT_TRUE(std::filesystem::exists("ABCDEFghij-45 XY.lev"));
  EXPECT_NE(readFile("ABCDEFghij-45 XY.lev").find("FenceNode"), std::string::npos);
  EXPECT_EQ(getCurrLevel(), "ABCDEFghij-45 XY.lev");
}

// F9 and the whole name with Return in one frame: the prompt takes every key-down after F9,
// in order, a key down twice as twice.
TEST_F(EditorFastInputTest, ANameTypedInTheFrameOfF9IsSavedAsTyped) {
  ASSERT_FALSE(std::filesystem::exists("abba1122Zz.lev"));
  enterEmptyEditor();
  tapKey(SDLK_F6);
  clickAt(200, 200);
  input.tap(SDLK_F9);
  queueTypedFast("abba1122Zz");
  input.tap(SDLK_RETURN);
  input.nextFrame();
  // Ends a prompt that lost the name: an empty name saves nothing.
  input.tap(SDLK_RETURN);
  input.nextFrame();
  frame();
  EXPECT_TRUE(std::filesystem::exists("abba1122Zz.lev"));
  EXPECT_EQ(getCurrLevel(), "abba1122Zz.lev");
  // Nothing typed reached the editor: the fence tool is still current.
  EXPECT_EQ(currTool, static_cast<EditorTool*>(&fenceTool));
}

// Thrust keys typed into a name do not stay held: back in play the ship keeps still.
TEST_F(EditorFastInputTest, KeysTypedFastIntoANameAreNotHeldInPlay) {
  ASSERT_FALSE(std::filesystem::exists("swad.lev"));
  enterAndPlacePost();
  input.tap(SDLK_F9);
  input.nextFrame();
  // The name comes over two frames of the prompt, each key down and up within its frame.
  queueTypedFast("swa");
  input.nextFrame();
  queueTypedFast("d");
  input.tap(SDLK_RETURN);
  input.nextFrame();
  frame();
  ASSERT_TRUE(std::filesystem::exists("swad.lev"));
  tapKey('t');
  ASSERT_NE(player, nullptr);
  Point const start = player->getCenter();
  frame(30);
  EXPECT_NEAR(player->getCenter().x, start.x, 0.5);
  EXPECT_NEAR(player->getCenter().y, start.y, 0.5);
  for (int key : {'s', 'w', 'a', 'd'}) EXPECT_EQ(keyCounts[key], 0) << static_cast<char>(key);
}

TEST_F(EditorFastInputTest, ACtrlSWhoseCtrlGoesUpInTheSameFrameSavesAndTheSIsNoPlainKey) {
  enterEmptyEditor();
  tapKey(SDLK_F6);
  clickAt(200, 200);
  // In the fence tool a plain 's' drops the selected post.
  ASSERT_NE(selectedNode, nullptr);
  setCurrentLevel("quick.lev");
  input.press(SDLK_LCTRL);
  input.tap('s');
  input.release(SDLK_LCTRL);
  frame();
  EXPECT_EQ(info[1], "Saved.");
  EXPECT_NE(readFile("quick.lev").find("FenceNode"), std::string::npos);
  EXPECT_NE(selectedNode, nullptr);

  // Control let go before 's' went down: a plain 's', which saves nothing.
  std::filesystem::remove("quick.lev");
  input.press(SDLK_LCTRL);
  input.release(SDLK_LCTRL);
  input.tap('s');
  frame();
  EXPECT_FALSE(std::filesystem::exists("quick.lev"));
  EXPECT_EQ(selectedNode, nullptr);
}

TEST_F(EditorFastInputTest, TapsPlaceAPostEachWhereTheyCame) {
  enterEmptyEditor();
  tapKey(SDLK_F6);
  // Three taps, a frame each: press and release both before the frame polls.
  Point const taps[] = {Point(200, 200), Point(500, 200), Point(500, 450)};
  for (Point const& p : taps) {
    pointAt(p.x, p.y);
    input.tapButton(SDL_BUTTON_LEFT);
    frame();
  }
  ASSERT_EQ(fenceNodes.size(), 3);
  for (Point const& p : taps) EXPECT_NE(postNear(p.x, p.y), nullptr) << p.x << " " << p.y;
  EXPECT_TRUE(postNear(200, 200)->isConnected(postNear(500, 200)));
  EXPECT_TRUE(postNear(500, 200)->isConnected(postNear(500, 450)));

  // Two taps in one frame, the pointer moved between them: two posts, each where its tap came,
  // linked in the order they came.
  moveOver(200, 450);
  input.tapButton(SDL_BUTTON_LEFT);
  moveOver(350, 350);
  input.tapButton(SDL_BUTTON_LEFT);
  frame();
  ASSERT_EQ(fenceNodes.size(), 5);
  ASSERT_NE(postNear(200, 450), nullptr);
  ASSERT_NE(postNear(350, 350), nullptr);
  EXPECT_TRUE(postNear(500, 450)->isConnected(postNear(200, 450)));
  EXPECT_TRUE(postNear(200, 450)->isConnected(postNear(350, 350)));
}

// Shift held only around the tap, inside one frame: the post still snaps to the grid.
TEST_F(EditorFastInputTest, ShiftAtTheTapsOwnMomentSnapsThePost) {
  enterEmptyEditor();
  tapKey(SDLK_F6);
  pointAt(138, 262);
  input.press(SDLK_LSHIFT);
  input.tapButton(SDL_BUTTON_LEFT);
  input.release(SDLK_LSHIFT);
  frame();
  ASSERT_EQ(fenceNodes.size(), 1);
  EXPECT_NEAR(fenceNodes.at(0)->getCenter().x, 100, 0.01);
  EXPECT_NEAR(fenceNodes.at(0)->getCenter().y, 300, 0.01);
}

// A band drawn and let go within one frame selects what it spans.
TEST_F(EditorFastInputTest, ABandPressedAndReleasedInOneFrameSelects) {
  enterEmptyEditor();
  tapKey(SDLK_F6);
  clickAt(300, 300);
  tapKey('w');
  clickAt(500, 300);
  ASSERT_EQ(fenceNodes.size(), 2);
  tapKey(SDLK_F8);
  moveOver(250, 250);
  input.pressButton(SDL_BUTTON_LEFT);
  moveOver(350, 350);
  input.releaseButton(SDL_BUTTON_LEFT);
  frame();
  EXPECT_FALSE(objectsInArea.empty());
  tapKey(SDLK_DELETE);
  ASSERT_EQ(fenceNodes.size(), 1);
  EXPECT_NE(postNear(500, 300), nullptr);
}

// Click, click in one frame: both ends of a line, where each click came.
TEST_F(EditorFastInputTest, TwoClicksInOneFramePlaceALine) {
  enterEmptyEditor();
  tapKey(SDLK_F7);
  int const before = lines.size();
  moveOver(150, 150);
  input.tapButton(SDL_BUTTON_LEFT);
  moveOver(450, 150);
  input.tapButton(SDL_BUTTON_LEFT);
  moveOver(400, 450);
  frame();
  ASSERT_EQ(lines.size(), before + 1);
  Line* line = lines.at(lines.size() - 1);
  EXPECT_NEAR(line->getA().x, 150, 1);
  EXPECT_NEAR(line->getB().x, 450, 1);
  EXPECT_NEAR(line->getB().y, 150, 1);
}
