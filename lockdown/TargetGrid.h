// The grid through which the bullets' probe (HitScan) finds the objects under a point,
// instead of walking the whole object list at every step of every probe.
//
// It answers as the walk would: the first object in list order, of the wanted types,
// active and holding the point. It holds every object of a type a probe can ask for, in
// the cells its box reaches, each cell in list order, and keeps itself right by looking:
// the list's objects against those it holds (objects joined or left) and their boxes
// against the cells they sit in (objects moved). A crowded cell is asked through stacks of
// its entries with equal boxes, so objects stacked on one spot cost a probe one box test.
//
// Looking at everything before every probe would cost as much as the walk, so the world
// step, its one owner, tells it what is going on: the pass begins (everything may have
// changed since the last frame), this object's update runs (it may move itself; objects
// of kinds not known here may move anything), the pass ends. Outside a pass every probe
// looks at everything again.
//
// The doors ask it too (Near): the bodies whose boxes may meet a door's, and the doors near
// a box, from cells of the doors alone; a door tells it of each body it pushes.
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

class TargetGrid {
 public:
  TargetGrid() = default;
  // Its stacked grids point into it.
  TargetGrid(const TargetGrid&) = delete;
  TargetGrid& operator=(const TargetGrid&) = delete;

  // The first object in list order that is no bullet, is of a type in `wanted` (a mask of
  // type bits), answers "IsActive" with other than 0 and holds the point; null when none.
  Object* FirstHit(int x, int y, unsigned wanted);
  // True when the grid holds every object of the type: the probe may ask it for that type.
  static bool Holds(int type);
  // The objects of the types in `kinds` (a mask of type bits) whose box, as it is now, may
  // meet `box`, in list order, with those the grid cannot place (their IsPtIn is no box
  // test) and, when `bWithWallMeeters`, the bodies that must meet every wall
  // (Collidable::MeetsEveryWall). The doors meet the bodies near them through it.
  const std::vector<Object*>& Near(const Rect& box, unsigned kinds, bool bWithWallMeeters = false);
  // An object that another object's update moved (a body a door pushed).
  void Moved(Object* object);
  // True between BeginPass and EndPass.
  bool InPass() const { return bInPass; }
  // The entries and stacks that probes and queries have looked at: the tests bound the
  // grid's work by it.
  unsigned long long Tests() const { return tests; }

  // The world step's account of its update pass.
  void BeginPass();
  void Updating(Object* object);
  void EndPass();

