#include "lockdown/ObjectCells.h"

#include <algorithm>
#include <climits>
#include <optional>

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
unsigned long long listWalks = 0;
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

unsigned long long ObjectCells::ListWalks() { return listWalks; }
unsigned long long ObjectCells::StepsTold() { return stepsTold; }

bool ObjectCells::IsDestroyed(const Object* o) { return o->bDestroyed; }

bool ObjectCells::HoldsKind(Object* o, const std::type_info* type) {
  // The kinds' traits answer for the class alone (Object::IsBoxed and the rest): the last
  // class asked answers for its objects, as a level's tiles follow one another.
  if (type != lastKind) {
    lastKind = type;
    bLastKindHeld = holds(o);
  }
  return bLastKindHeld;
}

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
  for (ObjectCells* g : Grids())
    if (g->holds(object)) g->moved.push_back(object);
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
  if (holds(object)) pending.push_back(object);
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
  // The first query of a pass brings every grid up to date in one walk of the list.
  if (bInPass && bObjectsDue) PrepareDueGrids();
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

// One walk of the object list serves every grid whose objects are due: each finds its own
// objects in it, in order, and compares their boxes, each box read once for all the grids; a
// grid whose objects changed is built again.
void ObjectCells::PrepareDueGrids() {
  std::vector<ObjectCells*> due, untouched;
  for (ObjectCells* g : Grids()) {
    if (!g->bObjectsDue) continue;
    // A level of another size: built again, of the objects the walk finds.
    if (game.levelWidth != g->width || game.levelHeight != g->height) {
      g->HeldUpTo(0);
      due.push_back(g);
      continue;
    }
    // Nothing joined the list and its count held: nothing left it either.
    if (g->Untouched()) {
      untouched.push_back(g);
      continue;
    }
    // Any object may have changed, its activity too: the stacks are made again when asked.
    ++g->epoch;
    g->walked = 0;
    g->bWalkedSame = true;
    due.push_back(g);
  }
  CompareBoxesOf(untouched);
  for (ObjectCells* g : untouched) g->Prepared();
  if (due.empty()) return;
  ++listWalks;
  int place = 0;
  // What is read of an object, once for all the grids: its box (a Rect made for nothing would
  // draw a random colour) and kin.
  struct Read {
    Rect box;
    const void* kin;
  };
  std::optional<Read> read;
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next(), ++place) {
    Object* o = c.Current();
    const std::type_info* type = &typeid(*o);
    read.reset();
    for (ObjectCells* g : due) {
      if (!g->bWalkedSame) {
        // Its objects are gathered for a new build.
        if (g->HoldsKind(o, type)) g->held.push_back({o, place});
        continue;
      }
      size_t k = g->walked;
      // The grid's next object, or one it holds out of place; its kind says which it holds.
      bool bNext = k < g->entries.size() && g->entries[k].object == o;
      // An object freed and another made at its address is not taken for it.
      if (!bNext || (g->entries[k].type != type && *g->entries[k].type != *type)) {
        if (bNext || g->HoldsKind(o, type)) {
          g->HeldUpTo(k);
          if (g->HoldsKind(o, type)) g->held.push_back({o, place});
        }
        continue;
      }
      Entry& e = g->entries[k];
      ++g->walked;
      e.place = place;
      if (e.bStranger || (e.bStill && !g->bWallsDue)) continue;
      if (!read) read.emplace(Read{o->Box(), o->Kin()});
      g->Refile(static_cast<int>(k), read->box, read->kin, false);
    }
  }
  for (ObjectCells* g : due) {
    // Objects it held have left the list: those before them are the grid's objects.
    if (g->bWalkedSame && g->walked != g->entries.size()) g->HeldUpTo(g->walked);
    if (!g->bWalkedSame) {
      g->BuildFrom(g->held);
      g->ReleaseHeld();
    }
    g->Prepared();
  }
}

void ObjectCells::CompareBoxesOf(const std::vector<ObjectCells*>& grids) {
  // Each grid's entries to compare, in list order: those that may move, or all of them when
  // the walls are due too.
  struct Walk {
    ObjectCells* grid;
    size_t at = 0;
    size_t Count() const { return grid->bWallsDue ? grid->entries.size() : grid->movers.size(); }
    int Rank() const { return grid->bWallsDue ? static_cast<int>(at) : grid->movers[at]; }
  };
  std::vector<Walk> walks;
  for (ObjectCells* g : grids) {
    // Any object may have changed, its activity too: the stacks are made again when asked.
    ++g->epoch;
    walks.push_back({g});
  }
  for (;;) {
    int next = INT_MAX;
    for (const Walk& w : walks)
      if (w.at < w.Count()) next = std::min(next, w.grid->entries[w.Rank()].place);
    if (next == INT_MAX) return;
    Object* o = nullptr;
    Rect box(0, 0, 0, 0, 0);
    const void* kin = nullptr;
    for (Walk& w : walks) {
      if (w.at == w.Count()) continue;
      int rank = w.Rank();
      const Entry& e = w.grid->entries[rank];
      if (e.place != next) continue;
      ++w.at;
      if (e.bStranger) continue;
      // The same place is the same object; what is read is for it alone all the same.
      if (e.object != o) {
        o = e.object;
        box = o->Box();
        kin = o->Kin();
      }
      w.grid->Refile(rank, box, kin, false);
    }
  }
}

