#include "game/FenceSightIndex.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "core/GameServices.h"
#include "core/ReferenceSwitches.h"
#include "core/TypedLists.h"
#include "game/Fence.h"
#include "game/FenceNode.h"
#include "game/ObstacleTree.h"
#include "geometry/Collisions.h"
#include "geometry/Overlap.h"

namespace {
bool bReady = false;
// Counts builds and drops, so that a fence filed in an earlier build is told apart.
unsigned build = 0;

// Margin, in world units, that keeps the narrowing clear of rounding at cell edges.
double const SLACK = 1.0;

// The grid cells a box covers, first and last column and row; wide when too many to file in.
struct CellBox {
  int c0, r0, c1, r1;
  bool bWide;
  bool operator==(CellBox const& o) const {
    return c0 == o.c0 && r0 == o.r0 && c1 == o.c1 && r1 == o.r1 && bWide == o.bWide;
  }
};

// A filed fence and its centre line, as getPointA and getPointB give it while bKnown is set.
struct SightLine {
  Fence* fence;
  Point a, b;
  bool bKnown;
  // In the grid (not the tree): filed under cells, and queued to be filed again.
  bool bGridded;
  bool bQueued;
  CellBox cells;
  // The sight line that last tested it, so that one filed in several cells is tested once.
  unsigned long long lastQuery;
  // Its place in the list of each cell it is filed in, cell by cell along the rows of its box
  // (the wide list in the first): a pile of fences in one cell leaves it by its place.
  int places[16];
};
std::vector<SightLine> sightLines;
// Still fences inside the tree's area, by their tree entry: their place in sightLines.
std::unordered_map<QuadTreeObject*, size_t> treedFences;

// A fence covering more cells than this goes on the wide list: a line across a large level
// would otherwise take room by its length.
int const MAX_CELLS = 16;
static_assert(MAX_CELLS <= static_cast<int>(sizeof(SightLine::places) / sizeof(int)),
              "a place for each cell");
// No cell smaller than this, and no more than this many columns or rows.
double const MIN_CELL = 128.0;
int const MAX_SIDE = 1024;
// Gridded fences up to this many are all tested by every sight line.
size_t const FEW = 8;

// The fences the tree does not hold. Their cells clamp to the grid's edge, so that a fence
// sweeping past the area it was laid out over, and a sight line reaching past it, meet in the
// edge cells.
struct SightGrid {
  double left = 0, top = 0, cell = MIN_CELL;
  int columns = 0, rows = 0;
  std::vector<std::vector<int>> cells;
  std::vector<int> wide;
  // Gridded fences whose corners changed since they were last filed.
  std::vector<int> queued;
  std::vector<int> gridded;
  // The same fences, for the scan of bScanLooseFences.
  std::vector<Fence*> scanned;
  unsigned long long query = 0;
  // List entries written and sought in filing the fences, since the start.
  unsigned long long filingWork = 0;
  // Centre lines tested against sight lines, since the start.
  unsigned long long segmentTests = 0;

  int column(double x) const { return clampTo((x - left) / cell, columns); }
  int row(double y) const { return clampTo((y - top) / cell, rows); }
  static int clampTo(double place, int count) {
    double const c = std::floor(place);
    if (!(c > 0)) return 0;  // NaN too
    return c >= count - 1 ? count - 1 : static_cast<int>(c);
  }

  void clear() {
    cells.clear();
    wide.clear();
    queued.clear();
    gridded.clear();
    scanned.clear();
    columns = rows = 0;
  }

