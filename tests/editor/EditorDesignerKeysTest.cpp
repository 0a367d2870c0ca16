// An afternoon of a level designer's keys, driven frame by frame through the real program:
// every key that would drop unsaved work asks first, a load or save that fails changes
// nothing, Ctrl+key does only what Ctrl+key does, and every typed key arrives.
#include <SDL.h>
#include <sys/stat.h>

#include <cstdio>

#include "EditorFixture.h"
#include "core/Files.h"
#include "core/TypedLists.h"
#include "editor/FenceTool.h"
#include "editor/HoloDisplayTool.h"
#include "editor/LineTool.h"
#include "editor/ModifyTool.h"
#include "editor/PathTool.h"
#include "game/FenceNode.h"
#include "game/Level.h"
#include "game/Line.h"
#include "game/QorObjMan.h"
#include "game/Ship.h"
#include "geometry/PathNode.h"
#include "presentation/Messages.h"

namespace {
bool logHas(LogCapture const& log, std::string const& text) {
  return log.text().find(text) != std::string::npos;
}
}  // namespace

class EditorDesignerKeysTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    catchExits();
  }

  // The key, the name typed into the box it opens (when one is given), then the answer to a
  // question that may follow; true when the question was asked.
  bool pressAndAnswer(int key, std::string const& name, int answer, std::string const& question) {
    currMessage.clear();
    input.tap(key);
    input.nextFrame();
    if (!name.empty()) queueTyped(name);
    return answerQuestion(answer, question);
  }

  // An enemy ship with a path of two nodes, placed in an empty level and selected with the
  // modify tool, ready for Tab; the ship is returned.
  PathFollower* selectShipWithPath() {
    enterEmptyEditor();
    return placeSelectedShipWithPath();
  }

  // Frames of play, at most a few hundred, until a yes/no box shows; the box gets the answer.
  // True when it asked the question.
  bool playUntilAsked(int answer, std::string const& question) {
    currMessage.clear();
    input.answerWhenAsked = answer;
    for (int i = 0; i < 300 && currMessage.empty(); i++) frame();
    input.answerWhenAsked = 0;
    return currMessage.size() == 1 && currMessage[0] == question && bYesno;
  }

  // A speed typed after Tab, then a few frames.
  void typeSpeed(std::string const& typed) {
    input.tap(SDLK_TAB);
    input.nextFrame();
    queueTyped(typed);
    frame(3);
  }

  // A prompt opened by the key and left at once with Escape.
  void openAndLeavePrompt(int key) {
    input.tap(key);
    input.nextFrame();
    input.tap(SDLK_ESCAPE);
    input.nextFrame();
    frame();
  }

  // Two keys down in each frame, then Return.
  void queueTypedFast(std::string const& text) {
    for (size_t i = 0; i < text.size(); i += 2) {
      input.tap(text[i]);
      if (i + 1 < text.size()) input.tap(text[i + 1]);
      input.nextFrame();
    }
    input.tap(SDLK_RETURN);
    input.nextFrame();
  }
};

