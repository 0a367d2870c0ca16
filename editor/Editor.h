// The level editor as a game state: while it is current it edits the editor's object manager
// instead of the game's, runs the current tool every frame instead of the objects' process,
// scrolls and zooms the camera, and saves and loads levels. 't' switches into and out of it.
#pragma once

#include <string>
#include <vector>

#include "core/Editable.h"
#include "editor/EditorGlobals.h"
#include "editor/EditorTool.h"
#include "game/GameStates.h"
#include "presentation/Mouse.h"

class SaveLoad;

class Editor : public GameState {
 public:
  void enter() override;
  // Hands the level to the game through "temp.lev" and empties the editor; when the scratch
  // level cannot be written it says so and the editor stays open (bEdit stays set).
  void exit() override;
  void process() override;
  void draw() override;

  virtual void selectObject(Editable* object);
  virtual void adjustLevelDims();
  virtual EditorTool* getInitialTool() = 0;

  void setUp();
  // The frame's keys and clicks reach the editor one at a time, in the order they came, while
  // it is current (from the frame loop, through the game); true when it took the event, which
  // the frame loop then marks taken.
  bool handleEvent(InputEvent const& event) override;
  // One key or click: a key's press or step to handleKey, a button's to handleButton; their
  // answer. A key's release is nobody's.
  bool handleInput(InputEvent const& event);
  // A key that went down, or a held key's step: what the editor does with it, then the current
  // tool's part. True when the editor or the tool took it.
  virtual bool handleKey(InputEvent const& event);
  // A press or release, or a turn of the wheel: to the current tool where it came, which takes
  // it (false only without a tool).
  bool handleButton(InputEvent const& event);
  // F9: save under a typed name, asking before overwriting.
  void handleSaving();
  // The level framed around its objects, written to the file; the previous file stays as it
  // was when the writing fails.
  // False, with "Save failed!" and the reason shown, when the level could not be written.
  bool saveLevel(std::string const& level);
  void handleLoading();
  void clearLevel();
  // The first editor object under the mouse, else null.
  Editable* getClickedObject();
  void setInfo();
  Editable* createObjectOfType(std::string const& type);
  void newObject(SaveLoad* object);

 private:
  // The current tool's part of a key: true when it took it.
  bool handleToolKey(InputEvent const& event);
};

// The tools that 'a', 'd' and F5 to F8 cycle through.
extern std::vector<EditorTool*> tools;
// The tool that runs now; may be a temporary tool.
extern EditorTool* currTool;
// The permanent tool to which a temporary tool returns.
extern EditorTool* selectedTool;
extern Editable* selectedObject;
// Pick radius of getNearestEditable; the data key "snap_dist" sets it.
extern float editorNearDist;

// Always makes the tool current; a permanent switch also makes it the selected tool.
void switchEditorTool(EditorTool* newTool, bool bSetSelected);
// Permanently to the next or previous tool of `tools`, wrapping around.
void switchEditorTool(bool bIncrease);
// The editor object nearest the mouse (or the point) within editorNearDist, null when none is
// that near.
Editable* getNearestEditable();
Editable* getNearestEditable(Point const& point);
void setSnapDist(float value);

// The mouse's world position as a point.
Point getMousePoint();
// Where a button event came, as a point.
Point getEventPoint(InputEvent const& event);

// Drops every reference the tools hold into objects no longer in the editor's manager, so
// that nothing follows a pointer to a deleted object after a level is cleared, loaded, left or
// stepped, or after a tool deleted an object.
void forgetDeletedEditorObjects();
// Deletes an object of the editor's manager; a fence post is unlinked from its neighbours
// first.
void deleteEditorObject(Creatable2d* object);

// Empties the game's manager (and the obstacle tree over it) while the editor edits.
void dropGameObjects();

// Unsaved work: whether the level differs from what was last loaded, saved or cleared, or
// came back through the scratch level with changes from an earlier visit.
bool levelChanged();
// The editor's notice line (info line 1): what the last save, load or speed entry came to. A
// notice goes when what it speaks of goes: its level (cleared, loaded, stepped from or left)
// or its entry (at the next prompt for a name or a number).
void showEditorNotice(std::string const& text);
void clearEditorNotice();
// The notice shown last, empty when it was cleared (a tool may cover the line for a while).
std::string const& getEditorNotice();
// Once a frame: "Saved." goes once the level is edited again.
void dropSavedNoticeOnceEdited();

// The level as it stands counts as unchanged.
void markLevelUnchanged();
// A level step loaded another level: it is as its file holds it, and what the editor said of
// the level before ("Saved.", a failed load) goes.
void noteLevelStepped();
// Entering takes the level as unchanged, unless it came through the scratch level with the
// changes of an earlier visit; leaving remembers whether it had changed.
void noteLevelEntered(bool bFromScratchLevel);
void noteLevelLeft();
// Whether the level last left held changes not saved under its name (they went to the
// scratch level only).
bool scratchLevelHoldsEdits();
// On a termination request: unsaved work goes to a recovery file beside the current level
// ("outpost.lev" is kept as "outpost-recovered.lev"), with a log line saying where. A recovery
// file is never written over: when that name is taken the next free one serves
// ("outpost-recovered-2.lev", then -3 ...). When it cannot be written, standard error says so
// and why: the program is ending, and its log may be out of reach too.
void keepUnsavedWork();
// From outside the frame (the ending watch's thread): the unsaved level as kept at the end of
// the last frame (keptLevel) goes to a recovery file as keepUnsavedWork writes it; standard
// error says where, or why not (the frame may be writing the log).
void keepKeptLevel();
// At the end of each frame: what keepKeptLevel would write becomes the unsaved level as it
// stands. In the editor the level is written out again only after a frame that may have
// edited it: a key or click (a key's release aside), or the level loaded, cleared, stepped to,
// saved or entered. The mouse moving the modify tool's selection is written out on the first
// frame without that move, and every 30th frame of a move that lasts.
void refreshKeptLevel();
// How often refreshKeptLevel wrote the level out (a test's count).
int countKeptLevelRebuilds();
// The recovery name of the level: the first (number 1) or a later one.
std::string getRecoveryName(std::string const& level, int number = 1);

// Level files of the editor. Writes the level with the given bounds to the file without
// ever losing the old one (core/SafeSave.h); false, with a log line saying why and the old
// file as it was, when the save fails.
bool writeLevelFile(std::string const& name, float left, float top, float right, float bottom);
// The same, with `why` saying why when the save failed.
bool writeLevelFile(std::string const& name, float left, float top, float right, float bottom,
                    std::string& why);
// Leaving: writes "temp.lev" with the level's bounds and, when that worked, notes the level
// left (noteLevelLeft); false when the save failed.
bool writeScratchLevelAndNoteLeft();
// Entering again: the level as the editor last left it, from the text kept in memory when the
// scratch level was written (the scratch level's file only when no text was kept).
void loadLevelLeftForPlay();
