// Every lockdown test leaves the game's globals as it found them, so that the test program
// passes run whole in one process as well as one test per process: a listener notes them
// before each test and puts them back after it. (The objects, prototypes and graphics are
// freed by the fixtures' TearDown, through Game::Cleanup.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lockdown/Camera.h"
#include "lockdown/Game.h"
#include "lockdown/Guard.h"
#include "lockdown/Input.h"
#include "lockdown/Keys.h"
#include "lockdown/Log.h"
#include "lockdown/Program.h"
#include "lockdown/ReferenceSwitches.h"
#include "lockdown/Screen.h"
#include "lockdown/Tank.h"
#include "lockdown/Zizuzu.h"

namespace lockdown {
namespace {

// Keeps one snapshot, overwritten at each test's start. A restore therefore returns to the state
// just before the test that ended.
class GlobalState : public ::testing::EmptyTestEventListener {
  struct Saved {
    bool bEditing, bHadPause, bFullScans, bQuit, bWindowed;
    String levelName, nextLevelName, loadedName, testLevelFile;
    int levelWidth, levelHeight, bLevelComplete, cameraMode, backgroundColour, messageAge, counter,
        cursorMode, editorCommand;
    // Only the pointer is kept, so the text it points to must still exist when OnTestEnd puts it
    // back.
    const char* logFileName;
    // These hold one entry per key code (256), copied whole in each direction.
    int keyCounters[256];
    bool keyHeldOver[256];
    std::vector<platform::PressedKey> frameKeys;
    int guardDying, guardWalking, tankTread, flashIndex, flashCounter;
    Input input;
    Camera camera;
  };

  // Google Test calls this before the fixture's SetUp. The snapshot therefore holds what the
  // previous test left, before the harness sets up its folder, backend and log.
  void OnTestStart(const ::testing::TestInfo&) override {
    saved.bEditing = game.bEditing;
    saved.bHadPause = game.bHadPause;
    saved.bFullScans = bFullScans;
    saved.bQuit = bQuit;
    saved.bWindowed = bWindowed;
    saved.levelName = game.levelName;
    saved.nextLevelName = game.nextLevelName;
    saved.loadedName = game.editor.loadedName;
    saved.testLevelFile = game.testLevelFile;
    saved.levelWidth = game.levelWidth;
    saved.levelHeight = game.levelHeight;
    saved.bLevelComplete = game.bLevelComplete;
    saved.cameraMode = game.cameraMode;
    saved.backgroundColour = game.backgroundColour;
    saved.messageAge = game.messageAge;
    saved.counter = game.counter;
    saved.cursorMode = game.cursorMode;
    saved.editorCommand = game.editor.command;
    saved.logFileName = logFileName;
    std::copy(std::begin(keyCounters), std::end(keyCounters), saved.keyCounters);
    std::copy(std::begin(keyHeldOver), std::end(keyHeldOver), saved.keyHeldOver);
    saved.frameKeys = frameKeys;
    saved.guardDying = guardDyingCounter;
    saved.guardWalking = guardWalkingCounter;
    saved.tankTread = tankTreadCounter;
    saved.flashIndex = flashIndex;
    saved.flashCounter = flashCounter;
    saved.input = input;
    saved.camera = camera;
  }

  // Called after the fixture's TearDown has run Game::Cleanup. The log is flushed before any
  // global is put back.
  void OnTestEnd(const ::testing::TestInfo&) override {
    FlushLog();
    game.bEditing = saved.bEditing;
    game.bHadPause = saved.bHadPause;
    // Pause, close and terminate requests and the signal are not in the snapshot. They go back to
    // fixed values, so a test that ends paused or asked to quit does not pass that on to the next
    // test.
    game.bPaused = false;
    game.bCloseRequested = false;
    game.bTerminateRequested = false;
    game.terminationSignal = 0;
    bFullScans = saved.bFullScans;
    bQuit = saved.bQuit;
    bWindowed = saved.bWindowed;
    game.levelName = saved.levelName;
    game.nextLevelName = saved.nextLevelName;
    game.editor.loadedName = saved.loadedName;
    game.testLevelFile = saved.testLevelFile;
    game.levelWidth = saved.levelWidth;
    game.levelHeight = saved.levelHeight;
    game.bLevelComplete = saved.bLevelComplete;
    game.cameraMode = saved.cameraMode;
    game.backgroundColour = saved.backgroundColour;
    game.messageAge = saved.messageAge;
    game.counter = saved.counter;
    game.cursorMode = saved.cursorMode;
    game.editor.command = saved.editorCommand;
    // Messages, the status line and the banner are cleared outright rather than restored.
    game.ClearMessages();
    game.statusLine[0] = 0;
    game.banner.framesLeft = 0;
    logFileName = saved.logFileName;
    std::copy(std::begin(saved.keyCounters), std::end(saved.keyCounters), keyCounters);
    std::copy(std::begin(saved.keyHeldOver), std::end(saved.keyHeldOver), keyHeldOver);
    frameKeys = saved.frameKeys;
    guardDyingCounter = saved.guardDying;
    guardWalkingCounter = saved.guardWalking;
    tankTreadCounter = saved.tankTread;
    flashIndex = saved.flashIndex;
    flashCounter = saved.flashCounter;
    input = saved.input;
    camera = saved.camera;
  }

  // Zero-initialised. Every field is written by OnTestStart before OnTestEnd reads it.
  Saved saved{};
};

// Registered before main runs the tests.
[[maybe_unused]] const bool bRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalState);
  // The value exists only so the lambda runs during static initialisation. The appended listener
  // is then owned by Google Test's listener list.
  return true;
}();

}  // namespace
}  // namespace lockdown
