// How qor ends, and that it ends only when it must: a hang-up of the terminal that started it
// keeps the work as a termination request does; a recovery file never replaces an older one;
// a window size the display cannot give keeps the present one; with no X display, or no sound
// device, qor ends with status 1 and says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "editor/EditorFixture.h"
#include "game/Level.h"
#include "support/ChildProcess.h"
#include "support/EditInAChild.h"
#include "support/ScratchRunFolder.h"

// Xlib's macros (None, Bool, Status) clash with names in the test framework: last.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {
namespace fs = std::filesystem;

// Child statuses that tell where the child's script broke off.
int const kNotEdited = 90;
int const kWentOn = 91;

// Standard output and standard error of the child go to the pipe.
void sendConsoleTo(child::LogPipe const& pipe) {
  int const fd = open(pipe.path().c_str(), O_WRONLY);
  if (fd < 0) return;
  dup2(fd, 1);
  dup2(fd, 2);
}

// The frame loop as the program runs it, for a while; the program should end in it.
int runFrames() {
  for (int i = 0; i < 200; i++) runFrame();
  return kWentOn;
}

// The "-recovered" files in the folder.
int countRecoveries() {
  int found = 0;
  for (fs::directory_entry const& entry : fs::directory_iterator(fs::current_path()))
    if (entry.path().filename().string().find("-recovered") != std::string::npos) found++;
  return found;
}

// The width of the X display's screen, in pixels; 0 when there is no display.
int getDisplayWidth() {
  Display* const display = XOpenDisplay(nullptr);
  if (!display) return 0;
  int const width = DisplayWidth(display, DefaultScreen(display));
  XCloseDisplay(display);
  return width;
}

// The parent opens no window (the child must not share its connection to the display).
class QorChildTest : public ScratchRunFolder {};

// Runs in the child: a post placed in the editor, then 't' back to play when bInPlay is set.
// What the recovery file should hold is written to "edited.lev".
bool startAndEdit(bool bInPlay) {
  ScriptedInput input;
  if (!startAndPlaceAPost(input)) return false;
  if (!bInPlay)
    return writeLevelFile("edited.lev", worldBounds.getLeft(), worldBounds.getTop(),
                          worldBounds.getRight(), worldBounds.getBottom());
  input.tap('t');
  runFrame();
  // In play the edits live in the scratch level.
  writeFile("edited.lev", readFile(getScratchLevelName()));
  return gameState == static_cast<GameState*>(&localState);
}

class QorEndingTest : public EditorFixture {
 protected:
  void TearDown() override {
    // The editor's objects go when it is left.
    if (gameState == static_cast<GameState*>(&editor)) tapKey('t');
    // Start-up caught both; the next test starts with the default ends.
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    EditorFixture::TearDown();
  }
};
}  // namespace