// Each key that drops the level in the editor asks when it holds unsaved work; "no" keeps the
// work and the level, "yes" goes on.
TEST_F(EditorDesignerKeysTest, EveryKeyThatDropsUnsavedWorkAsksFirst) {
  enterAndPlacePost();
  int const objects = editObjMan.size();
  struct Case {
    char const* name;
    int key;
    char const* typed;
    std::string question;
  };
  Case const cases[] = {
      {"l with a name", 'l', "gauntlet", loadQuestion},
      {"o with a name", 'o', "gauntlet", loadQuestion},
      {"F10 with a name", SDLK_F10, "gauntlet", loadQuestion},
      {"]", ']', "", stepQuestion},
      {"Shift ]", ']', "", stepQuestion},
      {"Escape", SDLK_ESCAPE, "", quitQuestion},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "Shift ]") input.setMods(KMOD_LSHIFT);
    EXPECT_TRUE(pressAndAnswer(c.key, c.typed, 'n', c.question));
    input.setMods(0);
    EXPECT_EQ(editObjMan.size(), objects);
    EXPECT_EQ(getCurrLevel(), "outpost.lev");
    EXPECT_EQ(gameState, static_cast<GameState*>(&editor));
    EXPECT_EQ(endedWith, -1);
    EXPECT_TRUE(levelChanged());
    // The question went with its answer.
    EXPECT_EQ(info[0], " ");
  }
  // Before the first level a step goes nowhere: nothing is asked, and nothing dropped.
  for (int mods : {0, static_cast<int>(KMOD_LSHIFT)}) {
    input.setMods(mods);
    EXPECT_FALSE(pressAndAnswer('[', "", 'y', stepQuestion));
    input.setMods(0);
    EXPECT_EQ(editObjMan.size(), objects);
    EXPECT_EQ(getCurrLevel(), "outpost.lev");
    EXPECT_TRUE(levelChanged());
  }
  // Paused, Escape still asks.
  tapKey('p');
  EXPECT_TRUE(pressAndAnswer(SDLK_ESCAPE, "", 'n', quitQuestion));
  EXPECT_EQ(endedWith, -1);
  tapKey('p');
  EXPECT_EQ(editObjMan.size(), objects);

  // Yes goes on: ']' opens the next level, as its file holds it.
  EXPECT_TRUE(pressAndAnswer(']', "", 'y', stepQuestion));
  EXPECT_EQ(getCurrLevel(), "gauntlet.lev");
  EXPECT_FALSE(levelChanged());
  EXPECT_FALSE(pressAndAnswer('l', "crossfire", 'n', loadQuestion));
  EXPECT_EQ(getCurrLevel(), "crossfire.lev");
}

// Back in play, the edits live only in the scratch level: Escape asks before they go; without
// edits it quits at once.
TEST_F(EditorDesignerKeysTest, EscapeInPlayAsksWhileTheLevelHoldsUnsavedEdits) {
  enterAndPlacePost();
  tapKey('t');
  ASSERT_EQ(gameState, static_cast<GameState*>(&localState));
  EXPECT_TRUE(pressAndAnswer(SDLK_ESCAPE, "", 'n', quitQuestion));
  EXPECT_EQ(endedWith, -1);
  tapKey('p');
  EXPECT_TRUE(pressAndAnswer(SDLK_ESCAPE, "", 'n', quitQuestion));
  EXPECT_EQ(endedWith, -1);
  tapKey('p');
  EXPECT_TRUE(pressAndAnswer(SDLK_ESCAPE, "", 'y', quitQuestion));
  EXPECT_EQ(endedWith, 0);

  // The next level drops the scratch level, once the designer agrees: nothing is left to ask
  // about.
  endedWith = -1;
  EXPECT_TRUE(pressAndAnswer(']', "", 'y', stepQuestion));
  ASSERT_EQ(getCurrLevel(), "gauntlet.lev");
  EXPECT_FALSE(pressAndAnswer(SDLK_ESCAPE, "", 'n', quitQuestion));
  EXPECT_EQ(endedWith, 0);
}

