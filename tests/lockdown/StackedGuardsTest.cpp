// A level an attacker writes: thousands of guards stacked on one spot, all firing at the
// zizuzu. Every bullet leaves from the stack, so each probe of its path asks the one cell
// they all stand in; a frame there must cost by the objects, and the game must still answer
// the player's Escape at once.
#include <algorithm>
#include <string>

#include "WorldHarness.h"
#include "lockdown/Bullet.h"
#include "lockdown/ProbeGrid.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown::testing {
namespace {

using StackedGuards = World;

std::string StackOfGuards(int guards) {
  std::string text = "1600 1200\n4 700 400\n";
  for (int x = 0; x < 1600; x += 40) text += "2 " + std::to_string(x) + " 560 0\n";
  for (int i = 0; i < guards; ++i) text += "0 400 560 1\n";
  return text + "-1\n";
}

// The tests a volley's probes make in the stack's cell: through its stacks of equal boxes a
// probe tests a few stacks; walking the cell it would test every guard, some 9,000,000 tests
// for 3,000 guards.
TEST_F(StackedGuards, AVolleyIntoTheStackTestsAFewStacksPerProbeNotEveryGuard) {
  const int kGuards = 3000;
  Load(StackOfGuards(kGuards));
  game.zizuzu->Set("health", 1000000);
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    int bullets = CountOf(kBullet);
    unsigned long long tests = probeGrid.Tests();
    Frames(1);
    EXPECT_LE(probeGrid.Tests() - tests, 20ull * (kGuards + bullets));
  }
  EXPECT_GE(CountOf(kBullet), 2 * kGuards);  // two volleys flew through the stack
}

TEST_F(StackedGuards, EscapeEndsALevelOfStackedFiringGuardsWithinAFewFrames) {
  Load(StackOfGuards(12000));
  game.zizuzu->Set("health", 1000000);
  Frames(1);
  ASSERT_GE(CountOf(kBullet), 12000);  // the first volley is in the air
  // The next volley comes on the fifth frame; Escape is pressed on the frame after it.
  int escapeAt = machine.Frame() + 5;
  machine.PressKey(VK_ESCAPE, escapeAt);
  // Each frame walks the guards for every bullet's probe: before the stacks, one such frame
  // took most of a minute here, and the test ran into its time limit before Escape came.
  int frames = 0;
  bool bRunning = true;
  unsigned long long mostTests = 0;
  while (bRunning && frames < 10) {
    int bullets = CountOf(kBullet);
    unsigned long long tests = probeGrid.Tests();
    bRunning = game.RunFrame();
    ++frames;
    // A frame's probes cost by the objects, not by guards times bullets.
    mostTests = std::max(mostTests, (probeGrid.Tests() - tests) / (12000 + bullets));
  }
  EXPECT_LE(mostTests, 20u);
  EXPECT_FALSE(bRunning);
  EXPECT_LE(machine.Frame(), escapeAt + 2);
  EXPECT_GE(CountOf(kBullet), 24000);  // the second volley was fired before Escape
}

}  // namespace
}  // namespace lockdown::testing
