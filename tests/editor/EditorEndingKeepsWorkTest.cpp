// The ways the program ends from outside, and the scratch level of one process: closing the
// window asks as Escape does when the editor holds changes, SIGTERM keeps the changes in a
// recovery file beside the level, and each process plays its own scratch level.
#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "core/TypedLists.h"
#include "editor/KeptLevel.h"
#include "editor/ModifyTool.h"
#include "game/FenceNode.h"
#include "game/Level.h"
#include "game/QorObjMan.h"
#include "presentation/Messages.h"
#include "support/ChildProcess.h"

namespace {}  // namespace

class EditorEndingKeepsWorkTest : public EditorFixture {
 protected:
  void SetUp() override {
    episode = iEpisode;
    level = iLevel;
    EditorFixture::SetUp();
    catchExits();
  }
  void TearDown() override {
    // The program went on after each end: back to play, and to the level it started on.
    if (gameState == static_cast<GameState*>(&editor)) tapKey('t');
    signal(SIGTERM, SIG_DFL);
    EditorFixture::TearDown();
    iEpisode = episode;
    iLevel = level;
  }
  // The window's close, then the answer to the box it may open; true when it asked.
  bool closeAndAnswer(int answer) {
    currMessage.clear();
    input.queueQuit();
    input.nextFrame();
    return answerQuestion(answer, quitQuestion);
  }
  int episode = 0;
  int level = 0;
};

TEST_F(EditorEndingKeepsWorkTest, ClosingTheWindowAsksWhenTheEditorHoldsChanges) {
  enterAndPlacePost();
  int const posts = countOfType(editObjMan, "FenceNode");
  struct Case {
    char const* name;
    int answer;
    int endedWith;
  };
  Case const cases[] = {{"no", 'n', -1}, {"Escape", SDLK_ESCAPE, -1}, {"yes", 'y', 0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(closeAndAnswer(c.answer));
    EXPECT_EQ(endedWith, c.endedWith);
    EXPECT_EQ(countOfType(editObjMan, "FenceNode"), posts);
  }
}

TEST_F(EditorEndingKeepsWorkTest, ASecondCloseWhileAskedEndsAtOnceWithTheWorkKept) {
  std::string const recovery = getRecoveryName(getCurrLevel());
  // The first end the program came to: whether the answer was still to come, and the
  // recovery file then.
  int ends = 0;
  bool bBeforeTheAnswer = false;
  bool bKept = false;
  std::string kept;
  setExitHook([&](int status) {
    if (ends++ > 0) return;
    endedWith = status;
    bBeforeTheAnswer = !input.events.empty();
    bKept = std::filesystem::exists(recovery);
    kept = bKept ? readFile(recovery) : "";
  });
  enterAndPlacePost();
  ASSERT_TRUE(writeLevelFile("edited.lev", worldBounds.getLeft(), worldBounds.getTop(),
                             worldBounds.getRight(), worldBounds.getBottom()));
  struct Case {
    char const* name;
    bool bInPlay;
    int answer;
  };
  // In play the edits live in the scratch level, carried from the editor.
  Case const cases[] = {{"editor, then no", false, 'n'},
                        {"editor, then yes", false, 'y'},
                        {"play, then no", true, 'n'}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bInPlay && gameState == static_cast<GameState*>(&editor)) tapKey('t');
    std::string const expected = readFile(c.bInPlay ? getScratchLevelName() : "edited.lev");
    std::remove(recovery.c_str());
    ends = 0;
    endedWith = -1;
    input.queueQuit();
    input.nextFrame();
    // Closed again while the box asks; the answer comes frames later.
    input.queueQuit();
    input.nextFrame();
    input.nextFrame();
    input.tap(c.answer);
    input.nextFrame();
    frame();
    EXPECT_EQ(endedWith, 0);
    EXPECT_TRUE(bBeforeTheAnswer);
    EXPECT_TRUE(bKept);
    EXPECT_EQ(kept, expected);
  }
  std::remove(recovery.c_str());
}

