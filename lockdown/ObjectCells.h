// The filing under the world's grids (the bullets' probe, ProbeGrid, and the bodies' broad
// phase, BroadPhase): the objects a grid holds, filed in cells of 64 by 64 pixels by their
// boxes, each cell in list order.
//
// Filing rule: an object whose kind says it is boxed (Object::IsBoxed) sits in every cell its
// box reaches, edges included (boxes beyond the level fold onto the edge cells); any other
// object held is a stranger, asked at every query. A cell holding more than 32 entries is
// asked through stacks of its entries alike in box, type and kin (Object::Kin), so objects
// piled on one spot cost a query one test.
//
// A grid keeps itself right by looking: the list's objects against those it holds (objects
// joined or left) and their boxes against the cells they sit in (objects moved). Looking at
// everything before every query would cost as much as a walk over the list, so the world
// step, the grids' one owner, tells every grid what is going on: the pass begins (everything
// may have changed since the last frame), this object's update runs (what it may move, its
// kind says: Object::UpdateMoves), an object pushed by another's update moved, the pass
// ends. Outside a pass every query looks at everything again. Within one, the first query
// looks for every grid at once: one walk of the list when objects joined or left it, else one
// pass over the grids' entries, each object's box read once for all of them.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "lockdown/CellSpan.h"
#include "lockdown/Rect.h"

namespace lockdown {

class Object;

class ObjectCells {
 public:
  // `holds` chooses the objects filed. With `bDropGone`, a stack leaves out the entries found
  // destroyed or inactive (a probe never hits those) until they are compared again.
  ObjectCells(bool (*holds)(Object*), bool bDropGone);
  ~ObjectCells();
  // Its stacks point into it.
  ObjectCells(const ObjectCells&) = delete;
  ObjectCells& operator=(const ObjectCells&) = delete;

  // The world step's account of its update pass, told to every grid.
  static void BeginPass();
  static void Updating(Object* object);
  static void EndPass();
  // An object that another object's update moved (a body a door pushed).
  static void Moved(Object* object);
  // True between BeginPass and EndPass.
  static bool InPass();
  // The walks of the object list the grids have made: the tests bound them by it.
  static unsigned long long ListWalks();
  // How many of the account's steps (a pass begun or ended, an update) have been told: two
  // updates one after the other in a pass are told one step apart.
  static unsigned long long StepsTold();

  // How a query takes a crowded cell's stack.
  enum class Take { kAll, kNone, kFirstLive };

 protected:
  using Span = CellSpan;
  static constexpr int kCellShift = 6;  // cells of 64 by 64 pixels
  // A box's edges, as Rect::Contains reads them.
  struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    bool operator==(const Edges& o) const {
      return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
  };
  // An object held, by its place among the objects held (its rank: list order).
  struct Entry {
    Object* object;
    // Its class: an object freed and another made at its address is not taken for it.
    const std::type_info* type;
    Span span;
    // Its box when last compared: for boxed objects, IsPtIn tests exactly this.
    Edges box;
    int objectType;
    // Its place in the object list when last found there: every grid's entries of one object
    // have the same while the list is untouched.
    int place;
    const void* kin;
    bool bStranger;
    // Its kind stands still in play.
    bool bStill;
  };
  struct StackKey {
    Edges box;
    int objectType = -1;
    const void* kin = nullptr;
    bool operator<(const StackKey& o) const {
      return std::tie(box.left, box.top, box.right, box.bottom, objectType, kin) <
             std::tie(o.box.left, o.box.top, o.box.right, o.box.bottom, o.objectType, o.kin);
    }
    bool operator==(const StackKey& o) const {
      return box == o.box && objectType == o.objectType && kin == o.kin;
    }
    bool operator!=(const StackKey& o) const { return !(*this == o); }
  };
  // A crowded cell's entries by key, each stack's ranks ascending; the stacks ordered by their
  // first rank.
  struct Stacks {
    std::map<StackKey, std::set<int>> byKey;
    std::set<std::pair<int, const StackKey*>> order;
    unsigned epoch = 0;
  };
  // The ranks of the entries whose box reaches the cell, ascending, with holes: ranks of
  // entries that have left (their span no longer covers the cell), dropped once they are
  // more than half.
  struct Cell {
    std::vector<int> ranks;
    int holes = 0;
    // Made when a query first asks the cell while it is crowded, then kept up to date.
    std::unique_ptr<Stacks> stacks;
  };

  // Brings the grid up to date before a query, by what may have changed.
  void Prepare();
  Span SpanOf(const Rect& box) const;
  Cell& CellAt(int c, int r) { return cells[static_cast<size_t>(r) * columns + c]; }
  static bool Covers(const Span& s, int c, int r) {
    return s.c0 <= c && c <= s.c1 && s.r0 <= r && r <= s.r1;
  }
  static bool Crowded(const Cell& cell) { return cell.ranks.size() > kCrowded; }
  // The cell's stacks, made again if the objects may have changed since.
  Stacks& StacksOf(Cell& cell, int c, int r);
  // Takes an entry out of a stack it no longer belongs in (found gone).
  void Unstack(Stacks& s, const StackKey& key, int rank);
  // The object a query answered may be dealt with (and move) after it.
  void NoteAnswered(Object* object);
  // Calls `take(rank)` once for each entry whose box may meet `box` (Rect::Overlaps either
  // way), in no set order, as `rule(objectType, kin)` takes it (kFirstLive: the first of a
  // crowded cell's stack not destroyed), then for each stranger the rule does not refuse.
  template <typename Rule, typename TakeRank>
  void ForNear(const Rect& box, Rule rule, TakeRank take);
  static bool IsDestroyed(const Object* o);
  // A new build (the objects held changed): users keep their own lists by it.
  virtual void Built() {}

