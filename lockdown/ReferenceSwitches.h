// The switches that put the game's plain reference walks back in place of its speed-ups.
// Play leaves them off; the equivalence tests (tests/lockdown/NarrowedScansTest.cpp) play the
// same levels with each on and off and compare, and bench/lockdown_world_bench.cpp measures
// both ways.
#pragma once

namespace lockdown {

// The world's passes and queries walk whole lists instead of their cursors, maps and grids.
// With it on, these compare against their plain walks:
// - the update pass (Game::StepWorld): a cursor, against a rescan of the object list from its
//   head after every update;
// - the walls' layer (WallPass): walls meet the collidables binned near them (a crowded cell
//   by piles of equal boxes; a wall alike to the one met just before, only the collidables
//   whose kind may change at a second meeting), against every tile meeting every collidable;
// - the bullets' probe (HitScan through ProbeGrid): a grid of the targets (crowded cells by
//   stacks of equal boxes), against a walk over the object list at every step;
// - tile merging (MergeTiles): a walk with a map of edges, against restarts of a pairwise
//   search; finding edges (FindAllEdges): a set of corners, against each wall asking all;
// - free space (IsSpaceFree) and the walls a door's span covers (Door::CollectIgnoredWalls):
//   the region grid, the loose walls by its cells and the doors by the broad phase
//   (BroadPhase), the list shared by the doors of a pile, against every wall and a list a
//   door; object boxes (ObjectBox): Box(), against four look-ups by name;
// - a door's push and hold (Door::Update): the bodies near it, from the broad phase, those
//   clear of it passed, a pile of doors that let it pass and a pile of bodies alike in box
//   as one, right after a door alike in box only the bodies that door left of other kinds,
//   against every body tested.
extern bool bFullScans;

}  // namespace lockdown