// A level step in play drops the edits carried from the editor (the editor would open the
// level from its file next time): each step asks first; no keeps playing the edited level with
// the edits carried, yes steps. A step with nowhere to go (before the first level of the first
// episode) asks nothing and drops nothing: the edits still count as unsaved.
TEST_F(EditorDesignerKeysTest, ALevelStepInPlayAsksBeforeDroppingCarriedEdits) {
  tapKey('t');
  int const postsInFile = countOfType(editObjMan, "FenceNode");
  tapKey(SDLK_F6);
  double const x = view.getXCenter(), y = view.getYCenter();
  clickAt(x, y);
  clickAt(x + 200, y);
  int const posts = countOfType(editObjMan, "FenceNode");
  ASSERT_EQ(posts, postsInFile + 2);
  tapKey('t');
  ASSERT_EQ(gameState, static_cast<GameState*>(&localState));
  ASSERT_EQ(countOfType(objMan, "FenceNode"), posts);

  struct Case {
    char const* name;
    int key;
    int mods;
    bool bAsks;
  };
  Case const cases[] = {
      {"]", ']', 0, true},
      {"[", '[', 0, false},
      {"Shift ]", ']', KMOD_LSHIFT, true},
      {"Shift [", '[', KMOD_RSHIFT, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    input.setMods(c.mods);
    // Where nothing is asked, a "yes" would have dropped the edits.
    EXPECT_EQ(pressAndAnswer(c.key, "", c.bAsks ? 'n' : 'y', stepQuestion), c.bAsks);
    input.setMods(0);
    frame(2);
    EXPECT_EQ(gameState, static_cast<GameState*>(&localState));
    EXPECT_EQ(getCurrLevel(), "outpost.lev");
    EXPECT_EQ(countOfType(objMan, "FenceNode"), posts);
    EXPECT_EQ(endedWith, -1);
    EXPECT_EQ(info[0], " ");
  }
  // Still carried: Escape asks, and the editor opens the edited level.
  EXPECT_TRUE(pressAndAnswer(SDLK_ESCAPE, "", 'n', quitQuestion));
  EXPECT_EQ(endedWith, -1);
  tapKey('t');
  EXPECT_EQ(countOfType(editObjMan, "FenceNode"), posts);
  tapKey('t');

  EXPECT_TRUE(pressAndAnswer(']', "", 'y', stepQuestion));
  EXPECT_EQ(getCurrLevel(), "gauntlet.lev");
  // Nothing is carried any more: the way back asks nothing, and the editor opens the level as
  // its file holds it.
  EXPECT_FALSE(pressAndAnswer('[', "", 'n', stepQuestion));
  EXPECT_EQ(getCurrLevel(), "outpost.lev");
  tapKey('t');
  EXPECT_EQ(countOfType(editObjMan, "FenceNode"), postsInFile);
}

// A won level goes on to the next one, which would drop the edits it was played with: asked
// first, whether the level was won by its last enemy going or by a finish line. "No" plays on
// in the edited level and asks no more; the editor still opens the edits, and the next play of
// them asks again; "yes" goes on.
TEST_F(EditorDesignerKeysTest, WinningALevelPlayedWithEditsAsksBeforeLeavingIt) {
  struct Case {
    char const* name;
    bool bFinishLine;
  };
  Case const cases[] = {{"every enemy removed", false}, {"a finish line round the start", true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    for (int steps = 0; steps < 3 && getCurrLevel() != "outpost.lev"; steps++) tapKey('[');
    ASSERT_EQ(getCurrLevel(), "outpost.lev");
    ASSERT_EQ(gameState, static_cast<GameState*>(&localState));
    // Where the ship starts, as the screen shows it.
    Point const start = player->getCenter();
    tapKey('t');
    tapKey(SDLK_HOME);
    if (c.bFinishLine) {
      tapKey(SDLK_F7);
      tapKey('w');
      ASSERT_EQ(lineType, "FinishLine");
      double const x = start.x, y = start.y;
      double const ends[4][4] = {{x - 300, y - 150, x + 300, y - 150},
                                 {x - 300, y + 150, x + 300, y + 150},
                                 {x - 150, y - 300, x - 150, y + 300},
                                 {x + 150, y - 300, x + 150, y + 300}};
      for (auto const& e : ends) {
        clickAt(e[0], e[1]);
        clickAt(e[2], e[3]);
      }
      ASSERT_EQ(finishLines.size(), 4);
    } else {
      // The two pirates of the level, each taken in a band and deleted.
      tapKey(SDLK_F8);
      double const pirates[2][2] = {{700, 500}, {1800, 500}};
      for (auto const& at : pirates) {
        pointAt(at[0] - 60, at[1] - 60);
        input.pressLeft();
        frame();
        pointAt(at[0] + 60, at[1] + 60);
        input.releaseLeft();
        frame();
        tapKey(SDLK_DELETE);
      }
      ASSERT_EQ(countOfType(editObjMan, "HoloDisplay"), 0);
    }
    int const enemies = countOfType(editObjMan, "HoloDisplay");
    tapKey('t');
    ASSERT_EQ(gameState, static_cast<GameState*>(&localState));
    // Forward until the ship crosses a line, or at once when no enemy is left.
    if (c.bFinishLine) input.press('w');
    EXPECT_TRUE(playUntilAsked('n', stepQuestion));
    if (c.bFinishLine) input.release('w');
    // Asked no more: a box that came again would be answered and seen.
    currMessage.clear();
    input.answerWhenAsked = 'n';
    frame(30);
    input.answerWhenAsked = 0;
    EXPECT_TRUE(currMessage.empty());
    EXPECT_EQ(getCurrLevel(), "outpost.lev");
    EXPECT_EQ(gameState, static_cast<GameState*>(&localState));
    EXPECT_EQ(countOfType(objMan, "HoloDisplay"), enemies);
    EXPECT_EQ(endedWith, -1);

    // Still carried: the editor opens the edits.
    tapKey('t');
    EXPECT_EQ(countOfType(editObjMan, "HoloDisplay"), enemies);
    EXPECT_EQ(finishLines.size(), c.bFinishLine ? 4 : 0);
    // The ship is back where the editor was opened, past the line: backwards across it.
    tapKey('t');
    if (c.bFinishLine) input.press('s');
    EXPECT_TRUE(playUntilAsked('y', stepQuestion));
    if (c.bFinishLine) input.release('s');
    frame();
    EXPECT_EQ(getCurrLevel(), "gauntlet.lev");
    EXPECT_EQ(endedWith, -1);
  }
}

// Losing the ship restarts the level as it was played: with edits carried from the editor,
// the edited level, not its file.
TEST_F(EditorDesignerKeysTest, LosingTheShipInALevelPlayedWithEditsRestartsTheEditedLevel) {
  tapKey('t');
  int const postsInFile = countOfType(editObjMan, "FenceNode");
  tapKey(SDLK_HOME);
  tapKey(SDLK_F6);
  clickAt(300, 1500);
  clickAt(500, 1500);
  int const posts = countOfType(editObjMan, "FenceNode");
  ASSERT_EQ(posts, postsInFile + 2);
  tapKey('t');
  ASSERT_EQ(gameState, static_cast<GameState*>(&localState));
  ASSERT_EQ(countOfType(objMan, "FenceNode"), posts);
  // Backwards into the level's lower fence, and on against it, until the ship is lost.
  Ship const* const flown = player;
  input.press('s');
  for (int i = 0; i < 600 && player == flown; i++) frame();
  input.release('s');
  frame();
  ASSERT_NE(player, flown) << "the ship was not lost";
  EXPECT_EQ(getCurrLevel(), "outpost.lev");
  EXPECT_EQ(countOfType(objMan, "FenceNode"), posts);
  // Still carried: the editor opens the edits.
  tapKey('t');
  EXPECT_EQ(countOfType(editObjMan, "FenceNode"), posts);
}

// A typo loads nothing: the level stays as it was, unchanged, and the screen and the log say
// so; Ctrl+S then writes the level that was loaded.
TEST_F(EditorDesignerKeysTest, ALoadOfANameWithNoFileLeavesTheLevelAsItWas) {
  tapKey('t');
  int const objects = editObjMan.size();
  ASSERT_GT(objects, 0);
  int const loadKeys[] = {'l', 'o', SDLK_F10};
  for (int key : loadKeys) {
    SCOPED_TRACE(key);
    LogCapture log;
    EXPECT_FALSE(pressAndAnswer(key, "outpsot", 'n', loadQuestion));
    EXPECT_EQ(editObjMan.size(), objects);
    EXPECT_EQ(getCurrLevel(), "outpost.lev");
    EXPECT_FALSE(levelChanged());
    EXPECT_EQ(info[1], "Could not load outpsot.lev.");
    EXPECT_TRUE(logHas(log, "outpsot.lev")) << log.text();
    EXPECT_FALSE(fileExists("outpsot.lev"));
  }
  // Escape quits without a question: nothing was lost.
  EXPECT_FALSE(pressAndAnswer(SDLK_ESCAPE, "", 'n', quitQuestion));
  EXPECT_EQ(endedWith, 0);

  // With unsaved work the typo is told at once, without a question first, and the work stays.
  tapKey(SDLK_F6);
  clickAt(view.getXCenter(), view.getYCenter());
  ASSERT_TRUE(levelChanged());
  EXPECT_FALSE(pressAndAnswer('l', "outpsot", 'n', loadQuestion));
  EXPECT_EQ(editObjMan.size(), objects + 1);
  EXPECT_EQ(info[1], "Could not load outpsot.lev.");
  EXPECT_TRUE(levelChanged());
}

// A name whose file is a FIFO would hold the editor at its open for good: the load refuses it,
// says why, and the level stays as it was.
TEST_F(EditorDesignerKeysTest, ALoadOfAFifoLeavesTheLevelAsItWasAndSaysWhy) {
  tapKey('t');
  int const objects = editObjMan.size();
  ASSERT_EQ(mkfifo("pipe.lev", 0644), 0);
  LogCapture log;
  EXPECT_FALSE(pressAndAnswer('l', "pipe", 'n', loadQuestion));
  std::remove("pipe.lev");
  EXPECT_EQ(editObjMan.size(), objects);
  EXPECT_EQ(getCurrLevel(), "outpost.lev");
  EXPECT_EQ(info[1], "Could not load pipe.lev.");
  EXPECT_TRUE(logHas(log, "Error: failed to load level: pipe.lev (a FIFO, not a regular file)"))
      << log.text();
}

// A save as that fails does not make its name the level Ctrl+S writes.
TEST_F(EditorDesignerKeysTest, AFailedSaveAsKeepsTheCurrentLevel) {
  enterAndPlacePost();
  // A folder where the level would go: it cannot be written.
  ASSERT_EQ(mkdir("taken.lev", 0700), 0);
  input.tap(SDLK_F9);
  input.nextFrame();
  queueTyped("taken");
  input.tap('y');
  input.nextFrame();
  frame();
  // The reason shows beside the failure: the log may be out of reach for the same reason.
  EXPECT_EQ(info[1], "Save failed! taken.lev is a folder");
  EXPECT_EQ(getCurrLevel(), "outpost.lev");
  EXPECT_TRUE(levelChanged());
  rmdir("taken.lev");
}

// Ctrl+S saves and does nothing else: the line tool keeps its kind of line, and Ctrl with
// another key does nothing at all.
TEST_F(EditorDesignerKeysTest, CtrlKeysDoOnlyWhatCtrlKeysDo) {
  tapKey('t');
  tapKey(SDLK_F7);
  ASSERT_EQ(currTool, static_cast<EditorTool*>(&lineTool));
  std::string const kind = lineType;
  setCurrentLevel("mine.lev");
  ctrlTap('s');
  // (The line tool shows the id of a line near the mouse on the line "Saved." goes to.)
  EXPECT_TRUE(fileExists("mine.lev"));
  EXPECT_EQ(lineType, kind);
  ctrlTap('w');
  EXPECT_EQ(lineType, kind);
  ctrlTap('d');
  EXPECT_EQ(currTool, static_cast<EditorTool*>(&lineTool));
  ctrlTap('t');
  EXPECT_EQ(gameState, static_cast<GameState*>(&editor));
  // Without Ctrl, 's' is the line tool's own key.
  tapKey('s');
  EXPECT_NE(lineType, kind);
}

// 'f' reaches the fence tool for a while: the tool chosen before stays the one to go back to.
// 's' or 'w' goes back to it, unseen by it and by the fence tool, so a post placed after 'f'
// stays selected for the next 'f'; 'a' or 'd' steps from it to the tool before or after it,
// which takes the key (the fence tool, after the ship tool, drops the post selection on 'd').
TEST_F(EditorDesignerKeysTest, FReachesTheFenceToolUntilAKeyGoesBackToTheChosenTool) {
  struct Case {
    int key;
    EditorTool* tool;
    bool bPostStaysSelected;
  };
  Case const cases[] = {{'w', &holoDisplayTool, true},
                        {'s', &holoDisplayTool, true},
                        {'d', &fenceTool, false},
                        {'a', &modifyTool, true}};
  tapKey('t');
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.key)));
    if (levelChanged())
      ASSERT_TRUE(pressAndAnswer('c', "", 'y', clearQuestion));
    else
      tapKey('c');
    ASSERT_EQ(editObjMan.size(), 0);
    tapKey(SDLK_F5);
    int const typeIndex = holoDisplayTool.getTypeIndex();
    tapKey('f');
    ASSERT_EQ(currTool, static_cast<EditorTool*>(&fenceTool));
    EXPECT_EQ(selectedTool, static_cast<EditorTool*>(&holoDisplayTool));
    clickAt(view.getXCenter(), view.getYCenter());
    FenceNode* const post = selectedNode;
    ASSERT_NE(post, nullptr);
    tapKey(c.key);
    EXPECT_EQ(currTool, c.tool);
    EXPECT_EQ(selectedTool, c.tool);
    // The ship tool steps its type on 's' and 'w' when it is the one they reach.
    EXPECT_EQ(holoDisplayTool.getTypeIndex(), typeIndex);
    EXPECT_EQ(selectedNode, c.bPostStaysSelected ? post : nullptr);
    if (!c.bPostStaysSelected) continue;
    // Back in the fence tool, the next post is linked to the one placed before.
    tapKey('f');
    clickAt(view.getXCenter() + 150, view.getYCenter());
    ASSERT_NE(selectedNode, post);
    ASSERT_NE(selectedNode, nullptr);
    EXPECT_TRUE(post->isConnected(selectedNode));
    tapKey('w');
    EXPECT_EQ(currTool, c.tool);
  }
}

