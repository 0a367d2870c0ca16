#include "lockdown/Editor.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "lockdown/Camera.h"
#include "lockdown/DataFile.h"
#include "lockdown/Game.h"
#include "lockdown/Input.h"
#include "lockdown/Keys.h"
#include "lockdown/Log.h"
#include "lockdown/Messages.h"
#include "lockdown/Object.h"
#include "lockdown/Screen.h"
#include "lockdown/Tile.h"
#include "lockdown/World.h"
#include "lockdown/platform/SafeSave.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {

namespace {
// Below the file-name prompt.
constexpr int kSaveFailureLine = 11;
// Why the level stopped shrinking.
constexpr int kResizeLine = 9;

bool IsTileType(const Object* o) { return o->objectType == kTile || o->objectType == kStairs; }

void DrawMarker(int x, int y) {
  Rect marker(x - 3, x + 4, y - 3, y + 4);
  marker.color = 249;
  camera.FillRect(marker);
}
}  // namespace

void Editor::Forget(const Object* object) {
  if (!object) return;
  if (ghost == object) ghost = nullptr;
  if (lastTile == object) lastTile = nullptr;
  selection.Remove(object);
}

void Editor::NewGhost(int type) { ghost = NewObjectOfType(type); }

void Editor::RemoveGhost() {
  Object* old = ghost;
  ghost = nullptr;
  DestroyObject(old);
}

void Editor::Enter() { NewGhost(kTile); }

void Editor::Leave() {
  RemoveGhost();
  lastTile = nullptr;
  selection.Clear();
  for (int i = 0; i <= 9; ++i) game.SetMessage(i, "");
}

void Editor::Update() {
  // The click of this frame: placing an exit zone or a run of stairs reads the mouse on
  // frames of its own, and the right click that cancels it must not delete here as well.
  bool bRightClicked = input.RightClicked();
  if (command == kPlace)
    PlaceMode();
  else
    AdjustMode();
  if (bRightClicked && !DeleteUnderMouse()) command = command == kPlace ? kAdjust : kPlace;
  if (keyCounters[VK_SHIFT]) ResizeLevel();
  // Held, C clears again each frame; the question comes only with the press (HandleKey).
  if (keyCounters[int{'C'}] > 1 && !Changed()) ClearLevel();
  DrawCommandBar();
}

void Editor::HandleKey(int vk) {
  switch (vk) {
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
      SwitchGhostType();
      break;
    case 'S': {
      String name;
      if (PromptName(name)) SaveLevel(name);
      break;
    }
    case 'L':
      LoadLevel();
      break;
    case 'C':
      if (MayDropChanges("The level has unsaved changes. Clear it?")) ClearLevel();
      break;
    case 'P':
      command = kPlace;
      break;
    case 'A':
      command = kAdjust;
      break;
    case VK_SPACE:
    case VK_TAB:
      if (Object* guard = command == kAdjust ? SelectedGuard() : nullptr) {
        if (vk == VK_SPACE)
          guard->Set("bRight", guard->Get("bRight") == 0 ? 1 : 0);
        else
          SwitchGuardKind(guard);
        game.NoteLevelChanged();
        // The kind the level file keeps for the guard.
        game.SetMessage(7, Format("Object type: %i", SelectedGuard()->objectType).c_str());
      }
      break;
    default:
      break;
  }
  DrawCommandBar();
}

Object* Editor::SelectedGuard() const {
  Object* only = selection.Count() == 1 ? selection.First() : nullptr;
  return only && (only->objectType == kGuardZero || only->objectType == kGuardOne) ? only : nullptr;
}

bool Editor::PromptName(String& name) {
  bool bRefused = false;
  name = PromptFileName(".fly", &bRefused);
  if (bRefused) AskYesNo(Format("A name holds only %s.", kNameRule).c_str(), false);
  return !bRefused;
}

namespace {
// What the box says of a level that could not be read: not there, or there and refused, and why
// in a few words (the log has the whole reason).
std::string UnreadableLevelWords() {
  if (game.bLevelMissing) return "File not found.";
  std::string why = game.levelReadFailure.substr(0, game.levelReadFailure.find(':'));
  return "Cannot be read: " + (why.empty() ? std::string("read error") : why) + ".";
}
}  // namespace

