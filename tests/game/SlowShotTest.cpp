// A heavy pirate's slow shots take part of the top speed of the ship they hit, and the ship gets
// it back once out of its fire: played with the shipped ship and weapon types, the player
// flying by scripted keys and mouse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "game/Level.h"
#include "game/PlaythroughPilot.h"
#include "game/SlowedSpeed.h"

namespace {
std::string const playerRecord =
    "PlayerShip\nplayer\n1500 2000\n<angle>\n0\n</angle>\nPathFollower\n0\n";
// Straight ahead of the player, well within sight.
std::string const pirateRecord =
    "HoloDisplay\nheavy_pirate\n1500 1700\n<angle>\n180\n</angle>\nPathFollower\n0\n";

class SlowShotTest : public PlaythroughTest {
 protected:
  void TearDown() override {
    for (std::string const& name : written) std::remove(name.c_str());
  }

  // A level of 3000 by 3000 without lines, written in the run folder and loaded.
  void play(std::string const& objects) {
    std::string const name =
        "slow-" + std::to_string(written.size()) + "-" + std::to_string(getpid()) + ".lev";
    std::ofstream(name.c_str()) << "<triggerRoot> </triggerRoot>\n0 0 3000 3000\n-1\n\n"
                                << objects << "END_OBJECTS\n0\n0\n";
    written.push_back(name);
    ASSERT_TRUE(loadLevel(name));
    ASSERT_NE(player, nullptr);
  }

  // Frames without a key or a button, the ship's speed limit watched.
  void idle(int frames) {
    input.release('w');
    input.releaseLeft();
    for (int i = 0; i < frames; i++) {
      input.nextFrame();
      playFrame();
      if (player) lowestSpeed = std::min(lowestSpeed, player->maxSpeed);
    }
  }

  // How far the ship goes with W held for 12 frames (0.4 s), from rest.
  double distanceOnW() {
    idle(60);
    Point const from = player->getCenter();
    input.press('w');
    for (int i = 0; i < 12; i++) {
      input.nextFrame();
      playFrame();
    }
    input.release('w');
    return dist(from, player->getCenter());
  }

  std::vector<std::string> written;
  float lowestSpeed = 1e9f;
};
}  // namespace

TEST_F(SlowShotTest, AShipSlowedByAHeavyPirateMovesAtItsSpeedAgainOnceOutOfItsFire) {
  play(playerRecord);
  double const fresh = distanceOnW();
  float const fullSpeed = player->maxSpeed;
  ASSERT_GT(fresh, 100);

  play(playerRecord + pirateRecord);
  // Under fire for ten seconds, the ship standing still.
  idle(300);
  ASSERT_NE(player, nullptr);
  // The pirate is shot down; the ship turns and fires by the mouse, W untouched.
  for (int frame = 0; frame < 900 && allShips.size() > 1; frame++) {
    Ship* pirate = nearestEnemy();
    steer(pirate->getCenter(), true, 1e9);
    lowestSpeed = std::min(lowestSpeed, player->maxSpeed);
  }
  ASSERT_EQ(allShips.size(), 1) << "the pirate still flies";
  ASSERT_NE(player, nullptr);
  EXPECT_LT(lowestSpeed, 0.75f * fullSpeed) << "no slow shot hit the ship";

  // Out of its fire for the time a standstill takes to wear off, the ship flies as before.
  idle(SlowedSpeed::RECOVERY_FRAMES);
  double const after = distanceOnW();
  EXPECT_NEAR(after, fresh, 0.01 * fresh) << "slowest limit " << lowestSpeed;
  EXPECT_FLOAT_EQ(player->maxSpeed, fullSpeed);
}
