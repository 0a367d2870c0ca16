// The broad phase of bodies and walls: which bodies a door may push or be held back by, and
// which doors a box may meet (a guard's or tank's look ahead, the walls a door's span
// covers), without a walk over every body or every door.
//
// Filing rule: two grids of ObjectCells, one of the bodies (the objects whose kind says doors
// push them, Object::PushedByDoors), one of the doors alone, so that a crowd of bodies costs
// a look ahead nothing. Piles are asked by their stacks (objects alike in box, type and
// kin), and the asker says how a stack is taken: a pile of doors that all let the asking
// door pass (Door::Kin) costs it one test, and a pile of bodies holding a door back one.
#pragma once

#include <functional>
#include <vector>

#include "lockdown/ObjectCells.h"

namespace lockdown {

class BroadPhase {
 public:
  using Take = ObjectCells::Take;
  // How a stack of bodies of the type and kin is taken; applied to single bodies too (any
  // answer but kNone takes them).
  using Rule = std::function<Take(int objectType, const void* kin)>;

  // The bodies whose boxes, as they are now, may meet `box` (Rect::Overlaps), in list order,
  // as `rule` takes them, with the bodies the grid cannot place (no boxed kind) and, when
  // `bWithWallMeeters`, the bodies that must meet every wall (Collidable::MeetsEveryWall).
  const std::vector<Object*>& BodiesNear(const Rect& box, bool bWithWallMeeters, const Rule& rule);
  // The doors whose boxes may meet `box`, in list order; of a pile alike in box only the
  // first not destroyed unless `bEachOfAPile` (a look ahead, blocked by one as by all, asks
  // without).
  const std::vector<Object*>& DoorsNear(const Rect& box, bool bEachOfAPile);
  // The entries and stacks that queries have looked at: the tests bound the work by it.
  unsigned long long Tests() const { return bodies.Tests() + doors.Tests(); }

 private:
  // Answers in list order: the ranks a query took, sorted, each once.
  class Grid : public ObjectCells {
   public:
    explicit Grid(bool (*holds)(Object*)) : ObjectCells(holds, false) {}
    void Near(const Rect& box, const Rule& rule, bool bWithWallMeeters, std::vector<Object*>& out);
    unsigned long long Tests() const { return tests; }

   private:
    void Built() override;
    // The ranks of the bodies that meet every wall, as found when built; a body leaves once it
    // no longer does (a door that has found its span never meets every wall again).
    std::vector<int> wallMeeters;
    std::vector<int> ranks;
  };
  Grid bodies{HoldsBody}, doors{HoldsDoor};
  std::vector<Object*> nearBodies, nearDoors;
  static bool HoldsBody(Object* o);
  static bool HoldsDoor(Object* o);
};

extern BroadPhase broadPhase;

}  // namespace lockdown
