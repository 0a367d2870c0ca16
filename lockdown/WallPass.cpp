/*
 * Finds, for each wall's update in the world step's pass, the live collidables whose reach may
 * meet that wall, from a grid of 128-pixel cells rather than the whole collidable list. Begin bins
 * every live collidable by its Reach into the cells it covers. Each wall's Update then gathers the
 * entries of the cells under the wall, in list order, lets each one meet the wall, and bins it
 * again because the meeting may have moved it. Crowded cells are asked through piles of entries
 * with equal boxes, and a wall shaped like the one before reuses that wall's gathering.
 */
#include "lockdown/WallPass.h"

#include <algorithm>

#include "lockdown/Game.h"
#include "lockdown/Object.h"
#include "lockdown/ObjectCells.h"
#include "lockdown/Tile.h"
#include "lockdown/World.h"

namespace lockdown {

// Counts the entries, piles and meeters looked at, across every pass; nothing here resets it.
unsigned long long wallPassTests = 0;

namespace {
// A level 1000 pixels wide gets (1000 >> 7) + 1 = 8 columns, the +1 covering the last, partial
// cell.
constexpr int kCellShift = 7;  // cells of 128 by 128 pixels
// A cell holding more entries than this is asked by its piles.
constexpr size_t kCrowded = 32;
}  // namespace

WallPass::Span WallPass::SpanOf(const Rect& box) const {
  return CellSpanOf(box, columns, rows, kCellShift);
}

// Boxed objects that do not meet every wall are keyed by box alone (lone -1), so equal boxes share
// one pile; any other object gets a pile of its own, keyed by its entry, which Gather takes
// without a box test.
WallPass::PileKey WallPass::KeyOf(int entry) const {
  Collidable* o = entries[entry].object;
  Rect box = o->Box();
  bool bPiled = o->IsBoxed() && !o->MeetsEveryWall();
  return {box.left, box.top, box.right, box.bottom, bPiled ? -1 : entry};
}

// Only the cells touched since the last build are emptied, so the empty cells of a large grid cost
// nothing; the grid is resized only when the level's size in cells changes.
void WallPass::Begin() {
  for (int at : touched) {
    cells[at].entries.clear();
    cells[at].holes = 0;
    cells[at].piles.reset();
  }
  touched.clear();
  piledCells = 0;
  bLastWall = false;
  entries.clear();
  everyWall.clear();
  int newColumns = std::max(1, (game.levelWidth >> kCellShift) + 1);
  int newRows = std::max(1, (game.levelHeight >> kCellShift) + 1);
  if (newColumns != columns || newRows != rows) {
    columns = newColumns;
    rows = newRows;
    cells.clear();
    cells.resize(static_cast<size_t>(columns) * rows);
  }
  for (PtrList<Object>::Cursor c(collidableList); !c.AtEnd(); c.Next()) {
    // Nothing comes alive during the pass, so the dead need no place in it.
    if (!Live(c.Current())) continue;
    Collidable* object = static_cast<Collidable*>(c.Current());
    entries.push_back({object, Span(), {}});
    int entry = static_cast<int>(entries.size()) - 1;
    // Kept apart so that Gather can add these to every wall but stairs, whatever cells they reach.
    if (object->MeetsEveryWall()) everyWall.push_back(entry);
    Bin(entry);
  }
}

void WallPass::Bin(int entry) {
  Entry& e = entries[entry];
  e.span = SpanOf(e.object->Reach());
  // Keys are made only once some cell has piles; a cell piled later keys its own entries when it
  // is first piled.
  if (piledCells > 0) e.key = KeyOf(entry);
  for (int r = e.span.r0; r <= e.span.r1; ++r)
    for (int c = e.span.c0; c <= e.span.c1; ++c) Join(c, r, entry);
}

void WallPass::Join(int c, int r, int entry) {
  Cell& cell = CellAt(c, r);
  // A cell is listed for Begin to empty when it first gets an entry while it holds nothing, not
  // even holes.
  if (cell.entries.empty() && cell.holes == 0) touched.push_back(r * columns + c);
  cell.entries.push_back(entry);
  if (cell.piles) (*cell.piles)[entries[entry].key].insert(entry);
}

void WallPass::Unpile(Piles& piles, const PileKey& key, int entry) {
  auto pile = piles.find(key);
  if (pile == piles.end()) return;
  pile->second.erase(entry);
  if (pile->second.empty()) piles.erase(pile);
}

// The entry's place in the cell becomes a hole, which a query skips by the entry's span.
void WallPass::Leave(int c, int r, int entry, const PileKey& key) {
  Cell& cell = CellAt(c, r);
  if (cell.piles) Unpile(*cell.piles, key, entry);
  // Compacts once the holes are more than half: with 10 entries, the sixth hole (12 > 10) drops
  // every entry whose span no longer covers this cell, not only this one.
  if (++cell.holes * 2 <= cell.entries.size()) return;
  auto gone = [&](int k) { return !Covers(entries[k].span, c, r); };
  cell.entries.erase(std::remove_if(cell.entries.begin(), cell.entries.end(), gone),
                     cell.entries.end());
  cell.holes = 0;
}

// Called after each meeting: the entry leaves the cells it no longer reaches and joins those it
// newly reaches, and in the cells it keeps it changes pile only when its key changed.
void WallPass::Rebin(int entry) {
  Entry& e = entries[entry];
  Span was = e.span;
  PileKey wasKey = e.key;
  e.span = SpanOf(e.object->Reach());
  // Keys matter only to piles.
  bool bNewKey = false;
  if (piledCells > 0) {
    e.key = KeyOf(entry);
    // Keys have only operator<, so they differ when either is less than the other.
    bNewKey = wasKey < e.key || e.key < wasKey;
  }
  if (e.span == was && !bNewKey) return;
  for (int r = was.r0; r <= was.r1; ++r)
    for (int c = was.c0; c <= was.c1; ++c) {
      if (!Covers(e.span, c, r)) {
        Leave(c, r, entry, wasKey);
      } else if (bNewKey && CellAt(c, r).piles) {
        Unpile(*CellAt(c, r).piles, wasKey, entry);
        (*CellAt(c, r).piles)[e.key].insert(entry);
      }
    }
  for (int r = e.span.r0; r <= e.span.r1; ++r)
    for (int c = e.span.c0; c <= e.span.c1; ++c)
      if (!Covers(was, c, r)) Join(c, r, entry);
}

void WallPass::Gather(const Rect& box, bool bWithEveryWall, bool bByPiles) {
  candidates.clear();
  Span s = SpanOf(box);
  for (int r = s.r0; r <= s.r1; ++r)
    for (int c = s.c0; c <= s.c1; ++c) {
      Cell& cell = CellAt(c, r);
      // Crowded means more than 32 entries beyond the holes; the piles are made the first time
      // such a cell is asked by piles, and Join, Leave and Rebin keep them up to date afterwards.
      if (bByPiles && cell.entries.size() > kCrowded + cell.holes) {
        if (!cell.piles) {
          cell.piles = std::make_unique<Piles>();
          ++piledCells;
          for (int entry : cell.entries)
            if (Covers(entries[entry].span, c, r)) {
              entries[entry].key = KeyOf(entry);
              (*cell.piles)[entries[entry].key].insert(entry);
            }
        }
        for (const auto& [key, pile] : *cell.piles) {
          ++wallPassTests;
          // Rect::Overlaps of the pile's box and the wall's, without making a Rect.
          bool bOverlaps =
              !(box.left >= key.right || box.right <= key.left || box.bottom <= key.top) &&
              box.top < key.bottom;
          // A shared pile is taken only when its box overlaps the wall's box; a lone pile is
          // always taken.
          if (key.lone < 0 && !bOverlaps) continue;
          candidates.insert(candidates.end(), pile.begin(), pile.end());
        }
        continue;
      }
      for (int entry : cell.entries) {
        ++wallPassTests;
        if (Covers(entries[entry].span, c, r)) candidates.push_back(entry);
      }
    }
  if (bWithEveryWall) candidates.insert(candidates.end(), everyWall.begin(), everyWall.end());
  // An entry that reaches several cells is found once per cell; sorting and removing repeats
  // leaves each entry once, in list order.
  if (candidates.size() > 1) {
    // Entries are numbered in list order.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  }
}

const std::vector<int>& WallPass::MeetersOf(Tile* wall, bool bStairs) {
  const Rect& r = wall->rect;
  WallShape shape{bStairs,        r.left,           r.top,
                  r.right,        r.bottom,         wall->bLeftEdge,
                  wall->bTopEdge, wall->bRightEdge, wall->bBottomEdge};
  // A wall with the same rect, edges and kind as the last one is not gathered again: its meeters
  // are the last gathering's, less those whose MeetsLikeWallsAsOne is true.
  if (bLastWall && shape == lastWall) {
    ++wallPassTests;
    // Made when the first like wall follows, from the meeting's entries, which stay in
    // `candidates` until the next gathering.
    if (!bUnlikeFound) {
      unlike.clear();
      for (int entry : candidates)
        if (!entries[entry].object->MeetsLikeWallsAsOne()) unlike.push_back(entry);
      bUnlikeFound = true;
    }
    return unlike;
  }
  // Stairs land guards alone, whatever else meets every wall.
  Gather(r, !bStairs, !bStairs);
  bLastWall = true;
  lastWall = shape;
  bUnlikeFound = false;
  return candidates;
}

void WallPass::MeetTile(Tile* tile) {
  const std::vector<int>& meeters = MeetersOf(tile, false);
  wallPassTests += meeters.size();
  for (int entry : meeters) {
    Collidable* object = entries[entry].object;
    // The tile may be a collidable itself, so it is skipped as its own meeter.
    if (!Live(object) || object == static_cast<Object*>(tile)) continue;
    if (object->Clears(tile->rect))
      object->PassWall(tile);
    else
      object->CollideTest(tile);
    // The meeting may have moved the object; binning it again keeps the grid right for the next
    // wall.
    Rebin(entry);
  }
}

void WallPass::MeetStairs(Stairs* stairs) {
  const std::vector<int>& meeters = MeetersOf(stairs, true);
  wallPassTests += meeters.size();
  for (int entry : meeters) {
    Object* object = entries[entry].object;
    if (!Live(object)) continue;
    stairs->Land(object);
    Rebin(entry);
  }
}

void WallPass::Update(Object* object) {
  // Only the updates the kinds say are known here; any other runs its own.
  Object::WallUpdate update = object->UpdatesAsWall();
  if (update == Object::WallUpdate::kCollidablesTest) {
    MeetTile(static_cast<Tile*>(object));
  } else if (update == Object::WallUpdate::kLandsGuards) {
    MeetStairs(static_cast<Stairs*>(object));
  } else {
    // Anything else may move anything.
    NoteWallMoved();
    object->Update();
    // The grid is built again after the unknown update, since it may have moved any collidable.
    Begin();
  }
}

}  // namespace lockdown
