/*
 * Moves a shot along a Bresenham line toward a target point and damages the first object found in
 * its path. The constructor sets up the line's deltas, step signs and error term. Step advances
 * along that line. Update hit-scans from the old position to the new one, and the bullet is
 * destroyed on a hit or once it is more than 10 pixels outside the level. While the target takes
 * the hit, hittingBullet points at the bullet.
 */
#include "lockdown/Bullet.h"

#include <cstdlib>
#include <cstring>

#include "lockdown/Camera.h"
#include "lockdown/Game.h"
#include "lockdown/HitScan.h"
#include "lockdown/World.h"

namespace lockdown {

Bullet* hittingBullet = nullptr;

Bullet::Bullet(double startX, double startY, int targetX, int targetY, int color, int dmg, int spd,
               int sz)
    : damage(dmg),
      x(static_cast<float>(startX)),
      y(static_cast<float>(startY)),
      speed(spd),
      size(sz) {
  objectType = kBullet;
  rect.color = color;
  int ddx = static_cast<int>(targetX - x), ddy = static_cast<int>(targetY - y);
  dx = std::abs(ddx);
  dy = std::abs(ddy);
  stepX = ddx >= 0 ? 1 : -1;
  stepY = ddy >= 0 ? 1 : -1;
  twoDx = 2 * dx;
  twoDy = 2 * dy;
  // The error term starts on the major axis, for example dx 10 and dy 4 gives 2*4 - 10 = -2.
  error = dx > dy ? twoDy - dx : twoDx - dy;
}

void Bullet::Step() {
  // The loop runs speed + 1 times, so a speed of 3 moves four pixels along the major axis.
  for (int i = 0; i <= speed; ++i) {
    if (dx > dy) {
      if (error >= 0) {
        error -= twoDx;
        y += stepY;
      }
      error += twoDy;
      x += stepX;
    } else {
      if (error >= 0) {
        error -= twoDy;
        x += stepX;
      }
      error += twoDx;
      y += stepY;
    }
  }
}

void Bullet::Update() {
  int fromX = static_cast<int>(x), fromY = static_cast<int>(y);
  Step();
  // The zizuzu flies faster than its shots: flying after them it would run into its own.
  bool bHitsZizuzu = ownerType != kZizuzu;
  if (hitScan.Start(fromX, fromY, static_cast<int>(x), static_cast<int>(y), true, false, true,
                    bHitsZizuzu, 8)) {
    Object* target = hitScan.result;
    // The global is set only for the duration of the TakeHit call and is cleared right after it.
    hittingBullet = this;
    target->Set("TakeHit", damage);
    hittingBullet = nullptr;
    DestroyObject(this);
    // Returning here keeps the bounds check from destroying the same bullet a second time.
    return;
  }
  if (x < -10 || x > game.levelWidth + 10 || y < -10 || y > game.levelHeight + 10)
    DestroyObject(this);
}

void Bullet::Draw() {
  int left = static_cast<int>(x), top = static_cast<int>(y);
  rect.Set(left, top, left + size, top + size);
  camera.FillRect(rect);
}

double Bullet::Get(const char* name) {
  if (!std::strcmp(name, "color")) return rect.color;
  if (!std::strcmp(name, "x")) return x;
  if (!std::strcmp(name, "y")) return y;
  // This is also 1 for a shot going straight up or down, because a zero x delta steps +1.
  if (!std::strcmp(name, "right")) return stepX == 1 ? 1 : 0;
  return Object::Get(name);
}

void Bullet::Set(const char* name, double value) { Object::Set(name, value); }

void Bullet::CollideTest(Object* other) {
  if (ObjectBox(other).Contains(static_cast<int>(x), static_cast<int>(y))) DestroyObject(this);
}

void Bullet::Destroy() { delete this; }

}  // namespace lockdown
