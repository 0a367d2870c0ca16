#include "lockdown/Door.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <istream>
#include <map>
#include <ostream>

#include "lockdown/BroadPhase.h"
#include "lockdown/Camera.h"
#include "lockdown/Game.h"
#include "lockdown/Input.h"
#include "lockdown/Random.h"
#include "lockdown/ReferenceSwitches.h"
#include "lockdown/Tile.h"
#include "lockdown/World.h"

namespace lockdown {

Door::Door() {
  objectType = kDoor;
  menuIndex = kDoorMenu;
  rect.Set(0, 0, 19, 120);
  lastRect = rect;
  ColourFromCode();
}

void Door::ColourFromCode() {
  static const int kColours[] = {251, 250, 72, 5, 249};
  rect.color = colorCode >= 0 && colorCode <= 4 ? kColours[colorCode] : RandomRange(0, 255);
}

void Door::Load(std::istream& in) {
  int left = ReadCoordinate(in), top = ReadCoordinate(in), right = ReadCoordinate(in),
      bottom = ReadCoordinate(in);
  int up = 0, lockedField = 0;
  in >> up >> state >> colorCode >> lockedField;
  // A door needs a body of at least one pixel each way. A record that gives it less is saved
  // as it was read: its edges grown by a pixel could lie past what the reader takes.
  grownRight = std::max(0, left + 1 - right);
  grownBottom = std::max(0, top + 1 - bottom);
  rect.Set(left, top, right + grownRight, bottom + grownBottom);
  lastRect = rect;
  bUp = up == 1;
  if (state < kOpen || state > kClosing) state = kClosed;
  bLocked = false;
  Init();
}

void Door::Init() {
  ColourFromCode();
  FindSpans();
  for (PtrList<Object>* list : {&wallList, &collidableList, &doorList, &controllableList})
    if (!list->Contains(this)) list->Append(this);
}

void Door::Unregister() {
  wallList.Remove(this);
  doorList.Remove(this);
  controllableList.Remove(this);
  RemoveFromRegionGrid(this);
  if (game.computer.device == this) game.computer.Reset();
}

void Door::FindSpans() {
  int t = rect.top, b = rect.bottom;
  if (!bUp) {
    if (state == kOpen) {
      closedTop = openTop = 2 * t - b + 1;
      closedBottom = b;
      openBottom = t;
    } else {
      closedTop = openTop = t;
      closedBottom = 2 * b - t - 1;
      openBottom = b;
    }
  } else {
    if (state == kOpen) {
      closedTop = t;
      openTop = b;
      closedBottom = openBottom = 2 * b - t - 1;
    } else {
      openTop = t;
      closedBottom = openBottom = b;
      closedTop = 2 * t - b + 1;
    }
  }
}

namespace {
bool SameEdges(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The walls the spans found through the grids since the moment cover, by stretched box: a
// door finding its span with a box found before, while no wall has moved, shares them, so
// that piles found in turn (tall doors crossing wide ones) share their lists as piles.
struct SpanWalls {
  std::array<unsigned long long, 4> moment{};
  std::map<std::array<int, 4>, std::shared_ptr<const std::vector<Object*>>> walls;
} foundSpans;

// The push phase of the door updated just before, while the pass told no other step: a door
// alike in box pushed next finds the bodies that door met as that door left them, and those
// whose kind meets like walls as one would stay so. It meets only the bodies of other kinds
// and that door, which lets it pass unless it has yet to find its span (Kin).
struct LastPush {
  Rect box;
  unsigned long long step = 0;
  std::vector<Object*> others;
} lastPush;
}  // namespace

void Door::CollectIgnoredWalls() {
  bSpanFound = true;
  Rect span = rect;
  if (bUp)
    span.top -= span.Height();
  else
    span.bottom += span.Height();
  auto walls = std::make_shared<std::vector<Object*>>();
  if (bFullScans) {
    for (PtrList<Object>::Cursor c(wallList); !c.AtEnd(); c.Next()) {
      Object* wall = c.Current();
      ++wallTests;
      if (Live(wall) && wall != this && span.Overlaps(ObjectBox(wall))) walls->push_back(wall);
    }
    // Only membership is asked of the list: sorted, a door among a pile of walls finds it fast.
    std::sort(walls->begin(), walls->end());
    ignoredWalls = std::move(walls);
    return;
  }
  std::array<unsigned long long, 4> moment = {WallMoves(), wallList.Appends(),
                                              static_cast<unsigned long long>(wallList.Count()),
                                              RegionGridBuilds()};
  if (moment != foundSpans.moment) {
    foundSpans.walls.clear();
    foundSpans.moment = moment;
  }
  auto& found = foundSpans.walls[{span.left, span.top, span.right, span.bottom}];
  if (!found) {
    // The door itself stays in the list: it never meets itself, and the list is the same for
    // every door of its pile.
    WallsOverlapping(span, *walls);
    std::sort(walls->begin(), walls->end());
    found = std::move(walls);
  }
  ignoredWalls = found;
  // Its kin changed: the grids stack it with the doors that share the list.
  ObjectCells::Moved(this);
}

bool Door::KinIgnores(const void* kin, Object* wall) {
  const auto* walls = static_cast<const std::vector<Object*>*>(kin);
  return std::binary_search(walls->begin(), walls->end(), wall);
}

bool Door::Ignores(Object* wall) {
  if (!bSpanFound) CollectIgnoredWalls();
  return wall != this && KinIgnores(ignoredWalls.get(), wall);
}

void Door::CollideTest(Object* wall) {
  if (Ignores(wall)) return;
  Rect was = rect;
  PhysObject::CollideTest(wall);
  if (!SameEdges(rect, was)) NoteWallMoved();
}

void Door::Toggle() {
  if ((state == kClosed || state == kClosing) && !bLocked)
    state = kOpening;
  else if (state == kOpen || state == kOpening)
    state = kClosing;
}

unsigned long long doorBodyTests = 0;

void Door::Push(Object* o) {
  ++doorBodyTests;
  if (!Live(o) || o == this) return;
  Collidable* body = static_cast<Collidable*>(o);
  // A body clear of the door would test it for nothing.
  if (!bFullScans && body->Clears(rect)) {
    body->PassWall(this);
    return;
  }
  body->CollideTest(this);
  if (!bFullScans) ObjectCells::Moved(o);
}

void Door::HoldBack(Object* o) {
  ++doorBodyTests;
  if (!Live(o) || o == this || o->objectType == kDoor || o->objectType == kBullet) return;
  Rect box = ObjectBox(o);
  if (!rect.Overlaps(box)) return;
  rect.bottom = std::max(rect.top + 1, box.top);
  // Pushed back while shut: grow back once the way is clear.
  if (state == kClosed) state = kClosing;
}

void Door::Update() {
  Rect was = rect;
  if (bPushPhase) {
    if (bFullScans) {
      for (PtrList<Object>::Cursor c(collidableList); !c.AtEnd(); c.Next()) Push(c.Current());
    } else {
      // Only the bodies near the door can be in its way, and those that meet every wall
      // must meet it too; in list order, as the collidables are listed. A pile of doors that
      // all let this one pass is passed over whole. The list is copied: a push may ask the
      // broad phase again.
      unsigned long long step = ObjectCells::StepsTold();
      bool bAfterLike =
          ObjectCells::InPass() && step == lastPush.step + 1 && SameEdges(rect, lastPush.box);
      std::vector<Object*> bodies =
          bAfterLike ? lastPush.others
                     : broadPhase.BodiesNear(rect, true, [this](int type, const void* kin) {
                         bool bAllPass = type == kDoor && kin && KinIgnores(kin, this);
                         return bAllPass ? BroadPhase::Take::kNone : BroadPhase::Take::kAll;
                       });
      for (Object* o : bodies)
        if (collidableList.Contains(o)) Push(o);
      // Taken after the pushes: a door met here has found its span by now.
      if (!bAfterLike) {
        lastPush.others.clear();
        for (Object* o : bodies) {
          auto* body = static_cast<Collidable*>(o);
          if (o == this || !body->MeetsLikeWallsAsOne() || body->MeetsEveryWall())
            lastPush.others.push_back(o);
        }
      }
      lastPush.box = rect;
      lastPush.step = step;
    }
  } else {
    // Any order gives the same edge: the bottom ends at the highest top among the bodies in
    // the way, and a pile of bodies alike in box holds it back as one.
    if (bFullScans) {
      for (PtrList<Object>::Cursor c(collidableList); !c.AtEnd(); c.Next()) HoldBack(c.Current());
    } else {
      auto holders = [](int type, const void*) {
        return type == kDoor ? BroadPhase::Take::kNone : BroadPhase::Take::kFirstLive;
      };
      for (Object* o : broadPhase.BodiesNear(rect, false, holders))
        if (collidableList.Contains(o)) HoldBack(o);
    }
    if (state == kOpening) {
      if (bUp) {
        rect.bottom -= speed;
        if (rect.bottom <= rect.top + 1) {
          rect.bottom = rect.top + 1;
          state = kOpen;
        }
      } else {
        rect.top += speed;
        if (rect.top >= rect.bottom - 1) {
          rect.top = rect.bottom - 1;
          state = kOpen;
        }
      }
    } else if (state == kClosing) {
      if (bUp) {
        rect.bottom += speed;
        if (rect.bottom >= closedBottom) {
          rect.bottom = closedBottom;
          state = kClosed;
        }
      } else {
        rect.top -= speed;
        if (rect.top <= closedTop) {
          rect.top = closedTop;
          state = kClosed;
        }
      }
    }
  }
  bPushPhase = !bPushPhase;
  if (!SameEdges(rect, was)) NoteWallMoved();
}

void Door::Draw() { camera.FillRect(rect); }

double Door::Get(const char* name) {
  if (!std::strcmp(name, "bLeftEdge") || !std::strcmp(name, "bTopEdge") ||
      !std::strcmp(name, "bRightEdge") || !std::strcmp(name, "bBottomEdge") ||
      !std::strcmp(name, "IsActive"))
    return 1;
  if (!std::strcmp(name, "openTop")) return openTop;
  if (!std::strcmp(name, "openBottom")) return openBottom;
  return PhysObject::Get(name);
}

void Door::Set(const char* name, double value) {
  if (!std::strcmp(name, "TakeHit") || !std::strcmp(name, "FindEdges")) return;
  if (!std::strcmp(name, "Open/Close")) {
    Toggle();
    return;
  }
  ReportUnknownVar(name);
  (void)value;
}

bool Door::PlaceOnTile(Object* tile) {
  rect.MoveTopTo(static_cast<int>(tile->Get("bottom")));
  lastRect = rect;
  FindSpans();
  return true;
}

void Door::SetToMouse() {
  rect.CenterAt(input.x, input.y);
  lastRect = rect;
}

void Door::Save(std::ostream& out) {
  out << rect.left << " " << rect.top << " " << rect.right - grownRight << " "
      << rect.bottom - grownBottom << " " << (bUp ? 1 : 0) << " " << state << " " << colorCode
      << " " << (bLocked ? 1 : 0);
}

void Door::RunMenuCommand() {
  const String& command = game.currentCommand;
  if (StringsEqual(command, "Open/Close")) {
    bLocked = false;
    Toggle();
  } else if (StringsEqual(command, "Lock/Unlock")) {
    bLocked = !bLocked;
  } else if (StringsEqual(command, "Open all doors")) {
    bLocked = false;
    if (state == kClosed || state == kClosing) Toggle();
  }
}

}  // namespace lockdown
