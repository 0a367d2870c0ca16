// The editor's level files: explicit saves, the scratch level written on leaving, loading a
// level by a typed name and clearing the level.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "core/Debug.h"
#include "core/Files.h"
#include "core/LevelHooks.h"
#include "core/NumberText.h"
#include "core/SafeSave.h"
#include "core/StringConversions.h"
#include "editor/Editor.h"
#include "editor/KeptLevel.h"
#include "editor/ModifyTool.h"
#include "editor/UnsavedWork.h"
#include "game/Console.h"
#include "game/EndingWatch.h"
#include "game/Game.h"
#include "game/Level.h"
#include "game/Line.h"
#include "game/Prototypes.h"
#include "presentation/InputEvents.h"
#include "presentation/Keyboard.h"
#include "presentation/Messages.h"
#include "presentation/Mouse.h"
#include "presentation/View.h"

namespace {
int const noticeLine = 1;

// The level as the editor writes it, in the two parts around the bounds and the level time:
// the trigger tree, and the objects with the lines.
struct LevelText {
  std::string triggers;
  std::string rest;
};

LevelText makeLevelText() {
  LevelText text;
  std::ostringstream triggers;
  saveTriggers(triggers);
  text.triggers = triggers.str();
  std::ostringstream rest;
  editObjMan.saveAllObjects(rest, "");
  saveLines(rest);
  text.rest = rest.str();
  return text;
}

// What the designer has made: the level as the editor writes it, without its bounds.
std::string contentOf(LevelText const& text) { return text.triggers + text.rest; }

bool isContentOf(std::string const& content, LevelText const& text) {
  return isJoinedText(content, text.triggers, text.rest);
}

// The whole level file: the trigger tree, the bounds and the level time, the objects and lines.
std::string makeLevelFileText(LevelText const& text, float left, float top, float right,
                              float bottom) {
  std::ostringstream bounds;
  writeNumber(bounds, left);
  bounds << ' ';
  writeNumber(bounds, top);
  bounds << ' ';
  writeNumber(bounds, right);
  bounds << ' ';
  writeNumber(bounds, bottom);
  bounds << '\n';
  // The level time the level was loaded with: the editor does not change it, and nothing
  // counts it down while the editor is open.
  bounds << levelTime << '\n' << '\n';
  std::string const middle = bounds.str();
  // The level is put together once, in place.
  std::string whole;
  whole.reserve(text.triggers.size() + middle.size() + text.rest.size());
  whole += text.triggers;
  whole += middle;
  whole += text.rest;
  return whole;
}

// The level as the editor left it, with the level's own bounds: what the scratch level and a
// recovery file hold.
std::string makeLevelFileText(LevelText const& text) {
  return makeLevelFileText(text, worldBounds.getLeft(), worldBounds.getTop(),
                           worldBounds.getRight(), worldBounds.getBottom());
}

// False, with a log line and `why` saying why, when the level was not saved.
bool writeLevelText(std::string const& name, std::string const& whole, std::string& why) {
  // A level the readers would refuse is not saved: the old file stays, and can be read.
  why = describeTooLarge(static_cast<long long>(whole.size()));
  if (!why.empty())
    why = "the level would be " + why + ", and could not be read back";
  else if (saveFileSafely(name, whole, why))
    return true;
  recordError("Error: level not saved:", name + " (" + why + ")");
  return false;
}

bool writeLevelText(std::string const& name, LevelText const& text, float left, float top,
                    float right, float bottom, std::string& why) {
  return writeLevelText(name, makeLevelFileText(text, left, top, right, bottom), why);
}

// The level's content as last loaded, saved or cleared (bounds aside, which the camera grows
// by itself), and whether edits of an earlier visit came back through the scratch level.
std::string unchangedContent;
bool bChangedOnEarlierVisit = false;

std::string levelContent() { return contentOf(makeLevelText()); }

// Whether the level would load: its file reads and its head (trigger tree, bounds, level
// time) reads, which is all a load can fail on; `why` names a file that does not read. The
// level in the editor stays untouched.
bool isLoadableLevel(std::string const& name, std::string& why) {
  FileText text = readFileText(name);
  why = text.failure;
  if (!text.bRead) return false;
  std::istringstream file(std::move(text.text));
  XmlElement const keptRoot = triggerRoot;
  Arguments const keptEvents = triggerEvents;
  Rect const keptBounds = worldBounds;
  int const keptTime = levelTime;
  bool const bReadable = readInitialStuff(file, name, false);
  triggerRoot = keptRoot;
  triggerEvents = keptEvents;
  worldBounds.setRect(keptBounds);
  levelTime = keptTime;
  return bReadable;
}

// A level name typed at the prompt, with the level extension; empty when nothing was typed or
// a character no name holds was, which cancels what asked for the name.
std::string readLevelName() {
  clearEditorNotice();
  bool bRefused = false;
  std::string const name = keyboardToFilename(getLevelExtension(), &bRefused);
  if (bRefused) showEditorNotice("A name holds only letters, digits, spaces and -.");
  std::string nothingTyped;
  addExtension(nothingTyped, getLevelExtension());
  return name == nothingTyped ? std::string() : name;
}
}  // namespace

