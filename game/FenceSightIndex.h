// Sight lines meet only the fences near them. When the obstacle tree is built, every fence of
// the list is filed in one of two places:
// - a fence whose posts stand still and which lies wholly inside the tree's area, by its tree
//   entry: a sight line finds it in the tree's leaves near the line; when the level also has
//   fences in the grid below, in a grid of its own instead, filed once (the tree holds the
//   sweeping fences too, each in every leaf it may reach);
// - every other fence (one that sweeps with its posts, or reaches outside the tree) in the
//   cells of a grid that its centre line's box, grown by a margin, covers; a fence covering
//   more than MAX_CELLS cells instead on a list that every sight line tests. A fence whose
//   corners change is filed again before the next sight line, where it stands then, so a sight
//   line meets the sweeping fences near it wherever they have gone.
// Each fence's centre line is kept in the index and worked out again only after its corners
// changed: once a frame for a sweeping fence, not once a sight line. Any change to the fence
// list after the build drops the index until the next build, and sight lines scan every fence
// again: the answer is always that of the scan over the whole list. bScanLooseFences
// (core/ReferenceSwitches.h) has sight lines scan every fence of the grid instead, each end
// worked out afresh, as before the grid.
// Piles: a fence leaves a cell's list by the place it keeps there, so a pile sweeping across
// cells costs by its fences, not their square; a sight line passes over a fence whose centre
// line is that of one of the last few it tested in the cell; and sight lines walk the tree only
// when it holds still fences alone.
// bMeetPilesOneByOne has these met entry by entry, as before.
#pragma once

#include <functional>
#include <vector>

#include "geometry/Point.h"

class Fence;

// Files the fences of the list in the obstacle tree as it was just built, the others in the grid.
void indexFencesForSight();
// Drops the index; sight lines scan every fence until the next build.
void forgetFenceSightIndex();
bool isFenceSightIndexReady();
// Whether the segment from p1 to p2 crosses no fence's centre line, as lineOfSightThrough over
// every fence answers. Only while the index is ready.
bool isSightClear(Point const& p1, Point const& p2);
// Called by a filed fence whose corners changed (slot and build as given at filing).
void forgetSightLine(int slot, unsigned build);
// The fences filed in the grid, and of them those on the list every sight line tests.
int countGriddedFences();
int countWideFences();
// List entries written and sought in filing gridded fences where they stand, since the start.
unsigned long long countSightFilingWork();
// Fences sight lines tested or met in the tree's leaves, since the start.
unsigned long long countSightSegmentTests();

// Test seam: told of every sight line of the game, its ends and its answer, as it is answered.
using SightWatch = std::function<void(Point const&, Point const&, bool)>;
void setSightWatch(SightWatch watch);
