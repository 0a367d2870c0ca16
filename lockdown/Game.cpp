#include "lockdown/Game.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>

#include "lockdown/Bitmap.h"
#include "lockdown/Camera.h"
#include "lockdown/DataFile.h"
#include "lockdown/Guard.h"
#include "lockdown/Input.h"
#include "lockdown/Keys.h"
#include "lockdown/Log.h"
#include "lockdown/Object.h"
#include "lockdown/ObjectCells.h"
#include "lockdown/ReferenceSwitches.h"
#include "lockdown/Screen.h"
#include "lockdown/UnsavedLevel.h"
#include "lockdown/World.h"
#include "lockdown/WorldSprites.h"
#include "lockdown/Zizuzu.h"
#include "lockdown/platform/Backend.h"
#include "lockdown/platform/SafeSave.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {

Game game;

namespace {
// Escape also leaves the title (every modal screen ends on it), but into the game.
const char* const kCreditLine = "lockdown - Enter, Space or a click starts; Escape quits in play";
const char* const kQuitAnyway = "The level has unsaved changes. Quit anyway?";
}  // namespace

Game::Game() : levelName(ConcatStrings("1", ".fly")) {
  ClearMessages();
  statusLine[0] = 0;
}

void Game::SetMessage(int line, const char* text) {
  if (line < 0 || line >= kMessageLines) return;
  std::snprintf(messages[line], kMessageLength, "%s", text ? text : "");
}

const char* Game::Message(int line) const {
  return line >= 0 && line < kMessageLines ? messages[line] : "";
}

void Game::ClearMessages() {
  for (auto& line : messages) line[0] = 0;
}

void Game::Init() {
  BuildTrigTables();
  sectionMarks.Resize(10);
  for (int i = 0; i < sectionMarks.Count(); ++i) sectionMarks.At(i) = -1;
  BuildComputerMenus();
  CreatePrototypes();
  LoadGraphics();
  TitleScreen();
  if (!bEditing) RestartLevel();
  counter = 0;
  messageAge = -1;
  cameraMode = bEditing ? 2 : 0;
  bLevelComplete = 0;
}

bool Game::LoadGraphics() {
  // The reader logs why: "g.dat not found!" for a missing sheet, else what is wrong with it.
  if (!LoadBitmapFile(sheet, "g.dat")) return false;
  SetPalette(sheet.palette);
  worldSprites.Cut();
  // The second guard look: colour scheme 1 of every guard sprite, from a guard of type 1.
  for (PtrList<Object>::Cursor c(prototypeList); !c.AtEnd(); c.Next()) {
    if (c.Current()->objectType != kGuardOne) continue;
    Guard* copy = static_cast<Guard*>(c.Current()->MakeCopy());
    std::vector<int> from, to;
    if (copy->GetColorScheme(from, to))
      for (int i = 0; i < kGuardSprites; ++i) worldSprites.Guard(i).NewColorScheme(from, to);
    delete copy;
  }
  gameSprite.Init(28, 28, 585, 170, 1, 1, 1, false, nullptr);
  titleSprite.Init(620, 100, 1, 390, 1, 1, 1, false, nullptr);
  UnloadBitmapFile(sheet);
  return true;
}

void Game::ReleaseGraphics() {
  worldSprites.Release();
  gameSprite.Release();
  titleSprite.Release();
}

void Game::TitleScreen() {
  backgroundColour = 10;
  titleSprite.x = 100;
  titleSprite.y = 200;
  while (PollInput() && !keyCounters[VK_RETURN] && !keyCounters[VK_SPACE] && !input.LeftClicked()) {
    titleSprite.Draw();
    DrawText(10, 580, kCreditLine, 255);
    input.DrawCursor();
    FlipScreen();
  }
  backgroundColour = 6;
}

void Game::Run() {
  while (RunFrame()) {
  }
}

bool Game::RunFrame() {
  frameStart = StartClock();
  PauseWhileInactive();
  input.Update();
  UpdateKeyCounters();
  UpdateCamera();
  if (bEditing)
    editor.Update();
  else
    UpdateOutcome();
  if (!HandleGlobalKeys()) return false;
  Draw();
  if (bEditing) editor.Draw();
  DrawSectionTimes();
  FlipScreen();
  FreeDestroyedObjects();
  ++framesRun;
  // Fixed frames with no catch-up: a slow frame simply takes longer.
  platform::CurrentBackend().WaitUntil(frameStart + kFrameMilliseconds);
  return true;
}

