// The bullets' probe (HitScan): the first object under a point, as a walk over the object
// list finds it, without that walk at every step of every probe.
//
// Filing rule: every object whose kind a probe may look for (Object::ProbedByBullets), filed
// by ObjectCells; a crowded cell's stacks leave out the objects found destroyed or inactive,
// which no point changes, until compared again.
#pragma once

#include "lockdown/ObjectCells.h"

namespace lockdown {

class ProbeGrid : public ObjectCells {
 public:
  ProbeGrid();
  // The first object in list order that is no bullet, is of a type in `wanted` (a mask of
  // type bits), answers "IsActive" with other than 0 and holds the point; null when none.
  Object* FirstHit(int x, int y, unsigned wanted);
  // True when the grid holds every object of the type (its prototype's kind says so): the
  // probe may ask it for that type.
  static bool Holds(int type);
  // The entries and stacks that probes have looked at: the tests bound the probes' work by it.
  unsigned long long Tests() const { return tests; }

 private:
  // The first hit among a cell's ranks, walked one by one or through its stacks.
  int FirstInCell(Cell& cell, int c, int r, int x, int y, unsigned wanted);
  int FirstInStacks(Cell& cell, int c, int r, int x, int y, unsigned wanted);
};

extern ProbeGrid probeGrid;

}  // namespace lockdown
