// The top speed slow shots take comes back at a steady rate, to the limit from before the first
// of them and no further; shots that raise the limit are left alone.
#include <gtest/gtest.h>

#include <vector>

#include "game/SlowedSpeed.h"

TEST(SlowedSpeedTest, TheLimitClimbsBackToWhereTheFirstHitFoundIt) {
  int const all = SlowedSpeed::RECOVERY_FRAMES;
  struct Case {
    float limit;
    std::vector<float> hits;
    int frames;
    float expected;
  } const cases[] = {
      // Each frame gives back a share of the full speed, whatever the depth of the slowing.
      {6, {0.7f}, 1, 4.2f + 6.0f / all},
      {6, {0.7f}, all, 6},
      {6, {0}, all - 1, 6.0f * (all - 1) / all},
      {6, {0}, all, 6},
      // Two hits: back to the speed before the first, not the second.
      {6, {0.5f, 0.5f}, all, 6},
      // A shot that raises the limit is not undone, and it ends a slowing it lifts past the
      // full speed.
      {6, {2}, all, 12},
      {6, {0.5f, 3}, all, 9},
      // A ship that cannot move forward has nothing to get back.
      {0, {0.5f}, all, 0},
  };
  for (Case const& c : cases) {
    SlowedSpeed slowed;
    float limit = c.limit;
    for (float factor : c.hits) {
      float const before = limit;
      limit *= factor;
      slowed.noteHit(before, limit);
    }
    for (int frame = 0; frame < c.frames; frame++) slowed.recover(limit);
    EXPECT_NEAR(limit, c.expected, 1e-4) << c.limit << " after " << c.hits.size() << " hits";
  }
}