namespace {
char const* const savedNotice = "Saved.";
// The notice last shown, until cleared; whether it is a "Saved." that goes with the next edit,
// and where the mouse was when that was last looked at.
std::string notice;
bool bNoticeGoesOnEdit = false;
int lastMouseX = 0, lastMouseY = 0;

// Whether this frame may have edited the level, as the one who asks last looked at the mouse
// (lastX, lastY, now brought up to date). Only the designer's keys and clicks edit, and the
// mouse's moves only while the modify tool has a selection to move or turn with it: anything
// else leaves the level as it was, and writing the level out to tell costs in proportion to its
// size. A key's release does nothing in the editor.
// How: by a key or click, by the mouse moving the selection alone, or not at all.
enum class FrameEdit { None, Move, Input };
FrameEdit howFrameMayHaveEdited(int& lastX, int& lastY) {
  bool const bMoved = mouse.x != lastX || mouse.y != lastY;
  lastX = mouse.x;
  lastY = mouse.y;
  for (InputEvent const& event : getFrameEvents())
    if (event.kind != InputEvent::KeyUp) return FrameEdit::Input;
  bool const bMovesSelection =
      bMoved && currTool == static_cast<EditorTool*>(&modifyTool) && !objectsInArea.empty();
  return bMovesSelection ? FrameEdit::Move : FrameEdit::None;
}

bool mayHaveEdited(int& lastX, int& lastY) {
  return howFrameMayHaveEdited(lastX, lastY) != FrameEdit::None;
}

// Set when the level was loaded, cleared, stepped to, saved or entered: the next look at the
// end of a frame writes it out whatever the frame held.
bool bLevelReplaced = false;
}  // namespace

void showEditorNotice(std::string const& text) {
  notice = text;
  bNoticeGoesOnEdit = false;
  printInfo(text, noticeLine);
}

void clearEditorNotice() {
  notice.clear();
  bNoticeGoesOnEdit = false;
  printInfo(" ", noticeLine);
}

std::string const& getEditorNotice() { return notice; }

void dropSavedNoticeOnceEdited() {
  if (!bNoticeGoesOnEdit) return;
  if (!mayHaveEdited(lastMouseX, lastMouseY)) return;
  if (!levelChanged()) return;
  notice.clear();
  bNoticeGoesOnEdit = false;
  // A line id the line tool shows there stays.
  if (info.at(noticeLine) == savedNotice) printInfo(" ", noticeLine);
}

void markLevelUnchanged() {
  unchangedContent = levelContent();
  bChangedOnEarlierVisit = false;
  bLevelReplaced = true;
}

void noteLevelStepped() {
  clearEditorNotice();
  markLevelUnchanged();
}

bool levelChanged() {
  return bChangedOnEarlierVisit || !isContentOf(unchangedContent, makeLevelText());
}

void noteLevelEntered(bool bFromScratchLevel) {
  bool const bCarried = bFromScratchLevel && bChangedOnEarlierVisit;
  markLevelUnchanged();
  bChangedOnEarlierVisit = bCarried;
}

void noteLevelLeft() { bChangedOnEarlierVisit = levelChanged(); }

bool scratchLevelHoldsEdits() { return bChangedOnEarlierVisit; }

std::string getRecoveryName(std::string const& level, int number) {
  std::string const extension = getLevelExtension();
  std::string stem = level.empty() ? "level" : level;
  if (stem.size() > extension.size() &&
      stem.compare(stem.size() - extension.size(), extension.size(), extension) == 0)
    stem.resize(stem.size() - extension.size());
  std::string const suffix = number > 1 ? "-" + std::to_string(number) : "";
  return stem + "-recovered" + suffix + extension;
}

