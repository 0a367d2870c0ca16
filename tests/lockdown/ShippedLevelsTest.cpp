// The shipped levels played as a player plays them, through the mouse and the keys alone,
// at a hand's pace: from the title through every level to the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Harness.h"
#include "WorldHarness.h"
#include "lockdown/Camera.h"
#include "lockdown/Input.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {
namespace {

constexpr int kFramesPerSecond = 1000 / static_cast<int>(kFrameMilliseconds);

// Counts the zizuzu's hits and deaths, frame by frame. The test reads it; the player
// never does.
class ZizuzuWatch {
 public:
  void Start() {
    hits = deaths = 0;
    health = Health();
    lives = Lives();
  }
  void AfterFrame() {
    if (!game.zizuzu) return;
    int h = Health(), l = Lives();
    if (l < lives) {
      ++deaths;
      ++hits;
    } else if (h < health) {
      hits += health - h;
    }
    health = h;
    lives = l;
  }
  int hits = 0, deaths = 0;

 private:
  static int Health() { return static_cast<int>(game.zizuzu->Get("health")); }
  static int Lives() { return static_cast<int>(game.zizuzu->Get("lives")); }
  int health = 0, lives = 0;
};

// Nobody at the mouse: a level's start must leave the player time to find it.
class QuietStart : public testing::World {};

TEST_F(QuietStart, NoShippedLevelHitsAnIdleZizuzuInItsFirstThreeSeconds) {
  for (const char* name : {"1.fly", "2.fly", "3.fly"}) {
    ASSERT_TRUE(game.LoadLevel(name)) << name;
    ASSERT_NE(game.zizuzu, nullptr) << name;
    ZizuzuWatch watch;
    watch.Start();
    int firstHit = 0;
    for (int frame = 1; frame <= 3 * kFramesPerSecond; ++frame) {
      ASSERT_TRUE(game.RunFrame());
      watch.AfterFrame();
      if (watch.hits > 0 && !firstHit) firstHit = frame;
    }
    EXPECT_EQ(watch.hits, 0) << name << ": first hit " << firstHit * kFrameMilliseconds
                             << " ms into the level";
    EXPECT_EQ(game.zizuzu->Get("health"), 3) << name;
    EXPECT_EQ(game.zizuzu->Get("lives"), 3) << name;
  }
}

// How a player handles the mouse: the hand moves the cursor at most `hand` pixels a
// frame; a click holds the button for a few frames; after each click the player takes
// `reaction` frames to see what it did; at a level's start `start` frames pass before the
// hand moves at all.
struct Hand {
  const char* name;
  int hand, reaction, start;
};

void PrintTo(const Hand& hand, std::ostream* out) { *out << hand.name << " player"; }

// A player at the mouse who watches the screen. The route of each level is authored from
// its layout: level points to fly to, places to stop and fight, a terminal to click, and
// the terminal menu, which keeps the screen's top-left corner. The play fails as soon as
// the zizuzu loses a life.
class Playthrough : public testing::Headless, public ::testing::WithParamInterface<Hand> {
 protected:
  static constexpr int kClickFrames = 3;

  void TearDown() override {
    machine.onPresent = nullptr;
    Headless::TearDown();
  }

  bool Lost() const { return watch.deaths > 0 || HasFatalFailure(); }
  int ZX() const { return static_cast<int>(game.zizuzu->Get("x")); }
  int ZY() const { return static_cast<int>(game.zizuzu->Get("y")); }

