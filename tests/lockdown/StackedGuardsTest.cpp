// A level an attacker writes: thousands of guards stacked on one spot, all firing at the
// zizuzu. Every bullet leaves from the stack, so each probe of its path asks the one cell
// they all stand in; a frame there must cost by the objects, and the game must still answer
// the player's Escape at once.
#include <string>

#include "WorldHarness.h"
#include "lockdown/Bullet.h"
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
  while (bRunning && frames < 10) {
    bRunning = game.RunFrame();
    ++frames;
  }
  EXPECT_FALSE(bRunning);
  EXPECT_LE(machine.Frame(), escapeAt + 2);
  EXPECT_GE(CountOf(kBullet), 24000);  // the second volley was fired before Escape
}

}  // namespace
}  // namespace lockdown::testing