namespace {
// The first recovery name of the level that no file holds, taken at once by an empty file of
// that name: an older recovery file, never loaded yet, or one another copy of qor is keeping
// at this moment, is never written over. Empty, with `why` saying why, when none was had.
std::string claimRecoveryName(std::string const& level, std::string& why) {
  int const kMostTries = 1000;
  for (int number = 1; number <= kMostTries; number++) {
    std::string const name = getRecoveryName(level, number);
    int const fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      return name;
    }
    if (errno != EEXIST) {
      why = "cannot create " + name + ": " + std::strerror(errno);
      return "";
    }
  }
  why = "every name up to " + getRecoveryName(level, kMostTries) + " is taken";
  return "";
}

// The level last left for play, as the scratch level was written: in play the unsaved work is
// this text, whatever has become of the file since.
std::string scratchText;

// Writes the level's text under its first free recovery name, `name`; false, with `why`, when
// it could not, and then no file is left under that name.
bool writeRecoveryFile(std::string const& level, std::string const& text, std::string& name,
                       std::string& why) {
  // A recovery that could not be loaded again is no recovery: none is written, and why is said.
  std::string const tooLarge = describeTooLarge(static_cast<long long>(text.size()));
  if (!tooLarge.empty()) {
    name = getRecoveryName(level);
    why = "the level would be " + tooLarge + ", and could not be loaded again";
    return false;
  }
  name = claimRecoveryName(level, why);
  if (name.empty()) {
    name = getRecoveryName(level);
    return false;
  }
  if (saveFileSafely(name, text, why)) return true;
  // The empty file that held the name would read as a recovered level with nothing in it.
  std::remove(name.c_str());
  return false;
}

void tellNotKept(std::string const& name, std::string const& why) {
  std::fprintf(stderr, "qor: unsaved work not kept in %s: %s\n", name.c_str(), why.c_str());
  std::fflush(stderr);
}

// What keptLevel holds: nothing, the level in the editor, or the scratch level.
enum class KeptFrom { Nothing, Editor, Scratch };
KeptFrom keptFrom = KeptFrom::Nothing;
}  // namespace

void keepUnsavedWork() {
  // The watch may be keeping the work from the kept text at this moment: then it ends the
  // program, and this waits for that.
  takeEnding();
  if (!hasUnsavedWork()) return;
  std::string const level = getCurrLevel();
  std::string const text = bEdit ? makeLevelFileText(makeLevelText()) : scratchText;
  std::string name, why;
  if (text.empty()) {
    name = getRecoveryName(level);
    why = "the level left for play was not kept";
  } else if (writeRecoveryFile(level, text, name, why)) {
    debug("Unsaved level kept in", name);
    return;
  }
  recordError("Error: level not saved:", name + " (" + why + ")");
  tellNotKept(name, why);
}

void keepKeptLevel() {
  std::string level, text;
  if (!keptLevel().copy(level, text)) return;
  std::string name, why;
  if (writeRecoveryFile(level, text, name, why)) {
    std::fprintf(stderr, "qor: unsaved level kept in %s\n", name.c_str());
    std::fflush(stderr);
  } else {
    tellNotKept(name, why);
  }
}

namespace {
// Frames in a row the selection moved with the mouse alone since the kept text was last made,
// and how many such frames it may lag: about a second's move at 30 frames a second.
int framesMovedUnkept = 0;
int const kMostFramesMovedUnkept = 30;
int keptLevelRebuilds = 0;
}  // namespace

int countKeptLevelRebuilds() { return keptLevelRebuilds; }

void refreshKeptLevel() {
  static int lastX = 0, lastY = 0;
  FrameEdit const edit = howFrameMayHaveEdited(lastX, lastY);
  bool const bReplaced = bLevelReplaced;
  bLevelReplaced = false;
  if (bEdit) {
    // A selection following the mouse frame after frame is written out when the move ends
    // (a frame without it, or with a key or click) and every so many frames while it lasts,
    // not at each of its frames: the level's text costs in proportion to the level.
    if (!bReplaced && edit == FrameEdit::Move && ++framesMovedUnkept < kMostFramesMovedUnkept)
      return;
    if (!bReplaced && edit == FrameEdit::None && framesMovedUnkept == 0) return;
    framesMovedUnkept = 0;
    keptLevelRebuilds++;
    LevelText const text = makeLevelText();
    if (bChangedOnEarlierVisit || !isContentOf(unchangedContent, text)) {
      keptLevel().keep(getCurrLevel(), makeLevelFileText(text));
      keptFrom = KeptFrom::Editor;
      return;
    }
  }
  framesMovedUnkept = 0;
  if (!bEdit && hasUnsavedWork()) {
    if (keptFrom != KeptFrom::Scratch) keptLevel().keep(getCurrLevel(), scratchText);
    keptFrom = KeptFrom::Scratch;
    return;
  }
  if (keptFrom != KeptFrom::Nothing) keptLevel().drop();
  keptFrom = KeptFrom::Nothing;
}