void Editor::LoadLevel() {
  String name;
  if (!PromptName(name)) return;
  if (!game.LevelReadable(name)) {
    AskYesNo(UnreadableLevelWords().c_str(), false);
    if (!ghost) Enter();
    return;
  }
  if (!MayDropChanges("The level has unsaved changes. Load anyway?")) return;
  // The old ghost must not stay behind as a level object when the load fails.
  RemoveGhost();
  lastTile = nullptr;
  selection.Clear();
  if (game.LoadLevel(name)) {
    loadedName = name;
    game.testLevel.clear();
  } else {
    AskYesNo(UnreadableLevelWords().c_str(), false);
  }
  Enter();
  MarkUnchanged();
}

namespace {
std::string NextLevelLine(const String& savedName) {
  std::ostringstream out;
  WriteNextLevelName(out, savedName);
  return out.str();
}
}  // namespace

std::string Editor::LevelBody() const {
  std::ostringstream out;
  out << game.levelWidth << " " << game.levelHeight;
  WriteLevelObjects(out, ghost);
  out << "\n" << std::flush << -1 << "\n" << std::flush;
  return out.str();
}

std::string Editor::LevelText(const String& savedName) const {
  return LevelBody() + NextLevelLine(savedName);
}

std::string Editor::UnsavedText(const String& savedName) const {
  // One pass over the objects: what is compared and what is kept differ only in the last line.
  std::string body = LevelBody();
  if (body + NextLevelLine(String()) == unchangedText) return std::string();
  return body + NextLevelLine(savedName);
}

void Editor::MarkUnchanged() {
  unchangedText = LevelText(String());
  game.NoteLevelChanged();
}

bool Editor::Changed() const { return LevelText(String()) != unchangedText; }

bool Editor::MayDropChanges(const char* question) const {
  return !Changed() || AskYesNo(question, true);
}

String Editor::LevelFile() const { return loadedName.Length() > 0 ? loadedName : game.levelName; }

void Editor::DrawCommandBar() {
  game.SetMessage(0,
                  "(L)oad | (S)ave | (C)lear level | (Shift + Arrow) to adjust level dims | (Ctrl) "
                  "to switch object type");
  game.SetMessage(
      1, "(P)lace object | (A)djust objects | (Right Click) to delete object | (Esc) to quit");
  game.SetMessage(2, Format("Dimensions: %i, %i", game.levelWidth, game.levelHeight).c_str());
  game.SetMessage(3, Format("Command: %s", command == kAdjust ? "ADJUST" : "PLACE").c_str());
}

void Editor::PlaceMode() {
  if (!ghost) Enter();
  if (!ghost) return;
  ghost->SetToMouse();
  if (input.LeftClicked()) {
    Object* under = FindObjectAt(ghost);
    if (!under)
      PlaceGhost();
    else if (IsTileType(under))
      DropOnTile(under);
  }
  if (ghost && ArrowRepeat() && ghost->objectType == kTile && lastTile && !keyCounters[VK_SHIFT]) {
    if (ghost->PlaceOnTile(lastTile) && !PlaceTaken(ghost)) {
      lastTile = ghost;
      NewGhost(kTile);
      game.NoteLevelChanged();
    }
  }
  game.SetMessage(4, "Click to place object.");
  bool bTileHint = ghost && ghost->objectType == kTile && lastTile;
  game.SetMessage(5, bTileHint ? "Use arrow keys to place adjacent tiles." : "");
}

void Editor::PlaceGhost() {
  if (!ghost->Place()) return;
  int type = ghost->objectType;
  if (type == kTile) lastTile = ghost;
  NewGhost(type);
  game.NoteLevelChanged();
}

void Editor::DropOnTile(Object* tile) {
  if (!ghost->PlaceOnTile(tile) || PlaceTaken(ghost)) return;
  int type = ghost->objectType;
  // A run cancelled leaves the ghost to follow the mouse again.
  if (type == kStairs && !PlaceStairs()) return;
  if (type == kTile) lastTile = ghost;
  NewGhost(type);
  game.NoteLevelChanged();
}

bool Editor::PlaceTaken(Object* placed) const {
  if (!IsTileType(placed)) return false;
  // Two tiles in one place would be saved twice, and a right click would take only one.
  Rect box = placed->Box();
  for (PtrList<Object>::Cursor c(wallList); !c.AtEnd(); c.Next()) {
    Object* wall = c.Current();
    if (wall == placed || !Live(wall) || wall->objectType != placed->objectType) continue;
    Rect other = wall->Box();
    if (other.left == box.left && other.top == box.top && other.right == box.right &&
        other.bottom == box.bottom)
      return true;
  }
  return false;
}

