// The editor takes the keys and clicks of a frame one at a time, in the order they came: a
// tool key before a click changes the tool that takes the click, a key let go within its
// frame still acts once, and a turn of the wheel zooms.
#include <SDL.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "core/GameServices.h"
#include "core/TypedLists.h"
#include "editor/FenceTool.h"
#include "editor/HoloDisplayTool.h"
#include "editor/ModifyTool.h"
#include "editor/SnapGrid.h"
#include "editor/UnsavedWork.h"
#include "game/FenceNode.h"
#include "game/Game.h"
#include "game/GameStates.h"
#include "game/Level.h"
#include "game/Line.h"
#include "game/Ship.h"
#include "support/FreshQorGlobals.h"

class EditorInputOrderTest : public EditorFixture {
 protected:
  // A window pixel over the world point at the current camera, with no frame run.
  void moveOver(double x, double y) {
    input.moveTo(pixelFor(x, view.getLeft(), view.getWidth(), getWindowWidth()),
                 pixelFor(y, view.getTop(), view.getHeight(), getWindowHeight()));
  }

  // The editor with an empty level, the camera at (400, 300): entered from play the first time,
  // then cleared (asked first when the case before changed the level).
  void startEmpty(bool bFirst) {
    if (bFirst) {
      enterEmptyEditor();
      return;
    }
    bool const bAsks = levelChanged();
    input.tap('c');
    input.nextFrame();
    if (bAsks) {
      ASSERT_TRUE(answerQuestion('y', clearQuestion));
    } else {
      frame();
    }
    ASSERT_EQ(editObjMan.size(), 0);
  }

  // A ship with its path placed in an empty editor and selected with the modify tool, the
  // selection settled onto the pointer's offset from the grid point of the release; null when
  // no ship was placed.
  Ship* startWithSelectedShip(bool bFirst) {
    startEmpty(bFirst);
    PathFollower* ship = placeSelectedShipWithPath();
    if (!ship) return nullptr;
    frame();
    return dynamic_cast<Ship*>(ship);
  }

  int postsNear(double x, double y) {
    int n = 0;
    for (int i = 0; i < fenceNodes.size(); i++)
      if (dist(fenceNodes.at(i)->getCenter(), Point(x, y)) < 2) n++;
    return n;
  }
  // A quick press: down and up within the frame, or let go in the frame after.
  void quickPress(int key, bool bUpInTheNextFrame) {
    if (!bUpInTheNextFrame) {
      input.tap(key);
      return;
    }
    input.press(key);
    frame();
    input.release(key);
  }
};

// With the modify tool current, a tool key and a tap in one frame: the tap goes to the tool
// that is current at its moment.
TEST_F(EditorInputOrderTest, AToolKeyAndATapInOneFrameAreTakenInTheirOrder) {
  struct Case {
    char const* name;
    bool bKeyFirst;
    int posts;
    EditorTool* tool;
  };
  Case const cases[] = {{"F6 then a tap places a post", true, 1, &fenceTool},
                        {"a tap then F6 is the modify tool's", false, 0, &fenceTool}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    startEmpty(&c == cases);
    tapKey(SDLK_F8);
    ASSERT_EQ(currTool, static_cast<EditorTool*>(&modifyTool));
    moveOver(300, 300);
    if (c.bKeyFirst) input.tap(SDLK_F6);
    input.tapButton(SDL_BUTTON_LEFT);
    if (!c.bKeyFirst) input.tap(SDLK_F6);
    frame();
    EXPECT_EQ(currTool, c.tool);
    EXPECT_EQ(fenceNodes.size(), c.posts);
    EXPECT_EQ(postsNear(300, 300), c.posts);
  }
}