// Fast typing puts two keys in one frame; every key arrives, in order, in the name boxes.
TEST_F(EditorDesignerKeysTest, EveryKeyTypedArrivesEvenTwoInOneFrame) {
  tapKey('t');
  input.tap('l');
  input.nextFrame();
  queueTypedFast("gauntlet");
  frame();
  EXPECT_EQ(getCurrLevel(), "gauntlet.lev");

  input.tap(SDLK_F9);
  input.nextFrame();
  queueTypedFast("crossfire-2 b");
  frame();
  EXPECT_TRUE(fileExists("crossfire-2 b.lev"));
  EXPECT_EQ(getCurrLevel(), "crossfire-2 b.lev");
}

// Placing after an arrow node leaves no node selected: a click in empty space then is the
// designer's ordinary way, not an error.
TEST_F(EditorDesignerKeysTest, AClickAfterAnArrowNodeLogsNoError) {
  enterEmptyEditor();
  tapKey(SDLK_F5);
  double const x = view.getXCenter(), y = view.getYCenter();
  clickAt(x, y);
  ASSERT_NE(pathObject, nullptr);
  LogCapture log;
  clickAt(x + 150, y, true);
  clickAt(x + 150, y);
  ASSERT_EQ(pathObject->getPathSize(), 2);
  clickAt(x + 150, y + 300);
  clickAt(x - 200, y - 250);
  EXPECT_FALSE(logHas(log, "Error")) << log.text();
}