void Game::PauseWhileInactive() {
  while (bPaused && !bCloseRequested) {
    platform::Sleep(500);
    bHadPause = true;
  }
  // Software surfaces are never lost, so there is nothing to restore after a pause.
}

void Game::UpdateCamera() {
  if (cameraMode == 2 && !bEditing) {
    // The security override: a view that followed the mouse would carry the cursor along
    // and leave the menus behind, so it holds still until the cursor pushes past an edge,
    // and the terminal menu keeps its corner of the screen.
    camera.KeepInView(input.x, input.y);
    terminalMenu.MoveTo(camera.view.left + 10, camera.view.top + 10);
    if (Menu* open = computer.OpenDeviceMenu()) open->KeepInView();
  } else if (cameraMode == 2) {
    camera.Follow(input.x, input.y);
  } else if (cameraMode == 0) {
    if (zizuzu)
      camera.Follow(static_cast<int>(zizuzu->Get("x")), static_cast<int>(zizuzu->Get("y")));
  } else if (cameraMode == 1 && manualObject) {
    int x = static_cast<int>((manualObject->Get("left") + manualObject->Get("right")) / 2);
    int y = static_cast<int>((manualObject->Get("top") + manualObject->Get("bottom")) / 2);
    camera.Follow(x, y);
  }
}

bool Game::ZizuzuInPlay() {
  if (!zizuzu) return true;
  return zizuzu->Get("lives") > 0 || zizuzu->Get("dyingFrames") > 0;
}

void Game::UpdateOutcome() {
  banner.Tick();
  if (bLevelComplete) {
    LevelTransition();
    return;
  }
  if (ZizuzuInPlay()) {
    StepWorld();
    return;
  }
  int savedBackground = backgroundColour;
  backgroundColour = 10;
  int frames = 0;
  while (PollInput()) {
    backgroundColour = 10;
    DrawCenteredText("Game Over", 255);
    if (input.LeftClicked() || frames > 30) {
      RestartLevel();
      break;
    }
    FlipScreen();
    ++frames;
  }
  backgroundColour = savedBackground;
}

namespace {
bool DueInLayer(const Object* object, int layer) {
  return object->updateLayer == layer && !object->bUpdated && !object->bDestroyed;
}

// The plain rule: after every update, scan the list from its head for the first object of
// the layer not yet updated, so that an update may create or destroy objects.
void UpdateLayerByRescans(int layer) {
  for (;;) {
    Object* next = nullptr;
    for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next())
      if (DueInLayer(c.Current(), layer)) {
        next = c.Current();
        break;
      }
    if (!next) break;
    next->bUpdated = true;
    next->Update();
  }
}

// The same order without the rescans. Objects are only ever added at either end, and
// nothing clears an update mark during the pass, so everything before the cursor stays
// done; the one way an object can come due before it is by being put at the front of the
// list (bullets are), and a scan of the new front finds those first, as a rescan would.
template <class Visit>
void UpdateLayerWithCursor(int layer, Visit visit) {
  PtrList<Object>::Cursor resume(objectList);
  PtrList<Object>::Place front = objectList.Front();
  for (;;) {
    Object* next = nullptr;
    if (objectList.Front() != front) {
      for (PtrList<Object>::Cursor c(objectList); !c.AtEnd() && !c.IsAt(front); c.Next())
        if (DueInLayer(c.Current(), layer)) {
          next = c.Current();
          break;
        }
      if (!next) front = objectList.Front();
    }
    if (!next) {
      while (!resume.AtEnd() && !DueInLayer(resume.Current(), layer)) resume.Next();
      next = resume.Current();
    }
    if (!next) break;
    next->bUpdated = true;
    visit(next);
  }
}
}  // namespace

void Game::StepWorld() {
  if (onWorldStep) onWorldStep();
  AgeMessages();
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next()) c.Current()->bUpdated = false;
  if (bFullScans) {
    UpdateLayerByRescans(0);
    UpdateLayerByRescans(1);
    return;
  }
  // The editor may have moved walls since the last step.
  NoteWallMoved();
  // The grids learn from the pass what may have moved.
  ObjectCells::BeginPass();
  UpdateLayerWithCursor(0, [](Object* object) {
    ObjectCells::Updating(object);
    if (object->UpdateMoves() == Object::Moves::kAnything) NoteWallMoved();
    object->Update();
  });
  ObjectCells::EndPass();
  // The walls' layer: tiles and stairs meet only the collidables they can reach.
  wallPass.Begin();
  UpdateLayerWithCursor(1, [this](Object* object) { wallPass.Update(object); });
}

