/*
 * Holds the one broadPhase and the queries on its two grids: a grid's ForNear yields ranks, the
 * bodies grid may add its wall meeters, and the ranks are sorted and made unique so the answer
 * comes in list order. Answers are written into vectors the BroadPhase owns and overwrites on the
 * next query.
 */
#include "lockdown/BroadPhase.h"

#include <algorithm>

#include "lockdown/Object.h"
#include "lockdown/World.h"

namespace lockdown {

BroadPhase broadPhase;

bool BroadPhase::HoldsBody(Object* o) { return o->PushedByDoors(); }
// The walls that move in play: doors.
bool BroadPhase::HoldsDoor(Object* o) { return o->IsWall() && !o->StandsStillInPlay(); }

const std::vector<Object*>& BroadPhase::BodiesNear(const Rect& box, bool bWithWallMeeters,
                                                   const Rule& rule) {
  bodies.Near(box, rule, bWithWallMeeters, nearBodies);
  return nearBodies;
}

const std::vector<Object*>& BroadPhase::DoorsNear(const Rect& box, bool bEachOfAPile) {
  Take take = bEachOfAPile ? Take::kAll : Take::kFirstLive;
  // Every stack of doors is taken the same way, whatever its type and kin.
  doors.Near(
      box, [take](int, const void*) { return take; }, false, nearDoors);
  return nearDoors;
}

void BroadPhase::Grid::Built() {
  wallMeeters.clear();
  for (int rank = 0; rank < static_cast<int>(entries.size()); ++rank) {
    // Objects that are not Collidable are never wall meeters.
    auto* body = dynamic_cast<Collidable*>(entries[rank].object);
    if (body && body->MeetsEveryWall()) wallMeeters.push_back(rank);
  }
}

void BroadPhase::Grid::Near(const Rect& box, const Rule& rule, bool bWithWallMeeters,
                            std::vector<Object*>& out) {
  ranks.clear();
  ForNear(box, rule, [&](int rank) { ranks.push_back(rank); });
  if (bWithWallMeeters) {
    size_t kept = 0;
    for (int rank : wallMeeters) {
      ++tests;
      Object* o = entries[rank].object;
      // Dead bodies and those that no longer meet every wall are dropped for good, compacting the
      // list in place.
      if (!Live(o) || !static_cast<Collidable*>(o)->MeetsEveryWall()) continue;
      wallMeeters[kept++] = rank;
      ranks.push_back(rank);
    }
    wallMeeters.resize(kept);
  }
  // Each answer is work for the asker too.
  tests += ranks.size();
  // A wall meeter may also have come from the grid, so duplicates are removed here.
  std::sort(ranks.begin(), ranks.end());
  ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
  out.clear();
  for (int rank : ranks) out.push_back(entries[rank].object);
}

}  // namespace lockdown
