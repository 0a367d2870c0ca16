// The game module: the one Game object with its frame loop, global keys, message lines,
// banner, title, "Game Over" and ending screens, and level loading.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

#include "lockdown/CheckedVector.h"
#include "lockdown/Computer.h"
#include "lockdown/Editor.h"
#include "lockdown/Messages.h"
#include "lockdown/Sprite.h"
#include "lockdown/String.h"
#include "lockdown/WallPass.h"

namespace lockdown {

class DataFile;
class Object;

constexpr int kMessageLines = 20;
constexpr int kMessageLength = 150;
constexpr uint32_t kFrameMilliseconds = 30;
// Levels larger than this each way are cut to it when read.
constexpr int kMaxLevelSize = 20000;

class Game {
 public:
  Game();

  void Init();
  // The frame loop: returns when the player quits.
  void Run();
  // One pass of the frame loop; false when the game is to end.
  bool RunFrame();
  void Cleanup();

  // False when the file cannot be read (the log says why); the world then stays as it was.
  // A read error partway keeps what was read before it, as a file cut short there.
  bool LoadLevel(const String& name);
  // Whether LoadLevel could read the file; the log says why not, and so do bLevelMissing and
  // levelReadFailure.
  bool LevelReadable(const String& name);
  // Why the last level asked for could not be read (empty when it could), and whether it is
  // not there at all.
  std::string levelReadFailure;
  bool bLevelMissing = false;
  // LoadLevel from a stream; the name is for the log.
  bool ReadLevel(std::istream& in, const String& name);
  void RestartLevel();
  // Whether quitting now would lose the designer's work: edits in the editor, or a level
  // played from the editor that was not saved.
  bool UnsavedWork();
  // On a termination request: unsaved work goes to a new recovery file beside the level, the
  // first free name of its series; when none can be written, standard error says why.
  void KeepUnsavedWork();
  // The level may have changed: what a recovery would keep now is kept as finished text
  // (unsavedLevel), for an ending taken while the game thread is held in a frame.
  void NoteLevelChanged();
  // Asks whether to quit with unsaved work; true when the game is to end: on yes, and when
  // the window is closed again or the game terminated while asked, the work kept then.
  bool QuitAfterAsking();
  bool Readable(DataFile& file, const String& name);
  bool LoadGraphics();
  void ReleaseGraphics();
  void ToggleEditor();
  void Draw();
  void ShowBanner(const char* text);

  void TitleScreen();
  void PauseWhileInactive();
  void UpdateCamera();
  void UpdateOutcome();
  void StepWorld();
  void AgeMessages();
  void LevelTransition();
  // A screen of its own on the ending's background until Escape (which then ends the game) or
  // F11 (to the editor): draw is given the screen's frame, from 1.
  void EndScreen(const std::function<void(int frame)>& draw);
  // False when the game is to end.
  bool HandleGlobalKeys();
  // A termination or a window's close: false when the game is to end (asked first when a
  // close would drop unsaved work).
  bool AnswerEnding();
  // The frame's keys in the order pressed; false when the game is to end.
  bool WalkKeys();
  void DrawSectionTimes();
  void BuildComputerMenus();
  void DrawZizuzuOverlay();
  // The level size becomes the mouse's travel limits and the camera's bounds.
  void ApplyLevelSize();
  void ResetMouseToZizuzu();
  // The status line under the override; the age of the messages starts again.
  void SetStatus(const char* text);
  DeviceMenu& DeviceMenuAt(int i) { return deviceMenus.At(i); }
  Controllable* ControllableOf(Object* object);

  void SetMessage(int line, const char* text);
  const char* Message(int line) const;
  void ClearMessages();
  // Play goes on while the zizuzu has lives or is dying; a level without one runs empty.
  bool ZizuzuInPlay();

  // Set by the window thread on activation changes; the game sleeps while it is set.
  std::atomic<bool> bPaused{false};
  // Set by the window thread when the window is closed.
  std::atomic<bool> bCloseRequested{false};
  // Set on SIGTERM and SIGHUP (which also request the close): the game ends without
  // questions, unsaved work kept; the signal's number makes the exit status.
  std::atomic<bool> bTerminateRequested{false};
  std::atomic<int> terminationSignal{0};
  Editor editor;
  // The level as the editor last handed it to play while it held unsaved changes: entering
  // the editor and restarting the level come back to it, until the editor loads, clears or
  // saves. Empty when there is none.
  std::string testLevel;
  // The file the edited level was loaded from or saved as: its recovery file's name.
  String testLevelFile;
  int counter = 0;
  String levelName;
  String nextLevelName;
  int levelWidth = 800, levelHeight = 600;
  bool bEditing = false;
  Object* zizuzu = nullptr;
  // The object under manual control (camera mode 1).
  Object* manualObject = nullptr;
  int bLevelComplete = 0;
  int cameraMode = 0;  // 0 zizuzu, 1 manual control, 2 free
  int backgroundColour = 6;
  char messages[kMessageLines][kMessageLength];
  int messageAge = -1;
  Banner banner;
  uint32_t frameStart = 0;
  IntVector sectionMarks;
  Sprite gameSprite;
  Sprite titleSprite;
  char statusLine[kMessageLength];
  bool bHadPause = false;
  Computer computer;
  TerminalMenu terminalMenu;
  CheckedVector<DeviceMenu> deviceMenus;
  // The command a device is asked to run.
  String currentCommand;
  int cursorMode = 0;  // 0 normal, 1 device menu open, 2 override active
  WallPass wallPass;
  // Frames run by the frame loop, for whoever watches the game from outside.
  std::atomic<int> framesRun{0};
  // Tests: run at the start of each step of the world in play, to make a frame as long as
  // they need (a pile or a read that holds the game thread); null in the game.
  void (*onWorldStep)() = nullptr;
};

extern Game game;

}  // namespace lockdown