bool Editor::PlaceStairs() {
  game.SetMessage(5, "Click to select end of stairs.");
  Rect start = ghost->Box();
  std::vector<Stairs*> pieces;
  auto dropPieces = [&] {
    for (Stairs* s : pieces) delete s;
    pieces.clear();
  };
  bool bClicked = false;
  while (PollInput()) {
    if (input.LeftClicked()) {
      bClicked = true;
      break;
    }
    dropPieces();
    int x = start.left, y = start.top;
    // The mouse is held inside the level, so the run is bounded by the level's height.
    while (std::abs(input.y - y) >= 20) {
      x += input.x > x ? 20 : input.x < x ? -20 : 0;
      y += input.y > y ? 20 : -20;
      Stairs* piece = new Stairs(x, y);
      piece->bPlaced = true;
      pieces.push_back(piece);
    }
    for (Stairs* s : pieces) s->Draw();
    FlipScreen();
  }
  if (bClicked) {
    for (Stairs* s : pieces) {
      s->sprite = static_cast<Tile*>(ghost)->sprite;
      s->Init();
      s->bInitialized = true;
      objectList.Append(s);
    }
    pieces.clear();
  } else {
    // Ended by Escape (or the window's close): the run is cancelled, and the key does
    // nothing more.
    HoldOverKeys();
  }
  dropPieces();
  game.SetMessage(5, "");
  return bClicked;
}

void Editor::AdjustMode() {
  if (input.LeftClicked()) SelectUnderMouse();
  // Space and Tab act on the guard as they come (HandleKey).
  if (Object* guard = SelectedGuard()) {
    game.SetMessage(6, "Press space to change guard's direction.");
    // The kind the level file keeps for the guard.
    game.SetMessage(7, Format("Object type: %i", guard->objectType).c_str());
  } else {
    for (int i = 6; i <= 8; ++i) game.SetMessage(i, "");
  }
  MoveSelection();
  game.SetMessage(4, "Left click select objects.");
  game.SetMessage(5, "Use arrow keys to move.");
}

void Editor::SwitchGuardKind(Object* guard) {
  // The kind is the class, which an object cannot change: a guard of the other class is
  // made from the record of this one.
  Object* other = NewObjectOfType(guard->objectType == kGuardZero ? kGuardOne : kGuardZero);
  if (!other) return;
  std::stringstream record;
  guard->Save(record);
  other->Load(record);
  selection.Remove(guard);
  DestroyObject(guard);
  selection.Append(other);
}

void Editor::SelectUnderMouse() {
  Object* under = FindObjectAt(ghost);
  if (!under) {
    selection.Clear();
    return;
  }
  if (keyCounters[VK_MENU] || (ghost && ghost->objectType == kStairs)) return;
  if (!selection.Remove(under)) selection.Append(under);
}

void Editor::MoveSelection() {
  int dx = 0, dy = 0;
  auto step = [](int counter) { return counter == 1 ? 1 : counter % 4 == 1 ? 5 : 0; };
  dx += step(keyCounters[VK_RIGHT]) - step(keyCounters[VK_LEFT]);
  dy += step(keyCounters[VK_DOWN]) - step(keyCounters[VK_UP]);
  if ((!dx && !dy) || selection.Count() == 0) return;
  for (PtrList<Object>::Cursor c(selection); !c.AtEnd(); c.Next()) c.Current()->Move(dx, dy);
  game.NoteLevelChanged();
}

bool Editor::DeleteUnderMouse() {
  Object* under = FindObjectAt(ghost);
  if (!under) return false;
  selection.Remove(under);
  if (lastTile == under) lastTile = nullptr;
  if (!objectList.Contains(under)) return false;
  DestroyObject(under);
  game.NoteLevelChanged();
  return true;
}

void Editor::SwitchGhostType() {
  int type = ghost ? ghost->objectType + 1 : kTile;
  if (type == kBullet) ++type;
  if (type > kBullet) type = 0;
  RemoveGhost();
  NewGhost(type);
}