void Game::AgeMessages() {
  if (messageAge == -1) return;
  if (++messageAge > 200) {
    messageAge = -1;
    ClearMessages();
  }
}

void Game::LevelTransition() {
  if (banner.framesLeft > 0) return;
  if (nextLevelName.Length() > 0) {
    if (LoadLevel(nextLevelName)) {
      bLevelComplete = 0;
      return;
    }
    // The game has not reached its last level: no ending, but which level stops it and why.
    // (The editor names a next level for every numbered level it saves, whether or not that
    // level exists.)
    LogMessage(std::string("Error: next level ") + nextLevelName.CStr() +
               " could not be loaded; the game stops here");
    const std::string title = std::string("Level ") + nextLevelName.CStr() + " cannot be read";
    const std::string why = levelReadFailure;
    EndScreen([&](int) {
      DrawText(390 - MeasureText(title.c_str()) / 2, 250, title.c_str(), 251);
      DrawText(390 - MeasureText(why.c_str()) / 2, 270, why.c_str(), 251);
      DrawText(390 - MeasureText("Press Esc to quit") / 2, 320, "Press Esc to quit", 250);
    });
    return;
  }
  EndScreen([](int frame) {
    if (frame >= 26) DrawText(390 - MeasureText("The End") / 2, 250, "The End", 251);
    if (frame >= 101)
      DrawText(390 - MeasureText("Congratulations!") / 2, 300, "Congratulations!", 251);
    if (frame >= 201)
      DrawText(385 - MeasureText("Congratulations!") / 2, 320, "Press Esc to quit", 250);
  });
}

void Game::EndScreen(const std::function<void(int frame)>& draw) {
  int frame = 0;
  while (PollInput()) {
    // F11 leaves the screen for the editor as it leaves play, so a designer who played an
    // edited level to its end gets back to the edits; the frame's keys then switch.
    if (keyCounters[VK_F11] == 1) {
      bLevelComplete = 0;
      return;
    }
    FillSurface(backBuffer, 10, nullptr);
    draw(++frame);
    FlipScreen();
  }
}

bool Game::UnsavedWork() { return bEditing ? editor.Changed() : !testLevel.empty(); }

void Game::NoteLevelChanged() {
  // Named after the level whose edits it holds: in play that is the level as edited, which
  // may lie behind the level play has gone on to.
  String file = bEditing || testLevelFile.Length() == 0 ? editor.LevelFile() : testLevelFile;
  unsavedLevel.Keep(file.CStr(), bEditing ? editor.UnsavedText(file) : testLevel);
}

void Game::KeepUnsavedWork() {
  NoteLevelChanged();
  unsavedLevel.WriteRecovery();
}

bool Game::QuitAfterAsking() {
  bool bYes = AskYesNo(kQuitAnyway, true);
  // Closed again or terminated while asked: the game ends, and the work is kept.
  if (bCloseRequested || bTerminateRequested) {
    KeepUnsavedWork();
    return true;
  }
  return bYes;
}

bool Game::AnswerEnding() {
  if (bTerminateRequested) {
    KeepUnsavedWork();
    return false;
  }
  if (bCloseRequested) {
    if (!UnsavedWork()) return false;
    bCloseRequested = false;
    if (QuitAfterAsking()) return false;
  }
  return true;
}

bool Game::HandleGlobalKeys() {
  if (!AnswerEnding()) return false;
  if ((platform::GetAsyncKeyState(VK_SHIFT) & 0x8000) &&
      (platform::GetAsyncKeyState(VK_CONTROL) & 0x8000))
    LoadGraphics();
  // A termination or a close that came while a prompt or a question the keys opened was up is
  // answered in the same frame.
  return WalkKeys() && AnswerEnding();
}

bool Game::WalkKeys() {
  // Every key of the frame, in the order pressed, to what is current at its moment: F11 and
  // Escape here, the rest to the editor while it is open. A prompt or a question that a key
  // opens takes the keys after it.
  KeyWalk walk;
  for (int vk = 0; walk.Next(vk);) {
    if (vk == VK_F11) {
      if (bEditing && !zizuzu) {
        AskYesNo("No zizuzu.", false);
        return true;
      }
      ToggleEditor();
    } else if (vk == VK_ESCAPE) {
      // A quit that would drop unsaved edits says so before it is answered.
      if (UnsavedWork()) return !QuitAfterAsking();
      if (!bEditing || AskYesNo("Are you sure you want to quit?", true)) return false;
    } else if (bEditing) {
      editor.HandleKey(vk);
    }
  }
  return true;
}