  // Laid out over the given area, about one cell a fence.
  void layOut(double l, double t, double r, double b, size_t count) {
    double const width = std::max(r - l, 1.0), height = std::max(b - t, 1.0);
    cell = std::max(MIN_CELL, std::sqrt(width * height / static_cast<double>(count)));
    cell = std::max(cell, std::max(width, height) / MAX_SIDE);
    left = l;
    top = t;
    columns = std::max(1, static_cast<int>(std::ceil(width / cell)));
    rows = std::max(1, static_cast<int>(std::ceil(height / cell)));
    cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), std::vector<int>());
  }

  CellBox boxOf(Point const& a, Point const& b) const {
    CellBox box{column(std::min(a.x, b.x) - SLACK), row(std::min(a.y, b.y) - SLACK),
                column(std::max(a.x, b.x) + SLACK), row(std::max(a.y, b.y) + SLACK), false};
    box.bWide = (box.c1 - box.c0 + 1) * (box.r1 - box.r0 + 1) > MAX_CELLS;
    return box;
  }

  std::vector<int>& at(int c, int r) { return cells[static_cast<size_t>(r) * columns + c]; }

  // Each list the box files in, with the cell's number in the box.
  template <class Visit>
  void forCells(CellBox const& box, Visit&& visit) {
    if (box.bWide) {
      visit(wide, 0);
      return;
    }
    int k = 0;
    for (int r = box.r0; r <= box.r1; r++)
      for (int c = box.c0; c <= box.c1; c++) visit(at(c, r), k++);
  }

  // The number in its box of the cell whose list is given, for a fence filed there.
  int cellNumber(CellBox const& box, std::vector<int> const& list) const {
    if (box.bWide) return 0;
    size_t const cell = static_cast<size_t>(&list - cells.data());
    int const c = static_cast<int>(cell % static_cast<size_t>(columns));
    int const r = static_cast<int>(cell / static_cast<size_t>(columns));
    return (r - box.r0) * (box.c1 - box.c0 + 1) + (c - box.c0);
  }

  void file(int slot) {
    SightLine& line = sightLines[slot];
    forCells(line.cells, [&](std::vector<int>& list, int k) {
      filingWork++;
      line.places[k] = static_cast<int>(list.size());
      list.push_back(slot);
    });
  }
  // The entry last in the list takes the place of the one leaving.
  void unfile(int slot) {
    SightLine& line = sightLines[slot];
    forCells(line.cells, [&](std::vector<int>& list, int k) {
      int const place = bMeetPilesOneByOne ? findPlace(list, slot) : line.places[k];
      int const last = list.back();
      list[static_cast<size_t>(place)] = last;
      SightLine& moved = sightLines[last];
      moved.places[cellNumber(moved.cells, list)] = place;
      list.pop_back();
      filingWork++;
    });
  }
  // The old way: the entry sought in the list, entry by entry.
  int findPlace(std::vector<int> const& list, int slot) {
    auto const found = std::find(list.begin(), list.end(), slot);
    filingWork += static_cast<unsigned long long>(found - list.begin());
    return static_cast<int>(found - list.begin());
  }

  // Works out the centre lines of the fences that changed, and files them where they stand.
  void settle() {
    for (int slot : queued) {
      SightLine& line = sightLines[slot];
      line.bQueued = false;
      line.a = line.fence->getPointA();
      line.b = line.fence->getPointB();
      line.bKnown = true;
      CellBox const box = boxOf(line.a, line.b);
      if (box == line.cells) continue;
      unfile(slot);
      line.cells = box;
      file(slot);
    }
    queued.clear();
  }

  // Whether a fence of the list, not yet tested by this sight line, crosses it.
  // A fence piled on one of the last few tested, its centre line the same, is passed over:
  // the test gives the same answer for the same ends. A few, so that a pile of fences whose
  // ends alternate is passed over too.
  bool crossesAny(std::vector<int> const& list, Point const& p1, Point const& p2) {
    SightLine const* tested[4];
    int count = 0, next = 0;
    for (int slot : list) {
      SightLine& line = sightLines[slot];
      if (line.lastQuery == query) continue;
      line.lastQuery = query;
      // A still fence is never queued: its line is worked out here after its corners changed.
      if (!line.bKnown) {
        line.a = line.fence->getPointA();
        line.b = line.fence->getPointB();
        line.bKnown = true;
      }
      if (!bMeetPilesOneByOne && isPiledOnAny(line, tested, count)) continue;
      segmentTests++;
      if (segmentsIntersect(line.a, line.b, p1, p2)) return true;
      tested[next] = &line;
      next = (next + 1) % 4;
      if (count < 4) count++;
    }
    return false;
  }
  static bool isPiledOnAny(SightLine const& line, SightLine const* const* tested, int count) {
    for (int k = 0; k < count; k++)
      if (line.a.x == tested[k]->a.x && line.a.y == tested[k]->a.y && line.b.x == tested[k]->b.x &&
          line.b.y == tested[k]->b.y)
        return true;
    return false;
  }

  // Column by column, the rows the segment passes through there: a long sight line visits the
  // cells along it rather than every cell of its box.
  bool isClear(Point const& p1, Point const& p2) {
    if (gridded.empty()) return true;  // not laid out
    settle();
    query++;
    // A few fences (a shipped level's) are met sooner by testing each than by walking cells.
    if (gridded.size() <= FEW) return !crossesAny(gridded, p1, p2);
    if (crossesAny(wide, p1, p2)) return false;
    double const xLow = std::min(p1.x, p2.x) - SLACK, xHigh = std::max(p1.x, p2.x) + SLACK;
    double const dx = p2.x - p1.x;
    int const c0 = column(xLow), c1 = column(xHigh);
    for (int c = c0; c <= c1; c++) {
      double const from = c == c0 ? xLow : left + c * cell;
      double const to = c == c1 ? xHigh : left + (c + 1) * cell;
      double t0 = 0, t1 = 1;
      if (dx != 0) {
        t0 = std::min(1.0, std::max(0.0, (from - p1.x) / dx));
        t1 = std::min(1.0, std::max(0.0, (to - p1.x) / dx));
      }
      double const y0 = p1.y + t0 * (p2.y - p1.y), y1 = p1.y + t1 * (p2.y - p1.y);
      int const r0 = row(std::min(y0, y1) - SLACK), r1 = row(std::max(y0, y1) + SLACK);
      for (int r = r0; r <= r1; r++)
        if (crossesAny(at(c, r), p1, p2)) return false;
    }
    return true;
  }
};
SightGrid grid;
// The still fences of a level that also has fences in the grid: the obstacle tree holds those
// too, a sweeping pile in every leaf it may reach, so sight lines meet the still ones here.
SightGrid stillGrid;
bool bStillGridded = false;