// In the line tool, in one frame: a click, 'w', a click and a click. The first click's half
// line goes with 'w', and the two clicks after it place a finish line.
TEST_F(EditorInputOrderTest, KeysAmongClicksOfOneFrameActBetweenThem) {
  enterEmptyEditor();
  tapKey(SDLK_F7);
  int const before = lines.size();
  moveOver(150, 150);
  input.tapButton(SDL_BUTTON_LEFT);
  input.tap('w');
  moveOver(250, 300);
  input.tapButton(SDL_BUTTON_LEFT);
  moveOver(550, 300);
  input.tapButton(SDL_BUTTON_LEFT);
  moveOver(400, 450);
  frame();
  ASSERT_EQ(lines.size(), before + 1);
  ASSERT_EQ(finishLines.size(), 1);
  Line* line = lines.at(lines.size() - 1);
  EXPECT_EQ(static_cast<Line*>(finishLines.at(0)), line);
  EXPECT_NEAR(line->getA().x, 250, 1);
  EXPECT_NEAR(line->getA().y, 300, 1);
  EXPECT_NEAR(line->getB().x, 550, 1);
  EXPECT_FALSE(currLine->partiallyPlaced());
}

// A zoom key that goes down and up before the frame runs, or goes down in one frame and up in
// the next, zooms once, centred on the mouse.
TEST_F(EditorInputOrderTest, AQuickTapOfAZoomKeyZoomsOnce) {
  struct Case {
    int key;
    bool bUpInTheNextFrame;
    float factor;
  };
  Case const cases[] = {{'-', false, 2.0f},
                        {'=', false, 0.5f},
                        {'+', false, 0.5f},
                        {'-', true, 2.0f},
                        {'=', true, 0.5f}};
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.key)) +
                 (c.bUpInTheNextFrame ? " up in the next frame" : " tapped"));
    startEmpty(&c == cases);
    pointAt(500, 400);
    float const width = view.getWidth();
    quickPress(c.key, c.bUpInTheNextFrame);
    frame();
    EXPECT_FLOAT_EQ(view.getWidth(), width * c.factor);
    EXPECT_NEAR(view.getXCenter(), 500, 2);
    EXPECT_NEAR(view.getYCenter(), 400, 2);
    frame(8);
    EXPECT_FLOAT_EQ(view.getWidth(), width * c.factor);
  }
}

// A turn of the wheel (SDL 1.2 gives it as a press and release of button 4 or 5) is one zoom
// step centred where the pointer was, and no click for the tool.
TEST_F(EditorInputOrderTest, AWheelTurnZoomsOneStepAboutThePointer) {
  enterEmptyEditor();
  ASSERT_EQ(currTool, static_cast<EditorTool*>(&fenceTool));
  pointAt(500, 400);
  float const width = view.getWidth();
  input.tapButton(SDL_BUTTON_WHEELDOWN);
  frame();
  EXPECT_FLOAT_EQ(view.getWidth(), width * 2);
  EXPECT_NEAR(view.getXCenter(), 500, 2);
  EXPECT_NEAR(view.getYCenter(), 400, 2);
  frame(3);
  EXPECT_FLOAT_EQ(view.getWidth(), width * 2);
  // Two notches up in one frame: two steps in.
  input.tapButton(SDL_BUTTON_WHEELUP);
  input.tapButton(SDL_BUTTON_WHEELUP);
  frame();
  EXPECT_FLOAT_EQ(view.getWidth(), width / 2);
  EXPECT_EQ(fenceNodes.size(), 0);
}

// A tap of an arrow key moves the modify tool's selection one grid step.
TEST_F(EditorInputOrderTest, AQuickTapOfAnArrowKeyMovesTheSelectionOneGridStep) {
  struct Case {
    int key;
    bool bUpInTheNextFrame;
    double dx, dy;
  };
  Case const cases[] = {{SDLK_LEFT, false, -1, 0}, {SDLK_RIGHT, false, 1, 0},
                        {SDLK_UP, false, 0, -1},   {SDLK_DOWN, false, 0, 1},
                        {SDLK_LEFT, true, -1, 0},  {SDLK_DOWN, true, 0, 1}};
  for (Case const& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + (c.bUpInTheNextFrame ? " up in the next frame" : ""));
    Ship* const ship = startWithSelectedShip(&c == cases);
    ASSERT_NE(ship, nullptr);
    Point const before = ship->getCenter();
    quickPress(c.key, c.bUpInTheNextFrame);
    frame();
    Point const after = ship->getCenter();
    EXPECT_NEAR(after.x - before.x, c.dx * gridGap, 0.01);
    EXPECT_NEAR(after.y - before.y, c.dy * gridGap, 0.01);
    // Once only, on either axis.
    frame(8);
    Point const later = ship->getCenter();
    EXPECT_NEAR(later.x, after.x, 0.01);
    EXPECT_NEAR(later.y, after.y, 0.01);
  }
}