void Game::ToggleEditor() {
  bEditing = !bEditing;
  if (zizuzu)
    input.SetPosition(static_cast<int>(zizuzu->Get("x")), static_cast<int>(zizuzu->Get("y")));
  // Play from the editor comes back to the level as the editor handed it over, saved or
  // not: what play did to it (bodies, guards walked off, bullets in flight) is no edit.
  bool bBackFromTestPlay = bEditing && !editor.levelHandedToPlay.empty();
  if (bEditing) {
    if (bBackFromTestPlay) {
      std::istringstream in(editor.levelHandedToPlay);
      ReadLevel(in, "the edited level");
      editor.loadedName = testLevelFile;
      ResetMouseToZizuzu();
    }
    // The editor places on the tiles the level is made of, not on the walls merged for play.
    SplitTiles();
    FindAllEdges();
    ClearRegionGrid();
    editor.Enter();
    if (!bBackFromTestPlay) editor.MarkUnchanged();
    cameraMode = 2;
  } else {
    editor.levelHandedToPlay = editor.LevelText(String());
    testLevel = editor.Changed() ? editor.LevelText(editor.LevelFile()) : std::string();
    testLevelFile = editor.LevelFile();
    editor.Leave();
    cameraMode = 0;
    ClearMessages();
    // Edges are found on the tiles as laid; merging then keeps them on the merged walls.
    FindAllEdges();
    PrepareLevel();
  }
  NoteLevelChanged();
}

void Game::RestartLevel() {
  if (testLevel.empty()) {
    LoadLevel(levelName);
  } else {
    std::istringstream in(testLevel);
    ReadLevel(in, "the edited level");
  }
  if (!zizuzu) {
    LogMessage("No Zizuzu.");
    return;
  }
  input.SetPosition(static_cast<int>(zizuzu->Get("x")), static_cast<int>(zizuzu->Get("y")));
}

namespace {
// True when the level can be read from its start; else the log says why.
bool Readable(DataFile& file, const String& name) {
  if (file.Readable()) return true;
  LogMessage(Format("Error: level %s cannot be read: %s", name.CStr(), file.Failure().c_str()));
  return false;
}
}  // namespace

bool Game::Readable(DataFile& file, const String& name) {
  bLevelMissing = file.Missing();
  levelReadFailure = file.Failure();
  return lockdown::Readable(file, name);
}

bool Game::LevelReadable(const String& name) {
  DataFile file(name.CStr());
  return Readable(file, name);
}

bool Game::LoadLevel(const String& levelFile) {
  // A copy: the name may be the next level's, which reading the level empties.
  const String name = levelFile;
  DataFile file(name.CStr());
  if (!Readable(file, name)) return false;
  ReadLevel(file.Stream(), name);
  // The world now holds this file's level: the editor's edits of it are named after it.
  editor.loadedName = name;
  if (!file.Failure().empty()) {
    // Read up to the failure, as a file cut short there: the level that follows is unknown.
    LogMessage(Format("Error: level %s could not be read to its end: %s", name.CStr(),
                      file.Failure().c_str()));
    nextLevelName = "";
  }
  return true;
}

bool Game::ReadLevel(std::istream& in, const String& name) {
  nextLevelName = "";
  computer.Reset();
  ClearRegionGrid();
  DestroyAllObjects();
  zizuzu = nullptr;
  flashIndex = -1;
  bLevelComplete = 0;
  int width = 0, height = 0;
  if (!(in >> width >> height) || width <= 0 || height <= 0) {
    LogMessage(Format("Error: level %s has no proper size: %d %d", name.CStr(), width, height));
    width = 800;
    height = 600;
  }
  if (width > kMaxLevelSize || height > kMaxLevelSize) {
    LogMessage(Format("Error: level %s is larger than %d by %d and is cut to it", name.CStr(),
                      kMaxLevelSize, kMaxLevelSize));
    width = std::min(width, kMaxLevelSize);
    height = std::min(height, kMaxLevelSize);
  }
  levelWidth = width;
  levelHeight = height;
  ApplyLevelSize();
  // A file cut short at the object limit has no next level name where it would stand.
  if (ReadLevelObjects(in, name.CStr()) && !in.eof()) {
    in.clear();
    String next;
    if (in >> next) {
      nextLevelName = next;
      EnsureSuffix(nextLevelName, ".fly");
    }
  }
  FindAllEdges();
  if (!bEditing) PrepareLevel();
  return true;
}