// The real program, in a child process, edits a level and is hung up on: in the editor, and in
// play with the edits carried from it. It ends as a hang-up ends a program (status 129), the
// work kept in the recovery file.
TEST_F(QorChildTest, AHangUpKeepsTheWorkAsATerminationRequestDoes) {
  struct Case {
    char const* name;
    int signalNumber;
    bool bInPlay;
  };
  Case const cases[] = {{"hang-up in the editor", SIGHUP, false},
                        {"hang-up in play", SIGHUP, true},
                        {"termination in play", SIGTERM, true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    child::LogPipe console;
    int const status = child::run([&] {
      sendConsoleTo(console);
      if (!startAndEdit(c.bInPlay)) return kNotEdited;
      raise(c.signalNumber);
      return runFrames();
    });
    EXPECT_EQ(status, 128 + c.signalNumber) << console.text();
    EXPECT_EQ(readFile("outpost-recovered.lev"), readFile("edited.lev"));
    EXPECT_EQ(countRecoveries(), 1);
    std::remove("outpost-recovered.lev");
  }
}

// An older recovery file, never loaded since, stays as it was: the next one takes a new name,
// which the editor's load takes as typed.
TEST_F(QorEndingTest, ARecoveryFileNeverReplacesAnOlderOne) {
  catchExits();
  writeFile("outpost-recovered.lev", "an earlier session's work");
  enterAndPlacePost();
  tapKey(SDLK_F6);
  clickAt(view.getXCenter() + 200, view.getYCenter());
  int const posts = countOfType(editObjMan, "FenceNode");
  ASSERT_TRUE(writeLevelFile("edited.lev", worldBounds.getLeft(), worldBounds.getTop(),
                             worldBounds.getRight(), worldBounds.getBottom()));
  raise(SIGTERM);
  frame();
  EXPECT_EQ(endedWith, 128 + SIGTERM);
  raise(SIGHUP);
  frame();
  EXPECT_EQ(endedWith, 128 + SIGHUP);
  EXPECT_EQ(readFile("outpost-recovered.lev"), "an earlier session's work");
  EXPECT_EQ(readFile("outpost-recovered-2.lev"), readFile("edited.lev"));
  EXPECT_EQ(readFile("outpost-recovered-3.lev"), readFile("edited.lev"));
  EXPECT_EQ(countRecoveries(), 3);

  input.tap('l');
  input.nextFrame();
  input.answerWhenAsked = 'y';
  queueTyped("outpost-recovered-2");
  frame();
  EXPECT_EQ(getCurrLevel(), "outpost-recovered-2.lev");
  EXPECT_EQ(countOfType(editObjMan, "FenceNode"), posts);
}

// A window manager's drag past the screen's edge asks the full screen qor starts in for a size
// no video mode gives: the screen keeps its size and goes on drawing, with the work in the
// editor as it was.
TEST(QorResizeTest, AResizePastTheScreenKeepsTheScreenAndTheWork) {
  startVideo();
  init();
  pinLoadedLibraries();
  ASSERT_TRUE(videoFlags & SDL_FULLSCREEN);
  int endedWith = -1;
  setExitHook([&](int status) { endedWith = status; });
  bLockFps = false;
  ScriptedInput input;
  input.moveTo(getWindowWidth() / 2, getWindowHeight() / 2);
  auto click = [&](int x) {
    input.moveTo(x, getWindowHeight() / 2);
    runFrame();
    input.pressLeft();
    runFrame();
    input.releaseLeft();
    runFrame();
  };
  for (int key : {static_cast<int>('t'), static_cast<int>(SDLK_F6)}) {
    input.tap(key);
    runFrame();
  }
  click(getWindowWidth() / 2);
  int const posts = countOfType(editObjMan, "FenceNode");
  ASSERT_GT(posts, 0);

  int const displayWidth = getDisplayWidth();
  ASSERT_GT(displayWidth, 0);
  input.queueResize(displayWidth + 1, 700);
  runFrame();
  EXPECT_EQ(endedWith, -1);
  EXPECT_EQ(getWindowWidth(), 800);
  EXPECT_EQ(getWindowHeight(), 600);
  ASSERT_NE(SDL_GetVideoSurface(), nullptr);
  EXPECT_EQ(SDL_GetVideoSurface(), screen);
  EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
  EXPECT_EQ(countOfType(editObjMan, "FenceNode"), posts);
  EXPECT_TRUE(levelChanged());
  // The editor still draws, and takes the next click as another post.
  glReadBuffer(GL_BACK);
  EXPECT_GT(countLit(0, 0, 800, 600), 0);
  click(getWindowWidth() / 2 + 150);
  EXPECT_EQ(countOfType(editObjMan, "FenceNode"), posts + 1);
  // The editor's objects go when it is left.
  input.tap('t');
  runFrame();
  setExitHook(nullptr);
  signal(SIGTERM, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
}

// Started with no X display, or with one that is gone, qor ends at start-up with status 1
// and says why, in place of drawing into the terminal; so it does when the video driver the
// user chose gives no OpenGL screen.
TEST_F(QorChildTest, WithNoOpenGLScreenQorEndsWithStatus1AndSaysWhy) {
  struct Case {
    char const* display;
    char const* driver;
    char const* said;
  };
  char const* const here = getenv("DISPLAY");
  // No X server listens as display 1999 here.
  Case const cases[] = {
      {nullptr, nullptr,
       "qor: cannot open a window: qor needs an X display with OpenGL, and DISPLAY is not set"},
      {":1999", nullptr, "qor: cannot open a window on the X display \":1999\""},
      {here, "dummy", "qor: cannot set the 800 by 600 OpenGL video mode (video driver dummy)"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.said);
    child::LogPipe console;
    int const status = child::run([&] {
      sendConsoleTo(console);
      // As a user's shell holds them.
      if (c.driver)
        setenv("SDL_VIDEODRIVER", c.driver, 1);
      else
        unsetenv("SDL_VIDEODRIVER");
      if (c.display)
        setenv("DISPLAY", c.display, 1);
      else
        unsetenv("DISPLAY");
      bFullscreen = false;
      init();
      bLockFps = false;
      return runFrames();
    });
    std::string const told = console.text();
    EXPECT_EQ(status, 1) << told.substr(0, 400);
    EXPECT_NE(told.find(c.said), std::string::npos) << told.substr(0, 400);
  }
}

// With no sound device qor cannot start; it says so, and how to play without sound.
TEST(QorSoundDeviceTest, WithNoSoundDeviceQorEndsWithStatus1AndSaysHowToPlayWithoutSound) {
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "no such driver", 1);
        startQorInAWindow();
        exit(4);
      },
      ::testing::ExitedWithCode(1),
      "qor: cannot open the audio device: .*\\(SDL_AUDIODRIVER=dummy plays without sound\\)");
}