// With the path tool opened from the ship tool, 'a', 'd', 's' or 'w' goes back to the ship
// tool, and every one of those keys in that frame is spent on the way back: none steps the
// ship type, whatever their order. A key of the next frame is the ship tool's.
TEST_F(EditorInputOrderTest, KeysOfTheFrameThatEndsATemporaryToolAreNotTheReturnedTools) {
  struct Case {
    char const* name;
    std::vector<int> keys;
    // A key of the frame after, 0 for none.
    int nextKey;
    // Ship types stepped forward.
    int steps;
  };
  Case const cases[] = {{"'s' then 'w'", {'s', 'w'}, 0, 0},
                        {"'w' then 's'", {'w', 's'}, 0, 0},
                        {"'w' twice", {'w', 'w'}, 0, 0},
                        {"'s', then 'w' in the next frame", {'s'}, 'w', 1}};
  int const numTypes = holoTypes.size();
  ASSERT_GE(numTypes, 2);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    startEmpty(&c == cases);
    tapKey(SDLK_F5);
    int const index = holoDisplayTool.getTypeIndex();
    clickAt(view.getXCenter(), view.getYCenter());
    ASSERT_EQ(currTool, static_cast<EditorTool*>(&pathTool));
    for (int key : c.keys) input.tap(key);
    frame();
    EXPECT_EQ(currTool, static_cast<EditorTool*>(&holoDisplayTool));
    if (c.nextKey) tapKey(c.nextKey);
    EXPECT_EQ(holoDisplayTool.getTypeIndex(), (index + c.steps) % numTypes);
  }
}