TEST_F(EditorEndingKeepsWorkTest, AnsweringACloseDoesWhatWasAnsweredInTheEditorAndInPlay) {
  std::string const recovery = getRecoveryName(getCurrLevel());
  bool bKept = false;
  setExitHook([&](int status) {
    endedWith = status;
    bKept = std::filesystem::exists(recovery);
  });
  enterAndPlacePost();
  struct Case {
    char const* name;
    bool bInPlay;
    int answer;
    int endedWith;
  };
  Case const cases[] = {{"editor, no", false, 'n', -1},
                        {"play, no", true, 'n', -1},
                        {"play, Escape", true, SDLK_ESCAPE, -1},
                        {"play, yes", true, 'y', 0},
                        {"editor, yes", false, 'y', 0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    bool const bInEditor = gameState == static_cast<GameState*>(&editor);
    if (c.bInPlay == bInEditor) tapKey('t');
    GameState* const state = gameState;
    endedWith = -1;
    EXPECT_TRUE(closeAndAnswer(c.answer));
    EXPECT_EQ(endedWith, c.endedWith);
    // No keeps playing or editing; yes quits as asked, keeping nothing.
    EXPECT_EQ(gameState, state);
    EXPECT_FALSE(bKept);
    frame(3);
    EXPECT_EQ(endedWith, c.endedWith);
  }
}

TEST_F(EditorEndingKeepsWorkTest, ClosingTheWindowWithNothingUnsavedEndsAtOnce) {
  // In play, and in the editor on the level as loaded.
  EXPECT_FALSE(closeAndAnswer('n'));
  EXPECT_EQ(endedWith, 0);
  endedWith = -1;
  frame();
  tapKey('t');
  ASSERT_EQ(gameState, static_cast<GameState*>(&editor));
  EXPECT_FALSE(closeAndAnswer('n'));
  EXPECT_EQ(endedWith, 0);
}

TEST_F(EditorEndingKeepsWorkTest, SigtermKeepsTheEditsInARecoveryFileBesideTheLevel) {
  catchTermination();
  EXPECT_EQ(getRecoveryName("outpost.lev"), "outpost-recovered.lev");
  std::string const recovery = getRecoveryName(getCurrLevel());
  std::remove(recovery.c_str());

  // In the editor: the level as edited.
  enterAndPlacePost();
  ASSERT_TRUE(writeLevelFile("edited.lev", worldBounds.getLeft(), worldBounds.getTop(),
                             worldBounds.getRight(), worldBounds.getBottom()));
  raise(SIGTERM);
  frame();
  EXPECT_EQ(endedWith, 128 + SIGTERM);
  EXPECT_EQ(readFile(recovery), readFile("edited.lev"));
  std::remove(recovery.c_str());

  // In play after the edits, which live only in the scratch level: that level.
  endedWith = -1;
  tapKey('t');
  ASSERT_EQ(gameState, static_cast<GameState*>(&localState));
  raise(SIGTERM);
  frame();
  EXPECT_EQ(endedWith, 128 + SIGTERM);
  EXPECT_EQ(readFile(recovery), readFile(getScratchLevelName()));
  std::remove(recovery.c_str());

  // Nothing unsaved: no file.
  endedWith = -1;
  loadNextLevel();
  raise(SIGTERM);
  frame();
  EXPECT_EQ(endedWith, 128 + SIGTERM);
  EXPECT_FALSE(std::filesystem::exists(recovery));
}

TEST_F(EditorEndingKeepsWorkTest, EachProcessPlaysItsOwnScratchLevel) {
  enterAndPlacePost();
  int const posts = countOfType(editObjMan, "FenceNode");
  tapKey('t');
  ASSERT_EQ(gameState, static_cast<GameState*>(&localState));
  ASSERT_EQ(countOfType(objMan, "FenceNode"), posts);

  // Another game in the same folder leaves its editor on an empty level, and an older one
  // writes the plain "temp.lev".
  int const status = child::run([] {
    editObjMan.deleteObjects(true);
    return writeScratchLevelAndNoteLeft() ? 0 : 1;
  });
  ASSERT_EQ(status, 0);
  {
    std::ofstream old("temp.lev");
    old << "<triggerRoot> </triggerRoot>\n0 0 500 500\n-1\nEND_OBJECTS\n0\n0\n";
  }
  int scratchLevels = 0;
  for (auto const& entry : std::filesystem::directory_iterator("."))
    scratchLevels += entry.path().filename().string().rfind("temp-", 0) == 0;
  EXPECT_EQ(scratchLevels, 2);

  // This game's editor and play still hold its own level.
  tapKey('t');
  EXPECT_EQ(countOfType(editObjMan, "FenceNode"), posts);
  tapKey('t');
  EXPECT_EQ(countOfType(objMan, "FenceNode"), posts);

  // A process's scratch level goes with it.
  std::string const mine = getScratchLevelName();
  removeScratchLevel();
  EXPECT_FALSE(std::filesystem::exists(mine));
}

// What an ending outside the frame keeps (the kept text) is, after every frame, the level as it
// stands when it holds unsaved changes, and nothing when it holds none: edits by every tool, by
// keys, by clicks and by the mouse's moves alone, loads, clears, and the return from play.
TEST_F(EditorEndingKeepsWorkTest, TheKeptLevelFollowsEveryKindOfEdit) {
  auto const expectKept = [this](char const* step) {
    SCOPED_TRACE(step);
    std::string level, text;
    bool const bHeld = keptLevel().copy(level, text);
    ASSERT_EQ(bHeld, levelChanged());
    if (!bHeld) return;
    EXPECT_EQ(level, getCurrLevel());
    ASSERT_TRUE(writeLevelFile("now.lev", worldBounds.getLeft(), worldBounds.getTop(),
                               worldBounds.getRight(), worldBounds.getBottom()));
    EXPECT_TRUE(text == readFile("now.lev")) << text.size() << " bytes kept";
  };
  tapKey('t');
  ASSERT_EQ(gameState, static_cast<GameState*>(&editor));
  expectKept("entered");
  double const x = view.getXCenter(), y = view.getYCenter();

  tapKey(SDLK_F6);
  clickAt(x - 300, y - 300);
  expectKept("a fence post");
  clickAt(x - 100, y - 300);
  expectKept("a second post, linked");

  tapKey(SDLK_F7);
  clickAt(x - 300, y + 300);
  clickAt(x + 300, y + 300);
  expectKept("a line");

  tapKey(SDLK_F5);
  clickAt(x, y);
  expectKept("an enemy ship");
  clickAt(x + 100, y);
  expectKept("a path node");
  pointAt(x + 100, y);
  tapKey('5');
  expectKept("a path node's speed by key");
  tapKey('w');

  // The band over the ship selects it with its path; the selection then follows the mouse in
  // frames that hold no key nor click.
  tapKey(SDLK_F8);
  dragBand(x - 50, y - 50, x + 150, y + 50);
  expectKept("selected");
  for (int step = 1; step <= 3; step++) {
    pointAt(x + 150 + 40 * step, y + 50);
    // The move is kept once the mouse holds still.
    frame();
    expectKept("moved by the mouse alone");
  }
  input.setMods(KMOD_LCTRL);
  pointAt(x + 150, y + 50);
  frame();
  input.setMods(0);
  expectKept("turned by the mouse with Ctrl");
  tapKey(SDLK_RIGHT);
  expectKept("a grid step by an arrow key");
  input.tap(SDLK_TAB);
  input.nextFrame();
  queueTyped("0.5");
  frame();
  expectKept("a speed typed after Tab");
  tapKey(SDLK_DELETE);
  expectKept("the selection deleted");

  tapKey('t');
  ASSERT_EQ(gameState, static_cast<GameState*>(&localState));
  tapKey('t');
  ASSERT_EQ(gameState, static_cast<GameState*>(&editor));
  expectKept("back from play");

  input.tap('c');
  input.nextFrame();
  ASSERT_TRUE(answerQuestion('y', clearQuestion));
  expectKept("cleared");
  tapKey(SDLK_F6);
  clickAt(x, y);
  expectKept("a post on the cleared level");

  input.tap('l');
  input.nextFrame();
  queueTyped("gauntlet");
  ASSERT_TRUE(answerQuestion('y', loadQuestion));
  ASSERT_EQ(getCurrLevel(), "gauntlet.lev");
  expectKept("another level loaded");
  tapKey(SDLK_F6);
  clickAt(x, y);
  expectKept("a post on the loaded level");
  std::remove("now.lev");
}

namespace {
// The level as it stands, as a save writes it.
std::string levelNow() {
  EXPECT_TRUE(writeLevelFile("now.lev", worldBounds.getLeft(), worldBounds.getTop(),
                             worldBounds.getRight(), worldBounds.getBottom()));
  std::string const text = readFile("now.lev");
  std::remove("now.lev");
  return text;
}

std::string keptText() {
  std::string level, text;
  EXPECT_TRUE(keptLevel().copy(level, text));
  return text;
}
}  // namespace

// A selection following the mouse frame after frame is not written out at each of its frames,
// but on the first frame that ends the move, whatever ends it: the mouse holding still, a key,
// a button, another tool.
TEST_F(EditorEndingKeepsWorkTest, ASelectionMovedByTheMouseIsKeptWhenTheMoveEnds) {
  enterAndPlacePost();
  double const x = view.getXCenter(), y = view.getYCenter();
  FenceNode* post = nullptr;
  for (Creatable2d* object : editObjMan.getList())
    if (FenceNode* node = dynamic_cast<FenceNode*>(object))
      if (!post || std::hypot(node->getCenter().x - x, node->getCenter().y - y) <
                       std::hypot(post->getCenter().x - x, post->getCenter().y - y))
        post = node;
  ASSERT_NE(post, nullptr);
  struct Case {
    char const* name;
    std::function<void()> end;
  };
  Case const cases[] = {
      {"held still", [this] { frame(); }},
      {"a key that edits nothing", [this] { tapKey('-'); }},
      {"a button pressed",
       [this] {
         input.pressLeft();
         frame();
       }},
      {"another tool", [this] { tapKey(SDLK_F6); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // A band around the post selects it.
    tapKey(SDLK_F8);
    Point const at = post->getCenter();
    dragBand(at.x - 20, at.y - 20, at.x + 20, at.y + 20);
    ASSERT_FALSE(objectsInArea.empty());
    std::string const before = levelNow();
    ASSERT_EQ(keptText(), before);
    int const rebuilds = countKeptLevelRebuilds();
    for (int step = 1; step <= 20; step++) pointAt(at.x + 20 - 4 * step, at.y + 20 + 2 * step);
    EXPECT_EQ(countKeptLevelRebuilds(), rebuilds) << "written out during the move";
    c.end();
    std::string const now = levelNow();
    EXPECT_NE(now, before) << "the post did not move";
    EXPECT_TRUE(keptText() == now) << "the move's end not kept";
    EXPECT_EQ(countKeptLevelRebuilds(), rebuilds + 1);
    if (mouse.leftDown()) {
      input.releaseLeft();
      frame();
    }
  }
}

// While a selection goes on following the mouse, the kept level is never more than 30 frames
// behind it: an ending outside the frame loses at most about a second of the move.
TEST_F(EditorEndingKeepsWorkTest, AKeptMoveIsNeverMoreThanThirtyFramesBehind) {
  int const kMostBehind = 30;
  enterAndPlacePost();
  double const x = view.getXCenter(), y = view.getYCenter();
  tapKey(SDLK_F8);
  dragBand(x - 20, y - 20, x + 20, y + 20);
  ASSERT_FALSE(objectsInArea.empty());
  // The level after each frame of the move, the one before it first.
  std::vector<std::string> texts{levelNow()};
  int const rebuilds = countKeptLevelRebuilds();
  int const frames = 100;
  for (int k = 1; k <= frames; k++) {
    // Back and forth by 10 steps of 16 units, never holding still, and drifting down, so that
    // no place of the move comes again.
    int const phase = k % 20;
    pointAt(x + 20 + 16 * (phase < 10 ? phase : 20 - phase), y + 20 + 2 * k);
    texts.push_back(levelNow());
    std::string const kept = keptText();
    bool bRecent = false;
    for (int back = 0; back <= kMostBehind && back <= k; back++)
      bRecent = bRecent || kept == texts.at(k - back);
    ASSERT_TRUE(bRecent) << "frame " << k << ": the kept level is older than " << kMostBehind
                         << " frames";
  }
  // Written out about once in 30 frames, not at every frame.
  EXPECT_GE(countKeptLevelRebuilds() - rebuilds, frames / kMostBehind);
  EXPECT_LE(countKeptLevelRebuilds() - rebuilds, frames / kMostBehind + 1);
  frame();
  EXPECT_TRUE(keptText() == levelNow());
}
