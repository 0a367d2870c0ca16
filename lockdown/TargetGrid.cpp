#include "lockdown/TargetGrid.h"

#include <algorithm>
#include <climits>
#include <typeinfo>

#include "lockdown/Bullet.h"
#include "lockdown/Door.h"
#include "lockdown/ExitZone.h"
#include "lockdown/Game.h"
#include "lockdown/Guard.h"
#include "lockdown/Object.h"
#include "lockdown/Tank.h"
#include "lockdown/Terminal.h"
#include "lockdown/Tile.h"
#include "lockdown/Turret.h"
#include "lockdown/World.h"
#include "lockdown/Zizuzu.h"

namespace lockdown {

TargetGrid targetGrid;

namespace {

// Types a probe can ask for: guards, tiles, stairs, the zizuzu, turrets, doors and tanks.
constexpr unsigned kTargetKinds = 1u << kGuardZero | 1u << kGuardOne | 1u << kTile | 1u << kStairs |
                                  1u << kZizuzu | 1u << kTurret | 1u << kDoor | 1u << kTank;
constexpr int kCellShift = 6;  // cells of 64 by 64 pixels

bool IsTargetKind(int type) { return type >= 0 && type < 32 && (kTargetKinds >> type & 1); }

// The probe's test of one object, as the walk over the list makes it.
bool Hits(Object* o, int x, int y, unsigned wanted) {
  if (o->bDestroyed || o->objectType == kBullet) return false;
  if (o->objectType < 0 || o->objectType >= 32 || !(wanted >> o->objectType & 1)) return false;
  return o->Get("IsActive") != 0 && o->IsPtIn(x, y);
}

bool IsWall(const Object* o) {
  const std::type_info& type = typeid(*o);
  return type == typeid(Tile) || type == typeid(Stairs);
}

// Classes whose IsPtIn is a test against their box.
bool IsBoxed(const Object* o) {
  const std::type_info& type = typeid(*o);
  return IsWall(o) || type == typeid(GuardZero) || type == typeid(GuardOne) ||
         type == typeid(Tank) || type == typeid(Turret) || type == typeid(Zizuzu) ||
         type == typeid(Door);
}

// Classes whose update moves no object but itself, adds no object but bullets and frees
// none.
bool MovesOnlyItself(const Object* o) {
  const std::type_info& type = typeid(*o);
  return type == typeid(GuardZero) || type == typeid(GuardOne) || type == typeid(Tank) ||
         type == typeid(Turret) || type == typeid(Zizuzu) || type == typeid(Bullet) ||
         type == typeid(Terminal) || type == typeid(ExitZone);
}

// Rect::Overlaps one way or the other: the tests the users of Near make of the boxes it
// answers (a body's against a door's, a door's against a body's or a wall's).
// The box given by its edges overlaps o, as Rect::Overlaps says.
bool OverlapsOneWay(int left, int top, int right, int bottom, const Rect& o) {
  if (o.left >= right || o.right <= left || o.bottom <= top) return false;
  return o.top < bottom;
}

template <typename Box>
bool MayMeet(const Box& b, const Rect& r) {
  if (OverlapsOneWay(b.left, b.top, b.right, b.bottom, r)) return true;
  if (b.left >= r.right || b.right <= r.left || b.bottom <= r.top) return false;
  return b.top < r.bottom;
}

bool Covers(int c0, int c1, int r0, int r1, int c, int r) {
  return c0 <= c && c <= c1 && r0 <= r && r <= r1;
}

// A cell holding more entries than this is probed through its stacks.
constexpr size_t kCrowded = 32;

}  // namespace

bool TargetGrid::Holds(int type) { return IsTargetKind(type); }

void TargetGrid::BeginPass() {
  bInPass = true;
  bObjectsDue = bAnyMoved = true;
  // Walls stand still in play, as the region grid takes them to: they move only in the
  // editor, which builds that grid again when play resumes.
  bWallsDue = RegionGridBuilds() != buildsAtWallsSeen;
  pending.clear();
  moved.clear();
}

void TargetGrid::Updating(Object* object) {
  pending.push_back(object);
  if (MovesOnlyItself(object)) return;
  // A door moves itself and names the bodies it pushes (Moved); anything else may do
  // anything.
  if (typeid(*object) == typeid(Door)) return;
  bAnyMoved = true;
  bObjectsDue = bWallsDue = true;
}

void TargetGrid::Moved(Object* object) {
  // Outside a pass every query compares everything.
  if (bInPass) moved.push_back(object);
}

const std::vector<Object*>& TargetGrid::Near(const Rect& box, unsigned kinds,
                                             bool bWithWallMeeters) {
  Prepare();
  nearRanks.clear();
  // Doors alone are asked through their own cells: a crowd of other objects costs nothing.
  const StackedGrid& g = kinds == 1u << kDoor ? doorStacks : bodyStacks;
  Span span = SpanOf(box);
  // Counted once, in the first cell of the span that holds it.
  auto take = [&](int rank, int c, int r) {
    const Span& s = entries[rank].span;
    if (c == std::max(s.c0, span.c0) && r == std::max(s.r0, span.r0)) nearRanks.push_back(rank);
  };
  for (int r = span.r0; r <= span.r1; ++r)
    for (int c = span.c0; c <= span.c1; ++c) {
      Cell& cell = (*g.grid)[static_cast<size_t>(r) * columns + c];
      if (cell.ranks.size() > kCrowded) {
        // A pile is asked by its boxes: the bodies a door has pushed out of it, all in one
        // box beside it, cost it one test.
        for (const auto& [key, ranks] : StacksOf(g, cell, c, r).byBox) {
          ++tests;
          if (!(kinds >> key.objectType & 1) || !MayMeet(key.box, box)) continue;
          for (int rank : ranks) take(rank, c, r);
        }
        continue;
      }
      for (int rank : cell.ranks) {
        ++tests;
        const Entry& e = entries[rank];
        const Span& s = e.span;
        if ((kinds >> e.objectType & 1) && Covers(s.c0, s.c1, s.r0, s.r1, c, r) &&
            MayMeet(e.box, box))
          take(rank, c, r);
      }
    }
  for (int rank : strangers) {
    ++tests;
    if (kinds >> entries[rank].objectType & 1) nearRanks.push_back(rank);
  }
  if (bWithWallMeeters) {
    size_t kept = 0;
    for (int rank : wallMeeters) {
      ++tests;
      Object* o = entries[rank].object;
      if (!Live(o)) continue;
      if (*entries[rank].type == typeid(Door) && !static_cast<Collidable*>(o)->MeetsEveryWall())
        continue;
      wallMeeters[kept++] = rank;
      nearRanks.push_back(rank);
    }
    wallMeeters.resize(kept);
  }
  std::sort(nearRanks.begin(), nearRanks.end());
  nearRanks.erase(std::unique(nearRanks.begin(), nearRanks.end()), nearRanks.end());
  near.clear();
  for (int rank : nearRanks) near.push_back(entries[rank].object);
  return near;
}

void TargetGrid::EndPass() {
  bInPass = false;
  pending.clear();
  moved.clear();
}

Object* TargetGrid::FirstHit(int x, int y, unsigned wanted) {
  Prepare();
  int c = CellOf(x, columns, kCellShift), r = CellOf(y, rows, kCellShift);
  int best = FirstInCell(cells[static_cast<size_t>(r) * columns + c], c, r, x, y, wanted);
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
  if (bInPass) pending.push_back(hit);
  return hit;
}

int TargetGrid::FirstInCell(Cell& cell, int c, int r, int x, int y, unsigned wanted) {
  if (cell.ranks.size() > kCrowded) return FirstInStacks(cell, c, r, x, y, wanted);
  for (int rank : cell.ranks) {
    ++tests;
    const Entry& e = entries[rank];
    const Span& s = e.span;
    if (Covers(s.c0, s.c1, s.r0, s.r1, c, r) && e.box.Contains(x, y) &&
        Hits(e.object, x, y, wanted))
      return rank;
  }
  return INT_MAX;
}

// The walk ends at the first stack that cannot hold an earlier hit; within a stack at the
// point, the first live entry is its answer.
int TargetGrid::FirstInStacks(Cell& cell, int c, int r, int x, int y, unsigned wanted) {
  Stacks& s = StacksOf(probeStacks, cell, c, r);
  int best = INT_MAX;
  std::vector<std::pair<const StackKey*, int>> gone;
  for (const auto& [first, key] : s.order) {
    if (first >= best) break;
    ++tests;
    int type = key->objectType;
    if (!IsTargetKind(type) || !(wanted >> type & 1) || !key->box.Contains(x, y)) continue;
    for (int rank : s.byBox.find(*key)->second) {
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

TargetGrid::StackKey TargetGrid::KeyOf(int rank) const {
  const Entry& e = entries[rank];
  return {e.box, e.objectType};
}

void TargetGrid::Stack(Stacks& s, const StackKey& key, int rank) {
  auto [at, bNew] = s.byBox.try_emplace(key);
  std::set<int>& ranks = at->second;
  if (!bNew && !ranks.empty() && rank >= *ranks.begin()) {
    ranks.insert(rank);
    return;
  }
  if (!ranks.empty()) s.order.erase({*ranks.begin(), &at->first});
  ranks.insert(rank);
  s.order.insert({rank, &at->first});
}

void TargetGrid::Unstack(Stacks& s, const StackKey& key, int rank) {
  auto at = s.byBox.find(key);
  if (at == s.byBox.end()) return;
  std::set<int>& ranks = at->second;
  auto found = ranks.find(rank);
  if (found == ranks.end()) return;
  if (found != ranks.begin()) {
    ranks.erase(found);
    return;
  }
  s.order.erase({rank, &at->first});
  ranks.erase(found);
  if (ranks.empty())
    s.byBox.erase(at);
  else
    s.order.insert({*ranks.begin(), &at->first});
}

TargetGrid::Stacks& TargetGrid::StacksOf(const StackedGrid& g, Cell& cell, int c, int r) {
  std::unique_ptr<Stacks>& stacks = cell.*g.stacks;
  if (!stacks) {
    stacks = std::make_unique<Stacks>();
    stacks->epoch = epoch - 1;
    g.stacked->push_back(r * columns + c);
  }
  if (stacks->epoch != epoch) BuildStacks(*stacks, cell, c, r);
  return *stacks;
}

void TargetGrid::BuildStacks(Stacks& s, const Cell& cell, int c, int r) {
  s.byBox.clear();
  s.order.clear();
  s.epoch = epoch;
  for (int rank : cell.ranks) {
    const Span& o = entries[rank].span;
    if (Covers(o.c0, o.c1, o.r0, o.r1, c, r)) Stack(s, KeyOf(rank), rank);
  }
}

// By the span or by the list of stacked cells, whichever is shorter: a large box moving
// costs no more than the crowded cells.
template <typename Visit>
void TargetGrid::ForStacksIn(const StackedGrid& g, const Span& span, Visit visit) {
  auto visitCell = [&](int at) {
    const std::unique_ptr<Stacks>& stacks = (*g.grid)[at].*g.stacks;
    if (stacks && stacks->epoch == epoch) visit(*stacks);
  };
  long spanCells = static_cast<long>(span.c1 - span.c0 + 1) * (span.r1 - span.r0 + 1);
  if (spanCells <= static_cast<long>(g.stacked->size())) {
    for (int r = span.r0; r <= span.r1; ++r)
      for (int c = span.c0; c <= span.c1; ++c) visitCell(r * columns + c);
    return;
  }
  for (int at : *g.stacked)
    if (Covers(span.c0, span.c1, span.r0, span.r1, at % columns, at / columns)) visitCell(at);
}

void TargetGrid::Prepare() {
  if (!bInPass || bObjectsDue) {
    if (game.levelWidth != width || game.levelHeight != height || !SameObjects())
      Build();
    else
      CompareBoxes(!bInPass || bWallsDue);
    buildsAtWallsSeen = RegionGridBuilds();
    bObjectsDue = bAnyMoved = bWallsDue = false;
  } else if (bAnyMoved) {
    CompareBoxes(false);
    bAnyMoved = false;
  }
  if (!bInPass) return;
  for (Object* o : moved) {
    int rank = RankOf(o);
    if (rank >= 0) Compare(rank);
  }
  moved.clear();
  for (Object* o : pending) {
    int rank = RankOf(o);
    if (rank >= 0) Compare(rank, true);
  }
  // The object whose update runs may move again.
  if (!pending.empty()) {
    Object* inHand = pending.back();
    pending.assign(1, inHand);
  }
}

bool TargetGrid::SameObjects() {
  // Nothing joined the list and its count held: nothing left it either.
  bool bUntouched = objectList.Appends() == appendsSeen && objectList.Prepends() == prependsSeen &&
                    objectList.Count() == countSeen;
  appendsSeen = objectList.Appends();
  prependsSeen = objectList.Prepends();
  countSeen = objectList.Count();
  if (bUntouched) return true;
  size_t k = 0;
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next()) {
    Object* o = c.Current();
    if (!IsTargetKind(o->objectType)) continue;
    if (k == entries.size() || entries[k].object != o || *entries[k].type != typeid(*o))
      return false;
    ++k;
  }
  return k == entries.size();
}

void TargetGrid::Build() {
  width = game.levelWidth;
  height = game.levelHeight;
  columns = std::max(1, (width >> kCellShift) + 1);
  rows = std::max(1, (height >> kCellShift) + 1);
  entries.clear();
  strangers.clear();
  movers.clear();
  rankOf.clear();
  stackedCells.clear();
  allStackedCells.clear();
  allStackedDoorCells.clear();
  wallMeeters.clear();
  cells.clear();
  cells.resize(static_cast<size_t>(columns) * rows);
  doorCells.clear();
  doorCells.resize(cells.size());
  ++epoch;
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next()) {
    Object* o = c.Current();
    if (!IsTargetKind(o->objectType)) continue;
    int rank = static_cast<int>(entries.size());
    entries.push_back({o, &typeid(*o), Span(), Edges(), o->objectType, !IsBoxed(o)});
    rankOf.push_back({o, rank});
    auto* body = dynamic_cast<Collidable*>(o);
    if (body && body->MeetsEveryWall()) wallMeeters.push_back(rank);
    if (entries.back().bStranger) {
      strangers.push_back(rank);
      continue;
    }
    if (!IsWall(o)) movers.push_back(rank);
    Rect box = o->Box();
    entries.back().box = {box.left, box.top, box.right, box.bottom};
    entries.back().span = SpanOf(box);
    Place(cells, rank);
    if (o->objectType == kDoor) Place(doorCells, rank);
  }
  std::sort(rankOf.begin(), rankOf.end());
}

int TargetGrid::RankOf(Object* object) const {
  auto found = std::lower_bound(rankOf.begin(), rankOf.end(), std::make_pair(object, INT_MIN));
  return found != rankOf.end() && found->first == object ? found->second : -1;
}

void TargetGrid::CompareBoxes(bool bWalls) {
  // Any object may have changed, its activity too: the stacks are made again when asked.
  ++epoch;
  if (!bWalls) {
    for (int rank : movers) Compare(rank);
    return;
  }
  for (int rank = 0; rank < static_cast<int>(entries.size()); ++rank) Compare(rank);
}

// Moves an entry to the cells of its box as it is now.
void TargetGrid::Compare(int rank, bool bTakeBack) {
  Entry& e = entries[rank];
  if (e.bStranger) return;
  Span was = e.span;
  StackKey wasKey = KeyOf(rank);
  Rect box = e.object->Box();
  e.box = {box.left, box.top, box.right, box.bottom};
  e.span = SpanOf(box);
  StackKey key = KeyOf(rank);
  if (key != wasKey) {
    Restack(rank, was, wasKey, key);
  } else if (bTakeBack) {
    // Its update ran or it was hit: it may be live again.
    ForStacksIn(probeStacks, e.span, [&](Stacks& s) { Stack(s, key, rank); });
  }
  if (e.span == was) return;
  Move(cells, rank, was);
  if (e.objectType == kDoor) Move(doorCells, rank, was);
}

void TargetGrid::Restack(int rank, const Span& was, const StackKey& wasKey, const StackKey& key) {
  const Span& span = entries[rank].span;
  for (const StackedGrid* g : {&probeStacks, &bodyStacks, &doorStacks}) {
    if (g == &doorStacks && key.objectType != kDoor) break;
    ForStacksIn(*g, was, [&](Stacks& s) { Unstack(s, wasKey, rank); });
    ForStacksIn(*g, span, [&](Stacks& s) { Stack(s, key, rank); });
  }
}

void TargetGrid::Move(std::vector<Cell>& grid, int rank, const Span& was) {
  const Span& s = entries[rank].span;
  for (int r = was.r0; r <= was.r1; ++r)
    for (int c = was.c0; c <= was.c1; ++c)
      if (!Covers(s.c0, s.c1, s.r0, s.r1, c, r)) Leave(grid, c, r);
  for (int r = s.r0; r <= s.r1; ++r)
    for (int c = s.c0; c <= s.c1; ++c)
      if (!Covers(was.c0, was.c1, was.r0, was.r1, c, r)) Join(grid, c, r, rank);
}

TargetGrid::Span TargetGrid::SpanOf(const Rect& box) const {
  return CellSpanOf(box, columns, rows, kCellShift);
}

void TargetGrid::Place(std::vector<Cell>& grid, int rank) {
  const Span& s = entries[rank].span;
  for (int r = s.r0; r <= s.r1; ++r)
    for (int c = s.c0; c <= s.c1; ++c) Join(grid, c, r, rank);
}

// An entry whose span no longer covers the cell leaves its rank behind as a hole, which a
// query skips by the entry's span.
void TargetGrid::Leave(std::vector<Cell>& grid, int c, int r) {
  ++grid[static_cast<size_t>(r) * columns + c].holes;
  Squeeze(grid, c, r);
}

// The rank joins the cell in rank order; a hole of its own is taken back.
void TargetGrid::Join(std::vector<Cell>& grid, int c, int r, int rank) {
  Cell& cell = grid[static_cast<size_t>(r) * columns + c];
  std::vector<int>& ranks = cell.ranks;
  if (ranks.empty() || ranks.back() < rank) {
    ranks.push_back(rank);
    return;
  }
  auto at = std::lower_bound(ranks.begin(), ranks.end(), rank);
  if (at != ranks.end() && *at == rank)
    --cell.holes;
  else
    ranks.insert(at, rank);
}

// A cell with more holes than ranks drops them.
void TargetGrid::Squeeze(std::vector<Cell>& grid, int c, int r) {
  Cell& cell = grid[static_cast<size_t>(r) * columns + c];
  if (cell.holes * 2 <= static_cast<int>(cell.ranks.size())) return;
  auto gone = [&](int k) {
    const Span& o = entries[k].span;
    return !Covers(o.c0, o.c1, o.r0, o.r1, c, r);
  };
  cell.ranks.erase(std::remove_if(cell.ranks.begin(), cell.ranks.end(), gone), cell.ranks.end());
  cell.holes = 0;
}

}  // namespace lockdown
