#include "lockdown/ObjectCells.h"

#include <algorithm>
#include <climits>

#include "lockdown/Game.h"
#include "lockdown/Object.h"
#include "lockdown/World.h"

namespace lockdown {

namespace {
// Every grid, told of the world step's pass at once.
std::vector<ObjectCells*>& Grids() {
  static std::vector<ObjectCells*> grids;
  return grids;
}
bool bInPass = false;
unsigned long long stepsTold = 0;
}  // namespace

ObjectCells::ObjectCells(bool (*holds)(Object*), bool bDropGone)
    : holds(holds), bDropGone(bDropGone) {
  Grids().push_back(this);
}

ObjectCells::~ObjectCells() {
  std::vector<ObjectCells*>& grids = Grids();
  grids.erase(std::remove(grids.begin(), grids.end(), this), grids.end());
}

bool ObjectCells::InPass() { return bInPass; }

unsigned long long ObjectCells::StepsTold() { return stepsTold; }

bool ObjectCells::IsDestroyed(const Object* o) { return o->bDestroyed; }

void ObjectCells::BeginPass() {
  ++stepsTold;
  bInPass = true;
  for (ObjectCells* g : Grids()) g->BeginOwnPass();
}

void ObjectCells::Updating(Object* object) {
  ++stepsTold;
  for (ObjectCells* g : Grids()) g->OwnUpdating(object);
}

void ObjectCells::EndPass() {
  ++stepsTold;
  bInPass = false;
  for (ObjectCells* g : Grids()) g->EndOwnPass();
}

void ObjectCells::Moved(Object* object) {
  // Outside a pass every query compares everything.
  if (!bInPass) return;
  for (ObjectCells* g : Grids()) g->moved.push_back(object);
}

void ObjectCells::BeginOwnPass() {
  bObjectsDue = bAnyMoved = true;
  // Walls stand still in play, as the region grid takes them to: they move only in the
  // editor, which builds that grid again when play resumes.
  bWallsDue = RegionGridBuilds() != buildsAtWallsSeen;
  pending.clear();
  moved.clear();
}

void ObjectCells::OwnUpdating(Object* object) {
  pending.push_back(object);
  // An object that moves only itself, or names what it pushes (Moved), is compared by the
  // pending list; anything else may do anything.
  if (object->UpdateMoves() != Object::Moves::kAnything) return;
  bAnyMoved = true;
  bObjectsDue = bWallsDue = true;
}

void ObjectCells::EndOwnPass() {
  pending.clear();
  moved.clear();
}

void ObjectCells::NoteAnswered(Object* object) {
  if (bInPass) pending.push_back(object);
}

ObjectCells::StackKey ObjectCells::KeyOf(int rank) const {
  const Entry& e = entries[rank];
  return {e.box, e.objectType, e.kin};
}

void ObjectCells::Stack(Stacks& s, const StackKey& key, int rank) {
  auto [at, bNew] = s.byKey.try_emplace(key);
  std::set<int>& ranks = at->second;
  if (!bNew && !ranks.empty() && rank >= *ranks.begin()) {
    ranks.insert(rank);
    return;
  }
  if (!ranks.empty()) s.order.erase({*ranks.begin(), &at->first});
  ranks.insert(rank);
  s.order.insert({rank, &at->first});
}

void ObjectCells::Unstack(Stacks& s, const StackKey& key, int rank) {
  auto at = s.byKey.find(key);
  if (at == s.byKey.end()) return;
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
    s.byKey.erase(at);
  else
    s.order.insert({*ranks.begin(), &at->first});
}

ObjectCells::Stacks& ObjectCells::StacksOf(Cell& cell, int c, int r) {
  if (!cell.stacks) {
    cell.stacks = std::make_unique<Stacks>();
    cell.stacks->epoch = epoch - 1;
    stackedCells.push_back(r * columns + c);
  }
  if (cell.stacks->epoch != epoch) BuildStacks(*cell.stacks, cell, c, r);
  return *cell.stacks;
}

void ObjectCells::BuildStacks(Stacks& s, const Cell& cell, int c, int r) {
  s.byKey.clear();
  s.order.clear();
  s.epoch = epoch;
  for (int rank : cell.ranks)
    if (Covers(entries[rank].span, c, r)) Stack(s, KeyOf(rank), rank);
}

// By the span or by the list of stacked cells, whichever is shorter: a large box moving
// costs no more than the crowded cells.
template <typename Visit>
void ObjectCells::ForStacksIn(const Span& span, Visit visit) {
  auto visitCell = [&](int at) {
    const std::unique_ptr<Stacks>& stacks = cells[at].stacks;
    if (stacks && stacks->epoch == epoch) visit(*stacks);
  };
  long spanCells = static_cast<long>(span.c1 - span.c0 + 1) * (span.r1 - span.r0 + 1);
  if (spanCells <= static_cast<long>(stackedCells.size())) {
    for (int r = span.r0; r <= span.r1; ++r)
      for (int c = span.c0; c <= span.c1; ++c) visitCell(r * columns + c);
    return;
  }
  for (int at : stackedCells)
    if (Covers(span, at % columns, at / columns)) visitCell(at);
}

void ObjectCells::Prepare() {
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

bool ObjectCells::SameObjects() {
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
    if (!holds(o)) continue;
    if (k == entries.size() || entries[k].object != o || *entries[k].type != typeid(*o))
      return false;
    ++k;
  }
  return k == entries.size();
}

void ObjectCells::Build() {
  width = game.levelWidth;
  height = game.levelHeight;
  columns = std::max(1, (width >> kCellShift) + 1);
  rows = std::max(1, (height >> kCellShift) + 1);
  entries.clear();
  strangers.clear();
  movers.clear();
  rankOf.clear();
  stackedCells.clear();
  cells.clear();
  cells.resize(static_cast<size_t>(columns) * rows);
  ++epoch;
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next()) {
    Object* o = c.Current();
    if (!holds(o)) continue;
    int rank = static_cast<int>(entries.size());
    entries.push_back({o, &typeid(*o), Span(), Edges(), o->objectType, o->Kin(), !o->IsBoxed()});
    rankOf.push_back({o, rank});
    if (entries.back().bStranger) {
      strangers.push_back(rank);
      continue;
    }
    if (!o->StandsStillInPlay()) movers.push_back(rank);
    Rect box = o->Box();
    entries.back().box = {box.left, box.top, box.right, box.bottom};
    entries.back().span = SpanOf(box);
    Place(rank);
  }
  std::sort(rankOf.begin(), rankOf.end());
  Built();
}