 private:
  using Span = CellSpan;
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
    // Its box when last compared: for the classes held by box, IsPtIn tests exactly this.
    Edges box;
    int objectType;
    // Its IsPtIn is no test against its box: asked at every point.
    bool bStranger;
  };
  // A crowded cell's entries by box and type, so that a probe where many objects stand on
  // one spot costs by the spots, not by the objects. Each stack keeps the ranks of its
  // entries that may be live: those found destroyed or inactive, which no point changes,
  // leave it until compared again. The stacks are ordered by their first such rank.
  struct StackKey {
    Edges box;
    int objectType = -1;
    bool operator<(const StackKey& o) const {
      return std::tie(box.left, box.top, box.right, box.bottom, objectType) <
             std::tie(o.box.left, o.box.top, o.box.right, o.box.bottom, o.objectType);
    }
    bool operator==(const StackKey& o) const { return box == o.box && objectType == o.objectType; }
    bool operator!=(const StackKey& o) const { return !(*this == o); }
  };
  struct Stacks {
    std::map<StackKey, std::set<int>> byBox;
    std::set<std::pair<int, const StackKey*>> order;
    unsigned epoch = 0;
  };
  // The ranks of the entries whose box reaches the cell, ascending, with holes: ranks of
  // entries that have left (their span no longer covers the cell), dropped once they are
  // more than half.
  struct Cell {
    std::vector<int> ranks;
    int holes = 0;
    // Made when a probe first asks the cell while it is crowded, then kept up to date.
    std::unique_ptr<Stacks> stacks;
    // The same for Near, which wants every entry, live or not: none leaves these unless it
    // moves.
    std::unique_ptr<Stacks> allStacks;
  };
  using StacksOfCell = std::unique_ptr<Stacks> Cell::*;
  // A grid of cells with the cells of it that have stacks of one kind, by index.
  struct StackedGrid {
    std::vector<Cell>* grid;
    StacksOfCell stacks;
    std::vector<int>* stacked;
  };

  // Brings the grid up to date before a probe, by what may have changed.
  void Prepare();
  // True when the list holds the objects held, in the same order.
  bool SameObjects();
  void Build();
  void CompareBoxes(bool bWalls);
  // Moves an entry to the cells of its box; `bTakeBack` when it may have come back to life.
  void Compare(int rank, bool bTakeBack = false);
  Span SpanOf(const Rect& box) const;
  void Place(std::vector<Cell>& grid, int rank);
  // Moves the entry from the cells of `was` to those of its span.
  void Move(std::vector<Cell>& grid, int rank, const Span& was);
  void Join(std::vector<Cell>& grid, int c, int r, int rank);
  void Leave(std::vector<Cell>& grid, int c, int r);
  void Squeeze(std::vector<Cell>& grid, int c, int r);
  // The first hit among a cell's ranks, walked one by one or through its stacks.
  int FirstInCell(Cell& cell, int c, int r, int x, int y, unsigned wanted);
  int FirstInStacks(Cell& cell, int c, int r, int x, int y, unsigned wanted);
  void BuildStacks(Stacks& s, const Cell& cell, int c, int r);
  // The cell's stacks of the kind, made again if the objects may have changed since.
  Stacks& StacksOf(const StackedGrid& g, Cell& cell, int c, int r);
  StackKey KeyOf(int rank) const;
  static void Stack(Stacks& s, const StackKey& key, int rank);
  static void Unstack(Stacks& s, const StackKey& key, int rank);
  // Calls `visit` with the up-to-date stacks of the kind of the cells the span reaches.
  template <typename Visit>
  void ForStacksIn(const StackedGrid& g, const Span& span, Visit visit);
  // Moves an entry whose key changed between the stacks of every kind it sits in.
  void Restack(int rank, const Span& was, const StackKey& wasKey, const StackKey& key);

  std::vector<Entry> entries;
  std::vector<Cell> cells;
  // The doors alone, placed as in `cells`: a look ahead asks these only.
  std::vector<Cell> doorCells;
  std::vector<int> strangers;
  // The cells that have stacks, by index: the probes', and Near's in both grids.
  std::vector<int> stackedCells, allStackedCells, allStackedDoorCells;
  const StackedGrid probeStacks{&cells, &Cell::stacks, &stackedCells};
  const StackedGrid bodyStacks{&cells, &Cell::allStacks, &allStackedCells};
  const StackedGrid doorStacks{&doorCells, &Cell::allStacks, &allStackedDoorCells};
  // Moves on whenever every object may have changed: the stacks are made again when asked.
  unsigned epoch = 0;
  int width = -1, height = -1, columns = 1, rows = 1;
  bool bInPass = false;
  // Within a pass: the objects may have changed since the pass began (checked at the first
  // probe), and any object may have moved.
  bool bObjectsDue = true;
  bool bAnyMoved = true;
  // The walls' boxes are compared too: the region grid was built again since they were.
  bool bWallsDue = true;
  unsigned buildsAtWallsSeen = 0;
  // The object list's counts when its objects were last found the same.
  unsigned appendsSeen = 0, prependsSeen = 0;
  int countSeen = -1;
  // Objects that may have moved themselves since the last probe: those whose update ran
  // (the last of them still runs) and those a probe hit (the hit is dealt after it).
  std::vector<Object*> pending;
  // The held objects by address, with their ranks.
  std::vector<std::pair<Object*, int>> rankOf;
  // The ranks of the objects that are not walls: in play only these move.
  std::vector<int> movers;
  // Objects moved by another's update since the last probe or query.
  std::vector<Object*> moved;
  // The ranks of the bodies that meet every wall, as found when built; a door leaves once it
  // has found its span (it never meets every wall again).
  std::vector<int> wallMeeters;
  std::vector<int> nearRanks;
  std::vector<Object*> near;
  unsigned long long tests = 0;
  int RankOf(Object* object) const;
};

extern TargetGrid targetGrid;

}  // namespace lockdown