void Editor::ResizeLevel() {
  auto active = [](int vk) { return keyCounters[vk] != 0 && keyCounters[vk] % 4 != 0; };
  bool bLeft = active(VK_LEFT) && game.levelWidth > 800;
  bool bUp = active(VK_UP) && game.levelHeight > 600;
  if (!bLeft && !bUp && !active(VK_RIGHT) && !active(VK_DOWN)) return;
  const int width = game.levelWidth, height = game.levelHeight;
  // Objects left outside would be unseen and out of reach, yet saved: the level ends at them.
  int right = 0, bottom = 0;
  if (bLeft || bUp)
    for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next()) {
      Object* o = c.Current();
      if (o == ghost || !Live(o) || o->objectType == kBullet) continue;
      Rect box = o->Box();
      right = std::max(right, box.right);
      bottom = std::max(bottom, box.bottom);
    }
  bool bStopped =
      (bLeft && game.levelWidth - 40 < right) || (bUp && game.levelHeight - 40 < bottom);
  if (bLeft && game.levelWidth - 40 >= right) game.levelWidth -= 40;
  if (bUp && game.levelHeight - 40 >= bottom) game.levelHeight -= 40;
  if (active(VK_RIGHT) && game.levelWidth + 40 <= kMaxLevelSize) game.levelWidth += 40;
  if (active(VK_DOWN) && game.levelHeight + 40 <= kMaxLevelSize) game.levelHeight += 40;
  game.SetMessage(kResizeLine, bStopped ? "Objects stand there: the level ends at them." : "");
  game.ApplyLevelSize();
  if (game.levelWidth != width || game.levelHeight != height) game.NoteLevelChanged();
}

void Editor::ClearLevel() {
  ghost = nullptr;
  lastTile = nullptr;
  selection.Clear();
  DestroyAllObjects();
  ClearRegionGrid();
  game.levelWidth = 1000;
  game.levelHeight = 1000;
  game.ApplyLevelSize();
  camera.view.CenterAt(400, 300);
  Enter();
  game.testLevel.clear();
  MarkUnchanged();
}

void Editor::Draw() {
  if (command == kPlace && ghost) ghost->Draw();
  DrawMarker(input.x, input.y);
  for (PtrList<Object>::Cursor c(selection); !c.AtEnd(); c.Next()) {
    Rect box = c.Current()->Box();
    DrawMarker(box.CenterX(), box.CenterY());
  }
}

void WriteLevelObjects(std::ostream& out, const Object* skip) {
  for (int pass = 0; pass < 2; ++pass)
    for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next()) {
      Object* o = c.Current();
      if (!Live(o) || o == skip || o->objectType == kBullet ||
          (o->objectType == kDoor) != (pass == 1))
        continue;
      out << "\n" << o->objectType << " ";
      o->Save(out);
    }
}

void WriteNextLevelName(std::ostream& out, const String& savedName) {
  out << "\n" << std::flush;
  if (game.nextLevelName.Length() > 0) {
    out << game.nextLevelName;
    return;
  }
  // The number before the first '.', plus one: 3.fly is followed by 4.fly. A name that
  // is not a number has no follower, and the level then ends the game.
  long long number = 0;
  int digits = 0;
  for (const char* c = savedName.CStr(); *c && *c != '.'; ++c) {
    if (*c < '0' || *c > '9' || ++digits > 9) return;
    number = number * 10 + (*c - '0');
  }
  if (digits == 0) return;
  out << number + 1 << ".fly";
}

bool Editor::SaveLevel(const String& name) {
  // Nothing typed: the prompt gave the suffix alone, which would be a hidden file.
  if (name.Length() == 0 || std::strcmp(name.CStr(), ".fly") == 0) return false;
  if (!game.zizuzu) {
    AskYesNo("You need to place the zizuzu.", false);
    return false;
  }
  RemoveGhost();
  bool bSaved = false;
  const std::string text = LevelText(name);
  std::string why;
  // A level the reader would refuse is not saved: the old file stays, and can still be read.
  const bool bTooLarge = text.size() > kLargestDataFile;
  if (bTooLarge)
    why = "too large to be read back: " + std::to_string(text.size()) + " bytes, at most " +
          std::to_string(kLargestDataFile);
  // Asked of the folder, not by opening: a pipe of that name would hold the game at the open.
  struct stat held;
  bool bExists = ::stat(name.CStr(), &held) == 0;
  if (bTooLarge || !bExists || AskYesNo("File with this name already exists. Overwrite?", true)) {
    // The old file is never lost: see SaveFileSafely.
    bSaved = !bTooLarge && platform::SaveFileSafely(name.CStr(), text, why);
    if (bSaved) {
      loadedName = name;
      game.testLevel.clear();
      MarkUnchanged();
      game.SetMessage(kSaveFailureLine, "");
      AskYesNo("Saved.", false);
    } else {
      LogMessage(std::string("Error: level ") + name.CStr() + " could not be saved: " + why);
      // The log may be out of reach too (a read-only folder holds it): the reason shows.
      game.SetMessage(kSaveFailureLine, ("Not saved: " + why).c_str());
      AskYesNo("Could not save the level.", false);
    }
  }
  Enter();
  return bSaved;
}

}  // namespace lockdown
