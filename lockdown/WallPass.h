// The walls' update pass. A tile's update has every collidable test itself against the
// tile, in list order, and a stairs' update lands the guards that reach it; here the
// collidables sit in a grid by the boxes they reach, so that a wall meets only those it
// can touch (and those that must meet every wall), still in list order. Only a wall's own
// meeting moves a collidable during the pass, so the grid is kept right by binning that one
// collidable again after each meeting.
//
// Filing rule: each collidable in the cells of 128 by 128 pixels its reach touches
// (Collidable::Reach). A crowded cell also keeps its collidables in piles by box, so that a
// pile of tiles on a pile of bodies costs a tile one test for the bodies it does not
// overlap: a boxed collidable (Object::IsBoxed) that need not meet every wall is left
// alone by a wall its box does not overlap.
//
// A pile of walls: a wall alike in kind, box and edges to the wall met just before it, with
// no other update between, finds the collidables that wall met as it left them, and those
// whose kind says so (Collidable::MeetsLikeWallsAsOne) would be left as they are: it meets
// only the others.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "lockdown/CellSpan.h"
#include "lockdown/Rect.h"

namespace lockdown {

class Collidable;
class Object;
class Stairs;
class Tile;

// The entries and piles the walls' pass has looked at: the tests bound its work by it.
extern unsigned long long wallPassTests;

class WallPass {
 public:
  // Bins every live collidable; run before the walls' update layer.
  void Begin();
  // The update of one object of the walls' layer.
  void Update(Object* object);

 private:
  using Span = CellSpan;
  // A pile's box; a collidable met whatever its box is a pile of its own (`lone`, its entry).
  struct PileKey {
    int left, top, right, bottom, lone;
    bool operator<(const PileKey& o) const {
      return std::tie(left, top, right, bottom, lone) <
             std::tie(o.left, o.top, o.right, o.bottom, o.lone);
    }
  };
  struct Entry {
    Collidable* object;
    Span span;
    // Its pile as last filed: kept up to date while any cell has piles.
    PileKey key;
  };
  // The entries whose reach touches the cell, with holes: entries whose span no longer
  // covers it, dropped once they are more than half; piles made when a tile first asks the
  // cell while it is crowded, then kept up to date.
  using Piles = std::map<PileKey, std::set<int>>;
  struct Cell {
    std::vector<int> entries;
    size_t holes = 0;
    std::unique_ptr<Piles> piles;
  };
  Span SpanOf(const Rect& box) const;
  PileKey KeyOf(int entry) const;
  Cell& CellAt(int c, int r) { return cells[static_cast<size_t>(r) * columns + c]; }
  bool Covers(const Span& s, int c, int r) const {
    return s.c0 <= c && c <= s.c1 && s.r0 <= r && r <= s.r1;
  }
  void Bin(int entry);
  void Rebin(int entry);
  void Leave(int c, int r, int entry, const PileKey& key);
  void Join(int c, int r, int entry);
  static void Unpile(Piles& piles, const PileKey& key, int entry);
  // Entries binned where the box reaches, in list order, with those meeting every wall;
  // `bByPiles`: a crowded cell's piles that do not overlap the box are left out.
  void Gather(const Rect& box, bool bWithEveryWall, bool bByPiles);
  void MeetTile(Tile* tile);
  void MeetStairs(Stairs* stairs);
  // What a meeting reads of a wall.
  struct WallShape {
    bool bStairs;
    int left, top, right, bottom;
    bool bLeftEdge, bTopEdge, bRightEdge, bBottomEdge;
    bool operator==(const WallShape& o) const {
      return std::tie(bStairs, left, top, right, bottom, bLeftEdge, bTopEdge, bRightEdge,
                      bBottomEdge) == std::tie(o.bStairs, o.left, o.top, o.right, o.bottom,
                                               o.bLeftEdge, o.bTopEdge, o.bRightEdge,
                                               o.bBottomEdge);
    }
  };
  // The entries the wall meets, in list order: those gathered near it, or, for a wall like
  // the one met just before, the entries of that meeting that meet like walls apart.
  const std::vector<int>& MeetersOf(Tile* wall, bool bStairs);

  std::vector<Entry> entries;
  std::vector<int> everyWall;
  std::vector<Cell> cells;
  std::vector<int> touched;
  // Cells with piles: while there are none, no entry's key is kept.
  size_t piledCells = 0;
  int columns = 0, rows = 0;
  std::vector<int> candidates;
  // The wall met last, while no other update has run since, and the entries of its meeting
  // whose kind meets like walls apart.
  bool bLastWall = false;
  WallShape lastWall{};
  std::vector<int> unlike;
  bool bUnlikeFound = false;
};

}  // namespace lockdown
