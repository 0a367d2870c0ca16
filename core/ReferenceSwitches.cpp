/*
 * Defines each reference switch at its game value; only off-screen culling starts set.
 */
#include "core/ReferenceSwitches.h"

bool bCollideWithRects = false;
bool bMoveShootersInPlace = false;
bool bProcessRestingObjects = false;
bool bCullOffScreen = true;
bool bScanLooseFences = false;
bool bMeetPilesOneByOne = false;