// A speed multiplier above full speed is refused at entry, on screen, and nothing logs an
// error about it later; one in range is taken.
TEST_F(EditorDesignerKeysTest, ASpeedAboveFullIsRefusedAtEntry) {
  PathFollower* ship = selectShipWithPath();
  ASSERT_NE(ship, nullptr);
  LogCapture log;
  for (char const* typed : {"2.5", "0.5"}) typeSpeed(typed);
  EXPECT_FLOAT_EQ(ship->getPathRef().at(0)->getSpeedMult(), 0.5f);
  typeSpeed("2.5");
  EXPECT_EQ(info[1], "Multiplier 2.5 refused: speeds go from 0 to 1.");
  EXPECT_FLOAT_EQ(ship->getPathRef().at(0)->getSpeedMult(), 0.5f);
  EXPECT_FLOAT_EQ(ship->getPathRef().at(1)->getSpeedMult(), 0.5f);
  EXPECT_FALSE(logHas(log, "Error")) << log.text();
}

// "Saved." belongs to the level: it goes when the level is cleared, loaded or left.
TEST_F(EditorDesignerKeysTest, SavedGoesWithItsLevel) {
  enterAndPlacePost();
  setCurrentLevel("mine.lev");
  ctrlTap('s');
  ASSERT_EQ(info[1], "Saved.");
  tapKey('c');
  EXPECT_EQ(info[1], " ");
  ctrlTap('s');
  ASSERT_EQ(info[1], "Saved.");
  input.tap('l');
  input.nextFrame();
  queueTyped("gauntlet");
  frame();
  EXPECT_EQ(info[1], " ");
  // Not over the shipped level, which the scratch folder only links to.
  setCurrentLevel("mine.lev");
  ctrlTap('s');
  ASSERT_EQ(info[1], "Saved.");
  tapKey('t');
  ASSERT_EQ(gameState, static_cast<GameState*>(&localState));
  EXPECT_NE(info[1], "Saved.");
}