void Game::ApplyLevelSize() {
  input.maxX = levelWidth;
  input.maxY = levelHeight;
  camera.levelWidth = levelWidth;
  camera.levelHeight = levelHeight;
}

void Game::ResetMouseToZizuzu() {
  if (zizuzu)
    input.SetPosition(static_cast<int>(zizuzu->Get("x")), static_cast<int>(zizuzu->Get("y")));
}

void Game::SetStatus(const char* text) {
  std::snprintf(statusLine, kMessageLength, "%s", text ? text : "");
  messageAge = 0;
}

Controllable* Game::ControllableOf(Object* object) { return dynamic_cast<Controllable*>(object); }

void Game::BuildComputerMenus() {
  deviceMenus.Resize(0);
  deviceMenus.Resize(kMenuKinds);
  deviceMenus.At(kTurretMenu).AddItem("Activate/Deactivate", 2);
  deviceMenus.At(kTurretMenu).AddItem("Manual Control", 3);
  deviceMenus.At(kTankMenu).AddItem("Activate/Deactivate", 3);
  deviceMenus.At(kTankMenu).AddItem("Manual Control", 4);
  deviceMenus.At(kDoorMenu).AddItem("Open/Close", 0);
  terminalMenu = TerminalMenu();
  terminalMenu.AddItem("Deactivate all turrets", 2, kTurretMenu);
  terminalMenu.AddItem("Deactivate all tanks", 3, kTankMenu);
  terminalMenu.AddItem("Open all doors", 0, kDoorMenu);
}

void Game::DrawZizuzuOverlay() {
  Zizuzu* z = dynamic_cast<Zizuzu*>(zizuzu);
  if (!z || !z->bOverride) return;
  if (!z->bOverrideEngaged) {
    for (PtrList<Object>::Cursor c(controllableList); !c.AtEnd(); c.Next()) {
      Controllable* d = ControllableOf(c.Current());
      if (!d || !Live(c.Current()) || !d->IsOperational()) continue;
      Rect r = d->GetRect();
      Rect frame(r.left - 4, r.right + 3, r.top - 4, r.bottom + 3);
      frame.color = d == computer.device ? 250 : 10;
      frame.DrawFrame(2);
    }
    terminalMenu.Draw();
    if (Menu* open = computer.OpenDeviceMenu()) open->Draw();
    int mx = input.x - camera.view.left, my = input.y - camera.view.top;
    DrawLine(0, my, 799, my, 250);
    DrawLine(mx, 0, mx, 599, 250);
  } else {
    std::snprintf(statusLine, kMessageLength, "%s",
                  "Security Override Activated (Right-Click to Cancel)");
  }
  FillRectOnSurface(0, 580, 800, 600, 251, backBuffer);
  DrawText(10, 580, statusLine, 10);
}

void Game::Draw() {
  FillSurface(backBuffer, backgroundColour, nullptr);
  DrawAllObjects();
  if (zizuzu) DrawZizuzuOverlay();
  if (!bEditing) input.DrawCursor();
  for (int i = 0; i < kMessageLines; ++i) DrawText(10, 30 + 15 * i, messages[i], 255);
  banner.Draw();
}

void Game::ShowBanner(const char* text) {
  banner.SetText(text);
  banner.x = 400 - MeasureText(banner.text) / 2;
  banner.y = 290;
  banner.colour = 0;
  banner.framesLeft = 30;
}

void Game::DrawSectionTimes() {
  int elapsed = static_cast<int>(platform::GetTickCount() - frameStart);
  if (elapsed < 1) elapsed = 1;
  for (int i = 0; i < sectionMarks.Count() && sectionMarks.At(i) != -1; ++i) {
    int previous = i == 0 ? static_cast<int>(frameStart) : sectionMarks.At(i - 1);
    SetMessage(i + 1, Format("%%%i", (sectionMarks.At(i) - previous) * 100 / elapsed).c_str());
  }
}

void Game::Cleanup() {
  for (PtrList<Object>::Cursor c(prototypeList); !c.AtEnd(); c.Next()) c.Current()->Destroy();
  prototypeList.Clear();
  computer.Reset();
  ClearRegionGrid();
  DestroyAllObjects();
  zizuzu = nullptr;
  manualObject = nullptr;
  ReleaseGraphics();
}

}  // namespace lockdown
