#include "game/SlowedSpeed.h"

void SlowedSpeed::noteHit(float before, float after) {
  if (!bSlowed) fullSpeed = before;
  // A hit that leaves the limit at or above the full speed ends the slowing; a ship without a
  // forward limit has nothing to get back.
  bSlowed = fullSpeed > 0 && after < fullSpeed;
}

void SlowedSpeed::recover(float& maxSpeed) {
  if (!bSlowed) return;
  maxSpeed += fullSpeed / RECOVERY_FRAMES;
  if (maxSpeed >= fullSpeed) {
    maxSpeed = fullSpeed;
    bSlowed = false;
  }
}