// The refusal of a speed stays on screen long enough to be read, with the frame profiler
// writing its lines every frame as it does in the game, and goes at the next entry.
TEST_F(EditorDesignerKeysTest, ASpeedRefusalStaysReadableUntilTheNextEntry) {
  struct Profiling {
    Profiling() : bWas(bGeneralProfile) { bGeneralProfile = true; }
    ~Profiling() { bGeneralProfile = bWas; }
    bool bWas;
  } const profiling;
  PathFollower* ship = selectShipWithPath();
  ASSERT_NE(ship, nullptr);
  std::string const refusal = "Multiplier 2.5 refused: speeds go from 0 to 1.";
  auto shown = [&] {
    for (std::string const& line : info)
      if (line == refusal) return true;
    return false;
  };
  typeSpeed("2.5");
  // Two seconds of frames.
  frame(60);
  EXPECT_TRUE(shown());
  openAndLeavePrompt(SDLK_TAB);
  EXPECT_FALSE(shown());
}

// A notice goes with what it speaks of: "Saved." with its level when ']' or '[' steps to
// another, a failed load at the next prompt for a name or a number.
TEST_F(EditorDesignerKeysTest, NoticesGoWithTheirLevelOrAtTheNextPrompt) {
  tapKey('t');
  for (int key : {']', '['}) {
    SCOPED_TRACE(static_cast<char>(key));
    // Not over the shipped level, which the scratch folder only links to.
    setCurrentLevel("mine.lev");
    ctrlTap('s');
    ASSERT_EQ(info[1], "Saved.");
    std::string const before = getCurrLevel();
    tapKey(key);
    ASSERT_NE(getCurrLevel(), before);
    EXPECT_EQ(info[1], " ");
  }

  tapKey(SDLK_F8);
  struct Prompt {
    char const* name;
    int key;
  };
  Prompt const prompts[] = {{"F9", SDLK_F9}, {"l", 'l'}, {"F10", SDLK_F10}, {"Tab", SDLK_TAB}};
  for (Prompt const& p : prompts) {
    SCOPED_TRACE(p.name);
    EXPECT_FALSE(pressAndAnswer('l', "outpsot", 'n', loadQuestion));
    ASSERT_EQ(info[1], "Could not load outpsot.lev.");
    openAndLeavePrompt(p.key);
    EXPECT_EQ(info[1], " ");
    EXPECT_EQ(gameState, static_cast<GameState*>(&editor));
    EXPECT_EQ(endedWith, -1);
  }
}

// Declining to save over a file changes nothing: the file, the unsaved work and the view stay
// as they were.
TEST_F(EditorDesignerKeysTest, DecliningAnOverwriteLeavesTheViewAsItWas) {
  enterAndPlacePost();
  writeFile("mine.lev", "kept");
  float const left = view.getLeft(), top = view.getTop();
  float const width = view.getWidth(), height = view.getHeight();
  input.tap(SDLK_F9);
  input.nextFrame();
  queueTyped("mine");
  input.tap('n');
  input.nextFrame();
  // Then any key closes the "cancelled" box.
  input.bKeepPressing = true;
  frame();
  input.bKeepPressing = false;
  frame();
  EXPECT_EQ(readFile("mine.lev"), "kept");
  EXPECT_TRUE(levelChanged());
  EXPECT_EQ(gameState, static_cast<GameState*>(&editor));
  EXPECT_FLOAT_EQ(view.getLeft(), left);
  EXPECT_FLOAT_EQ(view.getTop(), top);
  EXPECT_FLOAT_EQ(view.getWidth(), width);
  EXPECT_FLOAT_EQ(view.getHeight(), height);
}
