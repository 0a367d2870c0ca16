#include "lockdown/ProbeGrid.h"

#include <climits>
#include <vector>

#include "lockdown/Object.h"

namespace lockdown {

namespace {

bool IsTarget(Object* o) { return o->ProbedByBullets(); }

// The type is among those of the mask `wanted`.
bool IsWanted(int type, unsigned wanted) { return type >= 0 && type < 32 && (wanted >> type & 1); }

// The probe's test of one object, as the walk over the list makes it.
bool Hits(Object* o, int x, int y, unsigned wanted) {
  if (o->bDestroyed || o->objectType == kBullet) return false;
  if (!IsWanted(o->objectType, wanted)) return false;
  return o->Get("IsActive") != 0 && o->IsPtIn(x, y);
}

}  // namespace

ProbeGrid probeGrid;

ProbeGrid::ProbeGrid() : ObjectCells(IsTarget, true) {}

bool ProbeGrid::Holds(int type) {
  // The kinds' answers, read from their prototypes again whenever those are made again.
  static unsigned heldTypes = 0, appendsSeen = 0;
  static int countSeen = -1;
  if (prototypeList.Appends() != appendsSeen || prototypeList.Count() != countSeen) {
    appendsSeen = prototypeList.Appends();
    countSeen = prototypeList.Count();
    heldTypes = 0;
    for (PtrList<Object>::Cursor c(prototypeList); !c.AtEnd(); c.Next())
      if (IsTarget(c.Current()) && IsWanted(c.Current()->objectType, ~0u))
        heldTypes |= 1u << c.Current()->objectType;
  }
  return IsWanted(type, heldTypes);
}

Object* ProbeGrid::FirstHit(int x, int y, unsigned wanted) {
  Prepare();
  int c = CellOf(x, columns, kCellShift), r = CellOf(y, rows, kCellShift);
  int best = FirstInCell(CellAt(c, r), c, r, x, y, wanted);
  for (int rank : strangers) {
    if (rank >= best) break;
    ++tests;
    if (Hits(entries[rank].object, x, y, wanted)) {
      best = rank;
      break;
    }
  }
  if (best == INT_MAX) return nullptr;
  Object* hit = entries[best].object;
  // The hit is dealt after the probe.
  NoteAnswered(hit);
  return hit;
}

int ProbeGrid::FirstInCell(Cell& cell, int c, int r, int x, int y, unsigned wanted) {
  if (Crowded(cell)) return FirstInStacks(cell, c, r, x, y, wanted);
  for (int rank : cell.ranks) {
    ++tests;
    const Entry& e = entries[rank];
    if (Covers(e.span, c, r) && e.box.Contains(x, y) && Hits(e.object, x, y, wanted)) return rank;
  }
  return INT_MAX;
}

// The walk ends at the first stack that cannot hold an earlier hit; within a stack at the
// point, the first live entry is its answer.
int ProbeGrid::FirstInStacks(Cell& cell, int c, int r, int x, int y, unsigned wanted) {
  Stacks& s = StacksOf(cell, c, r);
  int best = INT_MAX;
  std::vector<std::pair<const StackKey*, int>> gone;
  for (const auto& [first, key] : s.order) {
    if (first >= best) break;
    ++tests;
    int type = key->objectType;
    if (!IsWanted(type, wanted) || !key->box.Contains(x, y)) continue;
    for (int rank : s.byKey.find(*key)->second) {
      if (rank >= best) break;
      ++tests;
      Object* o = entries[rank].object;
      if (Hits(o, x, y, wanted)) {
        best = rank;
        break;
      }
      if (o->bDestroyed || o->Get("IsActive") == 0) gone.push_back({key, rank});
    }
  }
  for (const auto& [key, rank] : gone) Unstack(s, *key, rank);
  return best;
}

}  // namespace lockdown
