// The level editor: places objects of every type with a ghost that follows the mouse,
// lays rows of tiles and runs of stairs, selects and moves objects, deletes them, sizes
// the level, and loads, saves and clears levels. The world stands still meanwhile.
#pragma once

#include <ostream>
#include <string>

#include "lockdown/PtrList.h"
#include "lockdown/String.h"

namespace lockdown {

class Object;

class Editor {
 public:
  enum Command { kPlace = 0, kAdjust = 1 };

  void Enter();
  void Leave();
  // Once a frame: the mouse, and the keys whose holding counts (arrows, Shift, C held).
  void Update();
  // A key pressed, in its place among the frame's presses (the frame loop's walk): S, L, C, P,
  // A, Ctrl, and Space and Tab on a selected guard.
  void HandleKey(int vk);
  // The one object selected when it is a guard; else null.
  Object* SelectedGuard() const;
  void Draw();
  // Writes the level under this name; true when it was saved. An empty name (only the
  // suffix) cancels.
  bool SaveLevel(const String& name);
  // The level as SaveLevel writes it under this name, the ghost left out.
  std::string LevelText(const String& savedName) const;
  // The same when the level holds unsaved changes; else empty.
  std::string UnsavedText(const String& savedName) const;
  // The level's size and records up to the -1, as LevelText starts.
  std::string LevelBody() const;
  // The level as it stands counts as loaded or saved: nothing to lose.
  void MarkUnchanged();
  // Whether the level differs from what was last loaded, saved or cleared.
  bool Changed() const;
  // True when the level holds no unsaved changes or the designer agrees to drop them.
  bool MayDropChanges(const char* question) const;
  // The name the level was last loaded or saved under; the game's level before that.
  String LevelFile() const;
  // An object is going away: no pointer of the editor may keep it.
  void Forget(const Object* object);

  void PlaceMode();
  void AdjustMode();
  void PlaceGhost();
  void DropOnTile(Object* tile);
  // True when a click ended the run; false when it was cancelled.
  bool PlaceStairs();
  void SelectUnderMouse();
  void MoveSelection();
  bool DeleteUnderMouse();
  void SwitchGhostType();
  void ResizeLevel();
  // A guard of the other kind takes the selected guard's place, facing and selection.
  void SwitchGuardKind(Object* guard);
  // True when a tile or stairs of the placed object's kind already fills its place.
  bool PlaceTaken(Object* placed) const;
  void ClearLevel();
  void LoadLevel();
  // Asks for a level's name; false, once the designer has been told why, when what was typed
  // is no name (the name is then to be neither saved nor loaded).
  bool PromptName(String& name);
  void DrawCommandBar();
  void NewGhost(int type);
  void RemoveGhost();
  bool IsSelected(const Object* object) const { return selection.Contains(object); }
  int SelectionCount() const { return selection.Count(); }

  int command = kPlace;
  Object* ghost = nullptr;
  Object* lastTile = nullptr;
  PtrList<Object> selection;
  // The level's text when last loaded, saved or cleared.
  std::string unchangedText;
  // The level as it stood when play from the editor last began: the editor takes it up
  // again when play comes back to it. Empty before any play from the editor.
  std::string levelHandedToPlay;
  String loadedName;
};

// The level's records: every object but doors first, then the doors; `skip` is left out.
void WriteLevelObjects(std::ostream& out, const Object* skip = nullptr);
// A line feed and the next level's name: the known one, or the saved name's number + 1.
void WriteNextLevelName(std::ostream& out, const String& savedName);

}  // namespace lockdown