  // One frame of play, the button held while firing.
  void Step() {
    int f = machine.Frame();
    if (bFire) machine.HoldButton(0, f, f);
    int hits = watch.hits;
    ASSERT_TRUE(game.RunFrame());
    watch.AfterFrame();
    ++levelFrames;
    if (watch.hits != hits || levelFrames % kFramesPerSecond == 0)
      trace += " " + std::to_string(levelFrames) + (watch.hits != hits ? "!" : ":") +
               std::to_string(ZX()) + "," + std::to_string(ZY());
  }
  void Wait(int frames) {
    for (int i = 0; i < frames && !Lost(); ++i) Step();
  }
  // The hand takes the cursor one stretch of its way toward a level point.
  void MoveHandToward(int x, int y) {
    int hand = GetParam().hand;
    machine.MoveMouse(machine.Frame(), std::clamp(x - input.x, -hand, hand),
                      std::clamp(y - input.y, -hand, hand));
    Step();
  }
  void GlideTo(int x, int y) {
    for (int i = 0; i < 300 && (input.x != x || input.y != y) && !Lost(); ++i) MoveHandToward(x, y);
  }
  // The cursor to a level point, then the zizuzu after it until it is there or stops; a
  // zizuzu that neither gets there nor stops within half a minute fails the play.
  void FlyTo(int x, int y) {
    GlideTo(x, y);
    int still = 0, lastX = ZX(), lastY = ZY();
    for (int frames = 0;
         !Lost() && (std::abs(ZX() - x) > 4 || std::abs(ZY() - y) > 4) && still < 10; ++frames) {
      if (frames == 30 * kFramesPerSecond) {
        ADD_FAILURE() << "the zizuzu did not reach (" << x << ", " << y << ") in 30 s";
        return;
      }
      Step();
      still = ZX() == lastX && ZY() == lastY ? still + 1 : 0;
      lastX = ZX();
      lastY = ZY();
    }
  }
  void Route(const std::vector<std::pair<int, int>>& points) {
    for (auto [x, y] : points) FlyTo(x, y);
  }
  // Stopped at a point with the button held, weaving up and down so that shots aimed at
  // the zizuzu find it gone: the zizuzu outflies its own shots, so it fights standing.
  void Fight(int x, int y, int frames, int reach = 60) {
    FlyTo(x, y);
    bFire = true;
    int side = -1;
    for (int i = 0; i < frames && !Lost(); ++i) {
      MoveHandToward(x, y + side * reach);
      if (std::abs(ZY() - (y + side * reach)) <= 4) side = -side;
    }
    bFire = false;
  }
  void Press(int button) {
    machine.HoldButton(button, machine.Frame(), machine.Frame() + kClickFrames - 1);
    Wait(kClickFrames + 1);  // let go, and so clicked, on the last
    Wait(GetParam().reaction);
  }
  void ClickAt(int x, int y) {
    GlideTo(x, y);
    Press(0);
  }
  void RightClick() { Press(1); }
  // The terminal menu's items, 20 pixels each, from 10 pixels inside the screen's corner.
  void ChooseTerminalCommand(int item) {
    ClickAt(camera.view.left + 30, camera.view.top + 20 + 20 * item);
  }

  void StartLevel() {
    watch.Start();
    trace.clear();
    levelFrames = 0;
    bFire = false;
    Wait(GetParam().start);  // finding the mouse
  }
  // Where the zizuzu was every second and at every hit (marked "!"), for a failure's note.
  std::string Trace() const {
    return std::to_string(watch.hits) + " hits, " + std::to_string(watch.deaths) + " deaths in " +
           std::to_string(levelFrames) + " frames;" + trace;
  }
  // The route ends in the exit zone's middle: the level is complete within two seconds.
  void FinishLevel(int level) {
    for (int i = 0; i < 60 && !game.bLevelComplete && !Lost(); ++i) Step();
    ASSERT_FALSE(Lost()) << "level " << level << ": " << Trace();
    ASSERT_TRUE(game.bLevelComplete) << "level " << level << " not finished: " << Trace();
    hits.push_back(watch.hits);
  }
  // The banner's frames run out and the next level, of this size, comes on.
  void NextLevel(int width, int height) {
    for (int i = 0; i < 60 && game.bLevelComplete; ++i) Step();
    ASSERT_FALSE(game.bLevelComplete);
    ASSERT_EQ(game.levelWidth, width);
    ASSERT_EQ(game.levelHeight, height);
  }