int ObjectCells::RankOf(Object* object) const {
  auto found = std::lower_bound(rankOf.begin(), rankOf.end(), std::make_pair(object, INT_MIN));
  return found != rankOf.end() && found->first == object ? found->second : -1;
}

void ObjectCells::CompareBoxes(bool bWalls) {
  // Any object may have changed, its activity too: the stacks are made again when asked.
  ++epoch;
  if (!bWalls) {
    for (int rank : movers) Compare(rank);
    return;
  }
  for (int rank = 0; rank < static_cast<int>(entries.size()); ++rank) Compare(rank);
}

// Moves an entry to the cells of its box as it is now, and to the stacks of its key.
void ObjectCells::Compare(int rank, bool bTakeBack) {
  Entry& e = entries[rank];
  if (e.bStranger) return;
  Span was = e.span;
  StackKey wasKey = KeyOf(rank);
  Rect box = e.object->Box();
  e.box = {box.left, box.top, box.right, box.bottom};
  e.span = SpanOf(box);
  e.kin = e.object->Kin();
  StackKey key = KeyOf(rank);
  if (key != wasKey) {
    ForStacksIn(was, [&](Stacks& s) { Unstack(s, wasKey, rank); });
    ForStacksIn(e.span, [&](Stacks& s) { Stack(s, key, rank); });
  } else if (bTakeBack && bDropGone) {
    // Its update ran or a query answered it: it may be live again.
    ForStacksIn(e.span, [&](Stacks& s) { Stack(s, key, rank); });
  }
  if (!(e.span == was)) Move(rank, was);
}

void ObjectCells::Move(int rank, const Span& was) {
  const Span& s = entries[rank].span;
  for (int r = was.r0; r <= was.r1; ++r)
    for (int c = was.c0; c <= was.c1; ++c)
      if (!Covers(s, c, r)) Leave(c, r);
  for (int r = s.r0; r <= s.r1; ++r)
    for (int c = s.c0; c <= s.c1; ++c)
      if (!Covers(was, c, r)) Join(c, r, rank);
}

ObjectCells::Span ObjectCells::SpanOf(const Rect& box) const {
  return CellSpanOf(box, columns, rows, kCellShift);
}

void ObjectCells::Place(int rank) {
  const Span& s = entries[rank].span;
  for (int r = s.r0; r <= s.r1; ++r)
    for (int c = s.c0; c <= s.c1; ++c) Join(c, r, rank);
}

// An entry whose span no longer covers the cell leaves its rank behind as a hole, which a
// query skips by the entry's span; a cell with more holes than ranks drops them.
void ObjectCells::Leave(int c, int r) {
  Cell& cell = CellAt(c, r);
  ++cell.holes;
  if (cell.holes * 2 <= static_cast<int>(cell.ranks.size())) return;
  auto gone = [&](int k) { return !Covers(entries[k].span, c, r); };
  cell.ranks.erase(std::remove_if(cell.ranks.begin(), cell.ranks.end(), gone), cell.ranks.end());
  cell.holes = 0;
}

// The rank joins the cell in rank order; a hole of its own is taken back.
void ObjectCells::Join(int c, int r, int rank) {
  Cell& cell = CellAt(c, r);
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

}  // namespace lockdown
