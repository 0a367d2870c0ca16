// The reference switches of qor, in one place. Each speed-up keeps the plain code path it
// replaced behind a switch; its equivalence test plays both paths and compares what they
// leave, bit for bit. The game never changes them. HACKING.md lists each speed-up with its
// switch, its equivalence test and its benchmark.
#pragma once

// Compares the collision response on plain corners (cleared, the game) with the response
// step by step on rectangles, as the steps are written (set).
extern bool bCollideWithRects;

// Compares marking a shooter's entry in the ship list and settling the list before it is read
// (cleared, the game) with moving the shooter in the plain list, one erase and one append per
// shot (set).
extern bool bMoveShootersInPlace;

// Compares the object pass that passes resting objects over (cleared, the game) with the pass
// that processes every object (set).
extern bool bProcessRestingObjects;

// Compares drawing through the camera that skips what cannot reach the screen (set, the game)
// with drawing everything (cleared).
extern bool bCullOffScreen;

// Compares sight lines that meet the fences the obstacle tree does not hold (sweeping ones, and
// those reaching outside it) through a grid kept up to date as they move (cleared, the game)
// with sight lines that scan every one of those fences (set). game/FenceSightIndex.h says what
// is filed where.
extern bool bScanLooseFences;

// Compares meeting moving fences piled on one spot by the pile (cleared, the game: a fence
// leaves a grid cell by its place there, sight lines pass over a pile's repeats and meet still
// fences beside sweeping ones in a grid of their own) with meeting them entry by entry, the
// still fences through the obstacle tree, as before (set). Read when the tree is built.
// game/FenceSightIndex.h says what is filed where.
extern bool bMeetPilesOneByOne;