bool writeLevelFile(std::string const& name, float left, float top, float right, float bottom) {
  std::string why;
  return writeLevelFile(name, left, top, right, bottom, why);
}

bool writeLevelFile(std::string const& name, float left, float top, float right, float bottom,
                    std::string& why) {
  return writeLevelText(name, makeLevelText(), left, top, right, bottom, why);
}

// The level is written out once: the same text serves the file and the change check.
bool writeScratchLevelAndNoteLeft() {
  LevelText const text = makeLevelText();
  // The scratch level is this process's own, and goes with it.
  static bool const bRemovedAtExit = std::atexit(removeScratchLevel) == 0;
  static_cast<void>(bRemovedAtExit);
  std::string why;
  std::string whole = makeLevelFileText(text);
  bool const bChanged = bChangedOnEarlierVisit || !isContentOf(unchangedContent, text);
  // Kept before the write: writing a large level takes seconds, and so may the frame that goes
  // on to load it for play; an ending meanwhile keeps this text.
  if (bChanged) {
    keptLevel().keep(getCurrLevel(), whole);
    keptFrom = KeptFrom::Scratch;
  }
  if (!writeLevelText(getScratchLevelName(), whole, why)) return false;
  bChangedOnEarlierVisit = bChanged;
  scratchText = std::move(whole);
  return true;
}

void loadLevelLeftForPlay() {
  if (scratchText.empty())
    loadLevelForEditing(getScratchLevelName());
  else
    loadLevelTextForEditing(getScratchLevelName(), scratchText);
}

bool Editor::saveLevel(std::string const& level) {
  savedView.setRect(view);
  view.seeAll();
  std::string why;
  bool const bSaved =
      writeLevelFile(level, view.getLeft(), view.getTop(), view.getRight(), view.getBottom(), why);
  if (bSaved) {
    showEditorNotice(savedNotice);
    bNoticeGoesOnEdit = true;
    lastMouseX = mouse.x;
    lastMouseY = mouse.y;
    markLevelUnchanged();
  } else {
    // The log may be out of reach for the same reason (a full or read-only disk): the
    // designer reads why on the screen.
    showEditorNotice("Save failed! " + why);
  }
  view.setRect(savedView);
  return bSaved;
}

void Editor::handleSaving() {
  savedView.setRect(view);
  view.seeAll();
  std::string const name = readLevelName();
  if (name.empty()) {
    view.setRect(savedView);
    return;
  }
  bool const bWrite =
      !fileExists(name) || message("File with this name already exists. Overwrite?", true);
  // Whatever the answer, the designer goes on with the view the save began in.
  view.setRect(savedView);
  if (!bWrite) {
    message("cancelled", false);
    return;
  }
  // A name that could not be written is not the level Ctrl+'s' writes.
  if (saveLevel(name)) setCurrentLevel(name);
}

void Editor::handleLoading() {
  // The level stays as it is until a name is given.
  std::string const name = readLevelName();
  if (name.empty()) return;
  // A name that names no level file (a typo) leaves the level as it was.
  std::string why;
  if (!isLoadableLevel(name, why)) {
    recordError("Error: failed to load level:", why.empty() ? name : name + " (" + why + ")");
    showEditorNotice("Could not load " + name + ".");
    return;
  }
  if (!mayDropUnsavedWork("The level has unsaved changes. Load another anyway?")) return;
  clearLevel();
  editObjMan.setPrototypes(getEditorProtos());
  loadLevelForEditing(name);
  dropGameObjects();
  forgetDeletedEditorObjects();
  view.setCenter(worldBounds.getCenter());
  editObjMan.setPrototypes(getEditorProtos());
  markLevelUnchanged();
}

void Editor::clearLevel() {
  // "Saved." and the like belong to the level that goes.
  clearEditorNotice();
  editObjMan.deleteObjects(true);
  selectedObject = nullptr;
  forgetDeletedEditorObjects();
  setDefaultWorldBounds();
  view.setCenter(getScreenWidth() / 2, getScreenHeight() / 2);
  clearLines();
  // The old level's trigger effects would fire on the new level's lines of the same ids.
  triggerRoot = XmlElement();
  triggerEvents.clear();
  // A new level has no time limit until one is given.
  levelTime = -1;
  markLevelUnchanged();
}