void ObjectCells::Prepared() {
  appendsSeen = objectList.Appends();
  prependsSeen = objectList.Prepends();
  countSeen = objectList.Count();
  buildsAtWallsSeen = RegionGridBuilds();
  bObjectsDue = bAnyMoved = bWallsDue = false;
}

bool ObjectCells::Untouched() const {
  return objectList.Appends() == appendsSeen && objectList.Prepends() == prependsSeen &&
         objectList.Count() == countSeen;
}

bool ObjectCells::SameObjects() {
  // Nothing joined the list and its count held: nothing left it either.
  bool bUntouched = Untouched();
  appendsSeen = objectList.Appends();
  prependsSeen = objectList.Prepends();
  countSeen = objectList.Count();
  if (bUntouched) return true;
  size_t k = 0;
  ++listWalks;
  int place = 0;
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next(), ++place) {
    Object* o = c.Current();
    if (!holds(o)) continue;
    if (k == entries.size() || entries[k].object != o || *entries[k].type != typeid(*o))
      return false;
    entries[k++].place = place;
  }
  return k == entries.size();
}

void ObjectCells::HeldUpTo(size_t count) {
  bWalkedSame = false;
  held.clear();
  for (size_t k = 0; k < count; ++k) held.push_back({entries[k].object, entries[k].place});
}

void ObjectCells::Build() {
  held.clear();
  ++listWalks;
  int place = 0;
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next(), ++place)
    if (holds(c.Current())) held.push_back({c.Current(), place});
  BuildFrom(held);
  ReleaseHeld();
}

// The objects gathered for a build are of no use once it is made: a level of 100,000 objects
// kept some 7 MB of them.
void ObjectCells::ReleaseHeld() { std::vector<std::pair<Object*, int>>().swap(held); }

void ObjectCells::BuildFrom(const std::vector<std::pair<Object*, int>>& objects) {
  width = game.levelWidth;
  height = game.levelHeight;
  columns = std::max(1, (width >> kCellShift) + 1);
  rows = std::max(1, (height >> kCellShift) + 1);
  entries.clear();
  strangers.clear();
  movers.clear();
  rankOf.clear();
  // Made to measure: grown by doubling, a level's entries held up to half as many again, and
  // both the old and the new block while they grew.
  entries.reserve(objects.size());
  rankOf.reserve(objects.size());
  nextRank = 0;
  stackedCells.clear();
  cells.clear();
  cells.resize(static_cast<size_t>(columns) * rows);
  ++epoch;
  for (const auto& [o, place] : objects) {
    int rank = static_cast<int>(entries.size());
    entries.push_back({o, &typeid(*o), Span(), Edges(), o->objectType, place, o->Kin(),
                       !o->IsBoxed(), o->StandsStillInPlay()});
    rankOf.push_back({o, rank});
    if (entries.back().bStranger) {
      strangers.push_back(rank);
      continue;
    }
    if (!entries.back().bStill) movers.push_back(rank);
    Rect box = o->Box();
    entries.back().box = {box.left, box.top, box.right, box.bottom};
    entries.back().span = SpanOf(box);
    Place(rank);
  }
  std::sort(rankOf.begin(), rankOf.end());
  Built();
}

int ObjectCells::RankOf(Object* object) {
  // The update pass runs in list order, as the ranks are given: most often the object is the
  // one after the last found.
  if (nextRank < entries.size() && entries[nextRank].object == object)
    return static_cast<int>(nextRank++);
  auto found = std::lower_bound(rankOf.begin(), rankOf.end(), std::make_pair(object, INT_MIN));
  if (found == rankOf.end() || found->first != object) return -1;
  nextRank = static_cast<size_t>(found->second) + 1;
  return found->second;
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
  Refile(rank, e.object->Box(), e.object->Kin(), bTakeBack);
}

void ObjectCells::Refile(int rank, const Rect& box, const void* kin, bool bTakeBack) {
  Entry& e = entries[rank];
  Span was = e.span;
  StackKey wasKey = KeyOf(rank);
  e.box = {box.left, box.top, box.right, box.bottom};
  e.span = SpanOf(box);
  e.kin = kin;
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
