// A door: a coloured bar that opens by shrinking toward its top or bottom and closes by
// growing back, never onto an object in its way. Commanded from computers.
#pragma once

#include <memory>
#include <vector>

#include "lockdown/Computer.h"
#include "lockdown/PhysObject.h"

namespace lockdown {

// The bodies the doors' updates have looked at, a door's push and move each: the tests bound
// the doors' work by it.
extern unsigned long long doorBodyTests;

class Door : public PhysObject, public Controllable {
 public:
  enum { kOpen = 0, kOpening = 1, kClosed = 2, kClosing = 3 };
  Door();
  Object* MakeCopy() override { return new Door; }
  void Load(std::istream& in) override;
  void Init() override;
  void Update() override;
  void Draw() override;
  double Get(const char* name) override;
  void Set(const char* name, double value) override;
  bool PlaceOnTile(Object* tile) override;
  bool IsPtIn(int x, int y) override { return rect.Contains(x, y); }
  bool IsBoxed() override { return true; }
  Moves UpdateMoves() override { return Moves::kItselfAndWhatItPushes; }
  bool PushedByDoors() override { return true; }
  bool ProbedByBullets() override { return true; }
  bool IsWall() override { return true; }
  // Doors that found their spans at one moment with one stretched box share the list of the
  // walls it covers: alike in box too, they let the same doors pass and act alike.
  const void* Kin() override { return bSpanFound ? ignoredWalls.get() : nullptr; }
  void SetToMouse() override;
  void Move(int dx, int dy) override { rect.Offset(dx, dy); }
  void Save(std::ostream& out) override;
  void Unregister() override;
  void CollideTest(Object* wall) override;
  // The first test finds the walls that the door's span covers, whichever wall it is with.
  bool Clears(const Rect& wall) override { return bSpanFound && PhysObject::Clears(wall); }
  bool MeetsEveryWall() override { return !bSpanFound; }

  bool IsOperational() override { return true; }
  Rect GetRect() override { return rect; }
  int GetCenterX() override { return rect.CenterX(); }
  int GetCenterY() override { return rect.CenterY(); }
  void RunMenuCommand() override;
  Object* AsObject() override { return this; }

  void Toggle();
  void FindSpans();
  void ColourFromCode();
  // The walls the door's full span touches; the door does not collide with them.
  void CollectIgnoredWalls();
  // True when the doors of the kin (Kin) all pass `wall`.
  static bool KinIgnores(const void* kin, Object* wall);
  bool Ignores(Object* wall);
  // One body in the push phase: pushed out of the door unless clear of it.
  void Push(Object* body);
  // One body in the move phase: the door's bottom stays above it.
  void HoldBack(Object* body);

  // Sorted; it may hold the door itself, which never meets itself. Shared by the doors of a
  // pile that found their spans together, so that a pile holds one list, not one a door.
  std::shared_ptr<const std::vector<Object*>> ignoredWalls;
  int colorCode = 0;
  int state = kClosed;
  int speed = 1;
  int closedTop = 0, closedBottom = 0;
  int openTop = 0, openBottom = 0;
  bool bLocked = false;
  bool bUp = true;
  bool bSpanFound = false;
  bool bPushPhase = true;
  // How far the body reaches past the right and bottom edges of its record, which gave it
  // less than a pixel; the record is saved as it was read.
  int grownRight = 0, grownBottom = 0;
};

}  // namespace lockdown
