// How a ship gets back the top speed that slow shots took: after a hit with the "speed" effect
// the limit climbs again, by the same step every frame, to what it was before the first of the
// hits. Without it a ship under a heavy pirate's fire could be slowed to a crawl for good.
#pragma once

class SlowedSpeed {
 public:
  // Frames a ship slowed to a standstill takes to reach its full speed again (5 s at 30 frames a
  // second); a single hit of 0.7 wears off in under a third of that.
  static constexpr int RECOVERY_FRAMES = 150;

  // A hit moved the speed limit from before to after.
  void noteHit(float before, float after);
  // One frame of play: the limit climbs toward the full speed, and stops there.
  void recover(float& maxSpeed);

 private:
  bool bSlowed = false;
  // The limit before the first hit of the slowing; meaningful while bSlowed.
  float fullSpeed = 0;
};