// Arrows stepping in the same frame, held or tapped: only the first of Left, Right, Down, Up
// moves the modify tool's selection, by one grid step on its own axis.
TEST_F(EditorInputOrderTest, OfArrowsSteppingTogetherOnlyTheFirstOfLeftRightDownUpMoves) {
  struct Case {
    char const* name;
    int first, second;
    bool bHeld;
    double dx, dy;
  };
  Case const cases[] = {{"Left and Up held", SDLK_LEFT, SDLK_UP, true, -1, 0},
                        {"Up and Right held", SDLK_UP, SDLK_RIGHT, true, 1, 0},
                        {"Up and Down tapped", SDLK_UP, SDLK_DOWN, false, 0, 1},
                        {"Right and Left tapped", SDLK_RIGHT, SDLK_LEFT, false, -1, 0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ship* const ship = startWithSelectedShip(&c == cases);
    ASSERT_NE(ship, nullptr);
    Point const before = ship->getCenter();
    if (c.bHeld) {
      input.press(c.first);
      input.press(c.second);
      // The frame of the presses, then the first step.
      frame(2);
    } else {
      input.tap(c.first);
      input.tap(c.second);
      frame();
    }
    Point const after = ship->getCenter();
    EXPECT_NEAR(after.x - before.x, c.dx * gridGap, 0.01);
    EXPECT_NEAR(after.y - before.y, c.dy * gridGap, 0.01);
    if (!c.bHeld) continue;
    // The next step, four frames on, is the same one.
    frame(4);
    Point const later = ship->getCenter();
    EXPECT_NEAR(later.x - before.x, 2 * c.dx * gridGap, 0.01);
    EXPECT_NEAR(later.y - before.y, 2 * c.dy * gridGap, 0.01);
    input.release(c.first);
    input.release(c.second);
    frame();
  }
}

// An arrow going down while another is held: from then on only the first of the two in the
// order Left, Right, Down, Up steps the modify tool's selection, on its own beat, whatever
// frame of that beat the second went down in; the other never steps, so there is no diagonal.
TEST_F(EditorInputOrderTest, OfTwoArrowsHeldOnlyTheFirstOfLeftRightDownUpSteps) {
  struct Case {
    char const* name;
    int heldKey, laterKey;
    // Frames from the held key's press to the later key's.
    int framesBetween;
    double dx, dy;
  };
  Case const cases[] = {{"Left, then Down a frame on", SDLK_LEFT, SDLK_DOWN, 1, -1, 0},
                        {"Left, then Down two frames on", SDLK_LEFT, SDLK_DOWN, 2, -1, 0},
                        {"Left, then Down three frames on", SDLK_LEFT, SDLK_DOWN, 3, -1, 0},
                        {"Left, then Down on Left's beat", SDLK_LEFT, SDLK_DOWN, 4, -1, 0},
                        {"Left, then Down five frames on", SDLK_LEFT, SDLK_DOWN, 5, -1, 0},
                        {"Left, then Right", SDLK_LEFT, SDLK_RIGHT, 2, -1, 0},
                        {"Up, then Right", SDLK_UP, SDLK_RIGHT, 2, 1, 0},
                        {"Up, then Right in the frame of Up's step", SDLK_UP, SDLK_RIGHT, 5, 1, 0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ship* const ship = startWithSelectedShip(&c == cases);
    ASSERT_NE(ship, nullptr);
    input.press(c.heldKey);
    frame(c.framesBetween);
    input.press(c.laterKey);
    // Twelve frames from the later key's press: three beats of either key, each one step of
    // the first key alone.
    Point last = ship->getCenter();
    int steps = 0;
    for (int i = 0; i < 12; i++) {
      frame();
      Point const now = ship->getCenter();
      if (now.x == last.x && now.y == last.y) continue;
      SCOPED_TRACE("frame " + std::to_string(i) + " after the later key's press");
      EXPECT_NEAR(now.x - last.x, c.dx * gridGap, 0.01);
      EXPECT_NEAR(now.y - last.y, c.dy * gridGap, 0.01);
      steps++;
      last = now;
    }
    EXPECT_EQ(steps, 3);
    input.release(c.heldKey);
    input.release(c.laterKey);
    frame();
  }
}

// In command mode play hands over to the command overview on Space. A Space typed in the
// editor, in the frame whose 't' goes back to play, was the editor's and does nothing there;
// one typed after the 't' is play's.
TEST_F(EditorInputOrderTest, ASpaceAndTheEditorKeyActInTheirOrder) {
  struct Case {
    char const* name;
    bool bSpaceFirst;
    GameState* state;
  };
  Case const cases[] = {{"Space then 't': the editor's, and play goes on", true, &localState},
                        {"'t' then Space: play's, the overview", false, &commandState}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(gameState, static_cast<GameState*>(&localState));
    tapKey('t');
    ASSERT_EQ(gameState, static_cast<GameState*>(&editor));
    bCommandMode = true;
    if (c.bSpaceFirst) input.tap(' ');
    input.tap('t');
    if (!c.bSpaceFirst) input.tap(' ');
    frame();
    bCommandMode = false;
    EXPECT_EQ(gameState, c.state);
  }
}

// In the editor on outpost, the mouse over an empty place: a click and a key of the frame loop
// or of the game ('t', ']', Escape, 'p') in one frame act in the order they came, each taken by
// what is current at its moment. Each case starts the game afresh, as a test of its own would.
class FrameInputOrderTest : public EditorInputOrderTest {
 protected:
  struct Case {
    char const* name;
    int key;
    bool bClickFirst;
  };

  // The game as started, the editor open on outpost, then one frame with a tap of the left
  // button over (1000, 1800) and a tap of the key, in the case's order.
  void clickAndKeyInOneFrame(Case const& c) {
    if (!bFresh) {
      // As between two tests (tests/support/TestMain.cpp).
      TearDown();
      putBackFreshQorGlobals();
      getHeirarchy().clear();
      SetUp();
    }
    bFresh = false;
    catchExits();
    endedWith = -1;
    ASSERT_EQ(getCurrLevel(), "outpost.lev");
    tapKey('t');
    ASSERT_EQ(gameState, static_cast<GameState*>(&editor));
    ASSERT_EQ(currTool, static_cast<EditorTool*>(&fenceTool));
    postsBefore = fenceNodes.size();
    moveOver(1000, 1800);
    if (!c.bClickFirst) input.tap(c.key);
    input.tapButton(SDL_BUTTON_LEFT);
    if (c.bClickFirst) input.tap(c.key);
    // A box of the case before is gone.
    currMessage.clear();
    bYesno = false;
    // A question that comes is answered no.
    input.answerWhenAsked = 'n';
    bAsked = false;
    input.whileAsked = [this] { bAsked = true; };
    frame();
    input.whileAsked = nullptr;
    input.answerWhenAsked = 0;
  }

  bool bFresh = true;
  bool bAsked = false;
  int postsBefore = 0;
};

TEST_F(FrameInputOrderTest, AClickAndTheEditorKeyActInTheirOrder) {
  Case const cases[] = {{"a click then 't': the editor's click", 't', true},
                        {"'t' then a click: play's click", 't', false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    clickAndKeyInOneFrame(c);
    EXPECT_EQ(gameState, static_cast<GameState*>(&localState));
    // Play plays the level as the editor left it, through the scratch level.
    std::string const played = readFile(getScratchLevelName());
    int posts = 0;
    for (size_t at = played.find("FenceNode"); at != std::string::npos;
         at = played.find("FenceNode", at + 1))
      posts++;
    EXPECT_EQ(posts, postsBefore + (c.bClickFirst ? 1 : 0));
    EXPECT_EQ(hasUnsavedWork(), c.bClickFirst);
  }
}

TEST_F(FrameInputOrderTest, AClickAndALevelStepActInTheirOrder) {
  // After the click the level has unsaved changes: the step asks, and "no" stays on outpost.
  Case const cases[] = {{"a click then ']': the post is outpost's", ']', true},
                        {"']' then a click: the post is gauntlet's", ']', false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    clickAndKeyInOneFrame(c);
    EXPECT_EQ(bAsked, c.bClickFirst);
    EXPECT_EQ(getCurrLevel(), c.bClickFirst ? "outpost.lev" : "gauntlet.lev");
    EXPECT_EQ(postsNear(1000, 1800), 1);
    EXPECT_TRUE(levelChanged());
  }
}

TEST_F(FrameInputOrderTest, AClickAndEscapeActInTheirOrder) {
  // Escape before the click finds nothing unsaved and ends the program at once; after it, it
  // asks, and "no" goes on with the post placed.
  Case const cases[] = {{"a click then Escape: asked", SDLK_ESCAPE, true},
                        {"Escape then a click: ended unasked", SDLK_ESCAPE, false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    clickAndKeyInOneFrame(c);
    EXPECT_EQ(bAsked, c.bClickFirst);
    EXPECT_EQ(endedWith, c.bClickFirst ? -1 : 0);
    EXPECT_EQ(postsNear(1000, 1800), c.bClickFirst ? 1 : 0);
  }
}

TEST_F(FrameInputOrderTest, AClickAndThePauseKeyActInTheirOrder) {
  Case const cases[] = {{"a click then 'p': placed, then paused", 'p', true},
                        {"'p' then a click: paused, nothing placed", 'p', false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    clickAndKeyInOneFrame(c);
    EXPECT_TRUE(bPaused);
    EXPECT_EQ(postsNear(1000, 1800), c.bClickFirst ? 1 : 0);
    tapKey('p');
    EXPECT_FALSE(bPaused);
  }
}
