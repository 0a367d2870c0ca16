// The watch over the screen's windows asks X, a round trip each time, at most once a second
// of play, however many frames that second holds.
#include <gtest/gtest.h>

#include "game/Console.h"
#include "presentation/WindowWatch.h"
#include "support/QorScreen.h"
#include "support/ScriptedInput.h"
#include "support/TestClock.h"

TEST(WindowWatchTest, AsksXAtMostOnceASecondOfFrames) {
  // The frame-rate lock moves this clock on by a frame's length instead of sleeping.
  TestClock clock;
  startQorInAWindow();
  ScriptedInput input;
  struct Case {
    int frames;
    int mostChecks;
  };
  // At 30 frames a second: under a second, three seconds, ten seconds.
  Case const cases[] = {{20, 0}, {90, 3}, {300, 10}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.frames);
    int const before = countWindowChecks();
    uint32_t const start = clock.now;
    for (int i = 0; i < c.frames; i++) runFrame();
    int const checks = countWindowChecks() - before;
    EXPECT_LE(checks, static_cast<int>((clock.now - start) / 1000));
    EXPECT_LE(checks, c.mostChecks);
    // Still watching.
    if (c.mostChecks > 1) {
      EXPECT_GE(checks, c.mostChecks - 1);
    }
  }
  EXPECT_TRUE(isWindowThere(true));
}
