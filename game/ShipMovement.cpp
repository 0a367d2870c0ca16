// How ships move: thrusts on the damped Verlet body, the steering the AI states use, dodging,
// and the player's controls (mouse turning, W/S/A/D, the fire buttons, crossing lines).
#include <cmath>

#include "core/GameServices.h"
#include "core/Utils.h"
#include "game/Game.h"
#include "game/Level.h"
#include "game/Line.h"
#include "game/Ship.h"
#include "game/XmlHandlers.h"
#include "presentation/Keyboard.h"
#include "presentation/Mouse.h"

// Forward thrust is the speed limit itself; reverse and strafe thrust scale it by reverseMult and
// strafeMult.
float Ship::getThrust() { return maxSpeed; }

float Ship::getReverseThrust() { return maxSpeed * reverseMult; }

float Ship::getLeftThrust() { return maxSpeed * strafeMult; }

float Ship::getRightThrust() { return maxSpeed * strafeMult; }

void Ship::applyForce(float amount, float heading) {
  VerletMobile::applyForce(amount, Angle(heading));
}

void Ship::thrust() { applyForce(getThrust(), getAngle()); }

// Reverse and strafing push at the facing turned by 180, +90 and -90, so the ship keeps its
// heading while moving.
void Ship::reverseThrust() { applyForce(getReverseThrust(), getAngle() + 180); }

void Ship::leftThrust() { applyForce(getLeftThrust(), getAngle() + 90); }

void Ship::rightThrust() { applyForce(getRightThrust(), getAngle() - 90); }

bool Ship::trigger(Gun* gun) {
  // Every ship but the player reports the trigger as pulled.
  if (this != player) return true;
  // A button pressed this frame fires even when it was let go before the poll (a tap).
  if (gun == getSecondaryGun()) return mouse.rightDown() || mouse.rightClicked();
  return mouse.leftDown() || mouse.leftClicked();
}

namespace {
// The steering turns the positive way when the target's heading lies that way or dead ahead.
bool isCounterclockwiseOrAhead(double desired, double current) {
  return getAngleDist(desired, current) >= 0;
}
}  // namespace

bool Ship::isFar(Point const& p) const { return dist(getCenter(), p) >= far_dist; }

void Ship::facePoint(Point const& p) {
  Point center = getCenter();
  desiredAngle = static_cast<float>(::getAngle(center.x, center.y, p.x, p.y));
  // Within two steps of the target heading the ship snaps onto it and stops turning: with
  // max_rotation 5, a gap of 8 snaps, while a gap of 12 turns 5 a frame.
  if (std::fabs(getAngleDist(desiredAngle, getAngle())) <= 2 * max_rotation) {
    angleInc = 0;
    setAngle(desiredAngle);
    return;
  }
  angleInc = isCounterclockwiseOrAhead(desiredAngle, getAngle()) ? max_rotation : -max_rotation;
}

void Ship::moveToward(Point const& p) {
  // Close points get a push straight at them whatever the facing; far points get forward thrust
  // only once the ship faces within two steps.
  if (!isFar(p)) {
    shortThrust(p);
  } else {
    desiredAngle = static_cast<float>(::getAngle(getCenter(), p));
    if (std::fabs(getAngleDist(desiredAngle, getAngle())) <= 2 * max_rotation) {
      setAngle(desiredAngle);
      thrust();
    }
  }
  // Set on both branches; the near branch keeps turning toward desiredAngle as it was last set.
  angleInc = isCounterclockwiseOrAhead(desiredAngle, getAngle()) ? max_rotation : -max_rotation;
}

void Ship::shortThrust(Point const& p) {
  // Pushes along the line to p, not along the facing.
  applyForce(getThrust(), static_cast<float>(::getAngle(getCenter(), p)));
}

void Ship::handleDodging(Agent* enemy) {
  // A new dodge point is picked when there is none, when the ship is within 10 of it, or when the
  // timer runs out; the timer is then set to a random value from 2000 to 8000.
  if (!dodgePoint.isSet() || dist(getCenter(), dodgePoint) < 10.0f || dodgeTimer.isUp()) {
    setDodgePoint(enemy->getCenter());
    dodgeTimer.set(randRange(2000, 8000));
  }
  shortThrust(dodgePoint);
}

void Ship::setDodgePoint(Point const& base) {
  float w = getWidth();
  float h = getHeight();
  // Up to 12 random points within 800 of base are tried, each needing all four corners of a 2w by
  // 2h box around it to be visible; on failure the point is unset so that the next call picks
  // again.
  for (int attempt = 0; attempt < 12; attempt++) {
    dodgePoint = randomPointNear(base, 800.0);
    double x = dodgePoint.x, y = dodgePoint.y;
    if (canSee(Point(x - w, y - h)) && canSee(Point(x + w, y - h)) && canSee(Point(x - w, y + h)) &&
        canSee(Point(x + w, y + h)))
      return;
  }
  dodgePoint.unSet();
}

void Ship::processControlled() {
  angleInc = 0;
  // Mouse motion to the right lowers the angle; angleInc is cleared so that no steering turn adds
  // to it.
  setAngle(getAngle() - mouse.getRelX() * mouse_sens);
  // Keys held together each add their force in the same frame.
  if (keyCounts['w']) thrust();
  if (keyCounts['s']) reverseThrust();
  if (keyCounts['a']) leftThrust();
  if (keyCounts['d']) rightThrust();
  Point center = getCenter();
  printInfo(1, "getCenter(): (%i, %i)", clampToInt(center.x), clampToInt(center.y));
  // A crossing is judged on the segment from the last rectangle's centre to the current centre.
  if (justCrossed(center, getLastRect().getCenter())) {
    if (crossedFinishLine()) {
      // The level is gone, this ship with it.
      if (leaveWonLevel()) return;
    } else {
      printInfo(2, "%s", "player just croseed");
      handleGlobalEvent("trigger_line");
    }
  } else {
    printInfo(2, "%s", "no cross");
  }
  // Firing comes first, then the Verlet step that turns this frame's forces into motion, then the
  // sprite's own processing.
  GunUser::handleFiring();
  VerletMobile::handleMovement();
  Sprite::process();
}