SightWatch sightWatch;
// Tree entries sight lines met, since the start.
unsigned long long treeEntriesMet = 0;

// A still fence's rectangle is the one it was filed under, and its posts never move it.
bool standsStill(Fence* fence) {
  FenceNode* a = fence->getNodeA();
  FenceNode* b = fence->getNodeB();
  return a && b && !a->hasPath() && !b->hasPath();
}

void addSightLine(Fence* fence, bool bGridded) {
  fence->setSightSlot(static_cast<int>(sightLines.size()), build);
  sightLines.push_back(SightLine{
      fence, Point(), Point(), false, bGridded, false, CellBox{0, 0, 0, 0, false}, 0, {}});
}

// The gridded fences, laid out over the tree's area and where they stand (making no rectangle:
// a rectangle draws its colours from the drawing colours' sequence), and filed there.
void gridFences(SightGrid& fenceGrid) {
  if (fenceGrid.gridded.empty()) return;
  double l = obstacleTree.getLeft(), t = obstacleTree.getTop();
  double r = obstacleTree.getRight(), b = obstacleTree.getBottom();
  for (int slot : fenceGrid.gridded) {
    SightLine& line = sightLines[slot];
    line.a = line.fence->getPointA();
    line.b = line.fence->getPointB();
    line.bKnown = true;
    l = std::min(l, std::min(line.a.x, line.b.x));
    t = std::min(t, std::min(line.a.y, line.b.y));
    r = std::max(r, std::max(line.a.x, line.b.x));
    b = std::max(b, std::max(line.a.y, line.b.y));
  }
  // Far beyond any level (a hostile file's posts): the edge cells take the rest.
  fenceGrid.layOut(std::max(l, -1e9), std::max(t, -1e9), std::min(r, 1e9), std::min(b, 1e9),
                   fenceGrid.gridded.size());
  for (int slot : fenceGrid.gridded) {
    SightLine& line = sightLines[slot];
    line.cells = fenceGrid.boxOf(line.a, line.b);
    fenceGrid.file(slot);
  }
}
}  // namespace