  // Level 1: the security-3 terminal beside the start switches off the turret and the
  // tank; the guard on the floor is shot from behind; over the ledge to the exit.
  void PlayLevel1() {
    StartLevel();
    ClickAt(255, 735);
    ChooseTerminalCommand(0);  // "Deactivate all turrets"
    ChooseTerminalCommand(1);  // "Deactivate all tanks"
    RightClick();
    Route({{350, 680}});
    Fight(600, 680, 45);
    Route({{1100, 440}, {1300, 440}, {1515, 655}});
  }
  // Level 2: the security-2 terminal beside the start switches off the three turrets of
  // the pillar; then high over the guards to the exit on the right.
  void PlayLevel2() {
    StartLevel();
    ClickAt(95, 655);
    ChooseTerminalCommand(0);
    RightClick();
    Route({{400, 400}, {1000, 300}, {1500, 300}, {1875, 385}});
  }
  // Level 3: along the bottom corridor, past a guard shot from behind, to the security-4
  // terminal at its end, which switches off every turret and tank; then back and up the
  // zigzag of corridors, a guard from behind in the middle one and one face to face in
  // the upper one, to the exit in the top-left corner.
  void PlayLevel3() {
    StartLevel();
    Route({{300, 1080}});
    Fight(500, 1060, 45);
    Route({{1300, 1080}});
    ClickAt(1415, 1135);
    ChooseTerminalCommand(0);
    ChooseTerminalCommand(1);
    RightClick();
    Route({{1300, 1080}, {200, 1060}, {200, 790}, {500, 790}});
    Fight(700, 790, 45);
    Route({{1300, 790}, {1300, 530}, {800, 530}});
    Fight(700, 530, 90);
    Route({{200, 530}, {200, 300}, {160, 240}});
  }

  ZizuzuWatch watch;
  std::string trace;
  bool bFire = false;
  int levelFrames = 0;
  std::vector<int> hits;  // taken on each level
};

TEST_P(Playthrough, FromTheTitleThroughEveryLevelToTheEnding) {
  bool bEnding = false;
  machine.onPresent = [&](int, const platform::Surface& s) {
    int lit = 0;
    for (int y = 250; y < 265; ++y)
      for (int x = 350; x < 430; ++x) lit += s.At(x, y) == 251;
    bEnding = bEnding || (s.At(0, 0) == 10 && lit > 10);
  };
  // The title: a click starts the game on its first level.
  machine.HoldButton(0, 20, 21);
  game.Init();
  ASSERT_NE(game.zizuzu, nullptr);
  ASSERT_EQ(game.levelWidth, 1600);
  ASSERT_EQ(game.levelHeight, 800);

  ASSERT_NO_FATAL_FAILURE(PlayLevel1());
  ASSERT_NO_FATAL_FAILURE(FinishLevel(1));
  ASSERT_NO_FATAL_FAILURE(NextLevel(2000, 1000));
  ASSERT_NO_FATAL_FAILURE(PlayLevel2());
  ASSERT_NO_FATAL_FAILURE(FinishLevel(2));
  ASSERT_NO_FATAL_FAILURE(NextLevel(1600, 1200));
  ASSERT_NO_FATAL_FAILURE(PlayLevel3());
  ASSERT_NO_FATAL_FAILURE(FinishLevel(3));

  // The ending, read to its last line; then Escape leaves it and the game.
  machine.PressKey(VK_ESCAPE, machine.Frame() + 260);
  bool bRunning = true;
  for (int i = 0; i < 60 && bRunning; ++i) bRunning = game.RunFrame();
  EXPECT_FALSE(bRunning);
  EXPECT_TRUE(bEnding);
  // Room for error: no level cost the zizuzu more than one of its three hits a life.
  for (int level = 0; level < 3; ++level)
    EXPECT_LE(hits[level], 1) << GetParam().name << " player, level " << level + 1;
}

INSTANTIATE_TEST_SUITE_P(Players, Playthrough,
                         ::testing::Values(Hand{"brisk", 30, 10, 30}, Hand{"slow", 12, 25, 75}),
                         [](const ::testing::TestParamInfo<Hand>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lockdown