  std::vector<Entry> entries;
  std::vector<int> strangers;
  unsigned long long tests = 0;
  int columns = 1, rows = 1;

 private:
  static constexpr size_t kCrowded = 32;
  void BeginOwnPass();
  void OwnUpdating(Object* object);
  void EndOwnPass();
  static void PrepareDueGrids();
  // holds(o), asked once for a run of objects of one class: `type` is typeid(*o).
  bool HoldsKind(Object* o, const std::type_info* type);
  // Compares the boxes of the grids' entries that may have moved, each box read once for all
  // the grids: the list is untouched since each looked at it.
  static void CompareBoxesOf(const std::vector<ObjectCells*>& grids);
  // Up to date with the list and the walls as they are now.
  void Prepared();
  // True when the list holds the objects held, in the same order.
  bool SameObjects();
  // True when no object joined or left the list since it was last looked at.
  bool Untouched() const;
  void Build();
  // Builds the grid of these objects, each with its place in the list, in list order.
  void BuildFrom(const std::vector<std::pair<Object*, int>>& objects);
  void ReleaseHeld();
  // In the shared walk: the grid's objects differ from those held, of which the first
  // `count` were found; they begin its objects.
  void HeldUpTo(size_t count);
  void CompareBoxes(bool bWalls);
  // Moves an entry to the cells of its box; `bTakeBack` when it may have come back to life.
  void Compare(int rank, bool bTakeBack = false);
  // The same, with the box and kin read already.
  void Refile(int rank, const Rect& box, const void* kin, bool bTakeBack);
  void Place(int rank);
  // Moves the entry from the cells of `was` to those of its span.
  void Move(int rank, const Span& was);
  void Join(int c, int r, int rank);
  void Leave(int c, int r);
  void BuildStacks(Stacks& s, const Cell& cell, int c, int r);
  StackKey KeyOf(int rank) const;
  static void Stack(Stacks& s, const StackKey& key, int rank);
  // Calls `visit` with the up-to-date stacks of the cells the span reaches.
  template <typename Visit>
  void ForStacksIn(const Span& span, Visit visit);
  int RankOf(Object* object);

  bool (*holds)(Object*);
  // The class HoldsKind asked last, and its answer.
  const std::type_info* lastKind = nullptr;
  bool bLastKindHeld = false;
  bool bDropGone;
  std::vector<Cell> cells;
  // The cells that have stacks, by index.
  std::vector<int> stackedCells;
  // Moves on whenever every object may have changed: the stacks are made again when asked.
  unsigned epoch = 0;
  int width = -1, height = -1;
  // Within a pass: the objects may have changed since the pass began (checked at the first
  // query), and any object may have moved.
  bool bObjectsDue = true;
  bool bAnyMoved = true;
  // The walls' boxes are compared too: the region grid was built again since they were.
  bool bWallsDue = true;
  unsigned buildsAtWallsSeen = 0;
  // The object list's counts when its objects were last found the same.
  unsigned appendsSeen = 0, prependsSeen = 0;
  int countSeen = -1;
  // Objects that may have moved themselves since the last query: those whose update ran
  // (the last of them still runs) and those a query answered.
  std::vector<Object*> pending;
  // The held objects by address, with their ranks; the rank after the last found.
  std::vector<std::pair<Object*, int>> rankOf;
  size_t nextRank = 0;
  // The ranks of the objects that do not stand still in play.
  std::vector<int> movers;
  // Objects moved by another's update since the last query.
  std::vector<Object*> moved;
  // In the shared walk: the objects held met so far, and whether they were those held; once
  // not, the objects it should hold, with their places in the list.
  size_t walked = 0;
  bool bWalkedSame = true;
  std::vector<std::pair<Object*, int>> held;
};

template <typename Rule, typename TakeRank>
void ObjectCells::ForNear(const Rect& box, Rule rule, TakeRank take) {
  Prepare();
  Span span = SpanOf(box);
  // Rect::Overlaps one way or the other, the tests the queries' users make of the boxes.
  auto mayMeet = [&](const Edges& b) {
    bool bOneWay =
        !(box.left >= b.right || box.right <= b.left || box.bottom <= b.top) && box.top < b.bottom;
    bool bOther =
        !(b.left >= box.right || b.right <= box.left || b.bottom <= box.top) && b.top < box.bottom;
    return bOneWay || bOther;
  };
  // Taken once, in the first cell of the span that holds it.
  auto takeOnce = [&](int rank, int c, int r) {
    const Span& s = entries[rank].span;
    if (c == std::max(s.c0, span.c0) && r == std::max(s.r0, span.r0)) take(rank);
  };
  for (int r = span.r0; r <= span.r1; ++r)
    for (int c = span.c0; c <= span.c1; ++c) {
      Cell& cell = CellAt(c, r);
      if (Crowded(cell)) {
        for (const auto& [key, ranks] : StacksOf(cell, c, r).byKey) {
          ++tests;
          if (!mayMeet(key.box)) continue;
          Take how = rule(key.objectType, key.kin);
          if (how == Take::kNone) continue;
          for (int rank : ranks) {
            if (how == Take::kFirstLive && IsDestroyed(entries[rank].object)) continue;
            takeOnce(rank, c, r);
            if (how == Take::kFirstLive) break;
          }
        }
        continue;
      }
      for (int rank : cell.ranks) {
        ++tests;
        const Entry& e = entries[rank];
        if (Covers(e.span, c, r) && mayMeet(e.box) && rule(e.objectType, e.kin) != Take::kNone)
          takeOnce(rank, c, r);
      }
    }
  for (int rank : strangers) {
    ++tests;
    if (rule(entries[rank].objectType, entries[rank].kin) != Take::kNone) take(rank);
  }
}

}  // namespace lockdown