void indexFencesForSight() {
  forgetFenceSightIndex();
  double const left = obstacleTree.getLeft() + SLACK, top = obstacleTree.getTop() + SLACK;
  double const right = obstacleTree.getRight() - SLACK, bottom = obstacleTree.getBottom() - SLACK;
  for (int i = 0; i < fences.size(); i++) {
    Fence* fence = fences.at(i);
    bool bInside = fence->getLeft() >= left && fence->getTop() >= top &&
                   fence->getRight() <= right && fence->getBottom() <= bottom;
    if (bInside && standsStill(fence)) {
      treedFences[static_cast<QuadTreeObject*>(fence)] = sightLines.size();
      addSightLine(fence, false);
    } else {
      grid.gridded.push_back(static_cast<int>(sightLines.size()));
      grid.scanned.push_back(fence);
      addSightLine(fence, true);
    }
  }
  gridFences(grid);
  bStillGridded = !grid.gridded.empty() && !treedFences.empty() && !bMeetPilesOneByOne;
  if (bStillGridded) {
    for (auto const& entry : treedFences)
      stillGrid.gridded.push_back(static_cast<int>(entry.second));
    // In the order of the list, as the grid's own.
    std::sort(stillGrid.gridded.begin(), stillGrid.gridded.end());
    gridFences(stillGrid);
  }
  bReady = true;
}

// Called for every fence that joins or leaves the list: only a filled index is emptied.
void forgetFenceSightIndex() {
  build++;
  if (!bReady) return;
  bReady = false;
  treedFences.clear();
  sightLines.clear();
  grid.clear();
  stillGrid.clear();
  bStillGridded = false;
}

void forgetSightLine(int slot, unsigned filedIn) {
  if (!bReady || filedIn != build) return;
  SightLine& line = sightLines[static_cast<size_t>(slot)];
  line.bKnown = false;
  if (line.bGridded && !line.bQueued) {
    line.bQueued = true;
    grid.queued.push_back(slot);
  }
}

bool isFenceSightIndexReady() { return bReady; }

int countGriddedFences() { return static_cast<int>(grid.gridded.size()); }

int countWideFences() { return static_cast<int>(grid.wide.size()); }

unsigned long long countSightFilingWork() { return grid.filingWork; }

unsigned long long countSightSegmentTests() {
  return grid.segmentTests + stillGrid.segmentTests + treeEntriesMet;
}

void setSightWatch(SightWatch watch) { sightWatch = std::move(watch); }

namespace {
// The tree entries near the segment: filed fences among them, some more than once.
std::vector<QuadTreeObject*> const& gatherNear(Point const& p1, Point const& p2) {
  static std::vector<QuadTreeObject*> found;
  found.clear();
  double const left = std::min(p1.x, p2.x) - SLACK, right = std::max(p1.x, p2.x) + SLACK;
  double const top = std::min(p1.y, p2.y) - SLACK, bottom = std::max(p1.y, p2.y) + SLACK;
  if (!(left > obstacleTree.getRight() || right < obstacleTree.getLeft() ||
        top > obstacleTree.getBottom() || bottom < obstacleTree.getTop()))
    obstacleTree.gatherNearBox(left, top, right, bottom, found);
  return found;
}
}  // namespace

// A yes or no over the candidates: the order they are tested in, and testing one twice,
// change nothing.
bool isSightClear(Point const& p1, Point const& p2) {
  bool const bLooseClear =
      bScanLooseFences ? lineOfSightThrough(grid.scanned, p1, p2) : grid.isClear(p1, p2);
  if (!bLooseClear) return false;
  // Beside fences in the grid the tree holds a sweeping pile in every leaf it may reach, and
  // walking it would meet the pile leaf by leaf.
  if (bStillGridded) return stillGrid.isClear(p1, p2);
  if (treedFences.empty() && !bMeetPilesOneByOne) return true;
  for (QuadTreeObject* object : gatherNear(p1, p2)) {
    treeEntriesMet++;
    auto entry = treedFences.find(object);
    if (entry == treedFences.end()) continue;
    SightLine& line = sightLines[entry->second];
    if (!line.bKnown) {
      line.a = line.fence->getPointA();
      line.b = line.fence->getPointB();
      line.bKnown = true;
    }
    if (segmentsIntersect(line.a, line.b, p1, p2)) return false;
  }
  return true;
}

// The answer is a yes or no over all fences, so testing only those the index leaves in gives
// the same answer as the scan of the whole list.
bool isClearOfFences(Point const& p1, Point const& p2) {
  bool const bClear = bReady ? isSightClear(p1, p2) : lineOfSightThrough(fences.getVect(), p1, p2);
  if (sightWatch) sightWatch(p1, p2, bClear);
  return bClear;
}
