#include "game/Game.h"

#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/GameServices.h"
#include "core/TypedLists.h"
#include "editor/Editor.h"
#include "editor/UnsavedWork.h"
#include "game/Console.h"
#include "game/DataFiles.h"
#include "game/GameStates.h"
#include "game/LeakChecking.h"
#include "game/Level.h"
#include "game/Ship.h"
#include "game/XmlHandlers.h"
#include "presentation/InputSource.h"
#include "presentation/Keyboard.h"
#include "presentation/Sound.h"

Game* game = nullptr;
float zoom = 2.0f;
bool bCommandMode = false;
Point savedPlayerPosition;
float savedPlayerAngle = 0;
GameState* savedGameState = nullptr;
View savedView;

namespace {
GameState* editorState = nullptr;
// The editor was left by a key of this frame.
bool bLeftEditorThisFrame = false;

void checkLevelEnd();

// Start-up ends: the log line, the same on the console, status 1. The screen is open by now:
// its driver stays loaded, so that a sanitizer build still names what the driver keeps.
void endStartUp(std::string const& what, std::string const& why) {
  recordError("Error: " + what, why);
  reportStartUpFailure("cannot start: " + what + " " + why, false);
  keepLoadedLibraries();
  endProgram(1);
}

void switchToState(GameState* newState) {
  if (gameState) gameState->exit();
  gameState = newState;
  if (gameState) gameState->enter();
}

// The shift that brings the span [low, high] inside [min, max] where it fits.
float shiftInside(float low, float high, float min, float max) {
  if (high - low > max - min) return 0;
  if (low < min) return min - low;
  if (high > max) return max - high;
  return 0;
}

void enterEditor() {
  // Without a player ship (command mode after it was lost) the last position stays.
  if (player) {
    savedPlayerPosition = player->getCenter();
    savedPlayerAngle = player->getAngle();
  }
  savedGameState = gameState;
  savedView.setRect(view);
  switchToState(editorState);
  view.setCenter(savedPlayerPosition);
  // Every scroll grows the level to the camera: a camera that opened over the level's edge
  // would grow it there at the first scroll, wherever the designer scrolls to.
  float const dx =
      shiftInside(view.getLeft(), view.getRight(), worldBounds.getLeft(), worldBounds.getRight());
  float const dy =
      shiftInside(view.getTop(), view.getBottom(), worldBounds.getTop(), worldBounds.getBottom());
  view.setCenter(view.getXCenter() + dx, view.getYCenter() + dy);
}

void leaveEditor() {
  editorState->exit();
  // The editor stays open when it could not hand the level over through the scratch level.
  if (bEdit) return;
  useTempLev = true;
  // A game that started in the editor has no state to return to.
  gameState = savedGameState ? savedGameState : &localState;
  // The level index stays: the edited level is still the one the episode was at, and the
  // level after it still follows.
  loadLevel(getScratchLevelName());
  getInput().setModState(KMOD_NONE);
  gameState->enter();
}
}  // namespace

void setZoom(float newZoom) { zoom = newZoom; }

float getZoom() { return zoom; }

void setCommandMode(float value) { bCommandMode = value != 0.0f; }

bool commandModeIsSet() { return bCommandMode; }

bool startInCommandMode() { return bCommandMode; }

void setEditorState(GameState* state) { editorState = state; }

GameState* getEditorState() { return editorState; }

Game::Game() { game = this; }

void Game::init() {
  std::vector<DataFile> files = readDataFiles();
  for (DataFile& file : files) handleQorElement(file.root, file.name);
  // A game without a level cannot be played: it ends as other start-up failures do, saying
  // on the console what is missing, where nobody reads the log.
  if (episodes.size() == 0) {
    endStartUp("no episode to play:", describeMissingEpisodes());
    return;
  }
  int const levelsBefore = getLevelsLoaded();
  loadNextLevel();
  if (getLevelsLoaded() == levelsBefore) {
    endStartUp("no level of the episodes could be loaded:",
               std::string("the debug log \"") + debugFile + "\" says why");
    return;
  }
  view.setRect(worldBounds);
  gameState = commandModeIsSet() ? static_cast<GameState*>(&commandState)
                                 : static_cast<GameState*>(&localState);
  gameState->enter();
  getInput().setModState(KMOD_NONE);
  loadMusic("Dora-Doruduroziv.ogg");
  playMusic();
}

namespace {
bool levelDiffers(std::string const& level, int episode, int index) {
  return getCurrLevel() != level || iEpisode != episode || iLevel != index;
}

// '[' or ']': a level step drops the level being edited, and in play the edits carried from
// the editor (the editor's next visit opens the level from its file): asked first when there
// are unsaved changes. A step with nowhere to go (before the first level, after the last)
// asks nothing and drops nothing.
void stepLevel(bool bForward, bool bEpisode) {
  if (!hasLevelToStepTo(bForward, bEpisode)) return;
  if (!mayDropUnsavedWork("The level has unsaved changes. Leave it anyway?")) return;
  bool const bInEditor = gameState && gameState == editorState;
  std::string const levelBefore = getCurrLevel();
  int const episodeBefore = iEpisode;
  int const indexBefore = iLevel;
  if (bForward && bEpisode)
    loadNextEpisode();
  else if (bForward)
    loadNextLevel();
  else if (bEpisode)
    loadPrevEpisode();
  else
    loadPrevLevel();
  if (!levelDiffers(levelBefore, episodeBefore, indexBefore)) return;
  // The level stepped to in the editor is as its file holds it: nothing unsaved yet, and
  // nothing said of the level before.
  if (bInEditor) noteLevelStepped();
  // The command overview shows the level that is loaded, not the bounds of the one before.
  if (gameState == &commandState) commandState.enter();
}
}  // namespace

bool Game::handleEvent(InputEvent const& event) {
  // With Control held a key does only what Control and that key do: none of these. Control
  // and Shift count as they were at the key's own event.
  if (event.kind == InputEvent::KeyDown && !(event.mods & KMOD_CTRL)) {
    if (event.code == '[' || event.code == ']') {
      stepLevel(event.code == ']', (event.mods & KMOD_SHIFT) != 0);
      return true;
    }
    if (event.code == 't' && editorState) {
      if (gameState != editorState) {
        enterEditor();
      } else {
        leaveEditor();
        bLeftEditorThisFrame = true;
      }
      return true;
    }
  }
  return gameState && gameState->handleEvent(event);
}

void Game::process() {
  // Play left by 't' is checked from the next frame on, as the checks come before the editor
  // key: the level the editor handed over is won or lost in a frame of play.
  bool const bChecks = !bLeftEditorThisFrame;
  bLeftEditorThisFrame = false;
  if (bChecks) checkLevelEnd();
  if (gameState) gameState->process();
}

namespace {
// The victory and defeat checks.
void checkLevelEnd() {
  std::string const levelBefore = getCurrLevel();
  int const episodeBefore = iEpisode;
  int const indexBefore = iLevel;
  // Every enemy is destroyed when the one ship left is ours. A lone enemy is no victory: a
  // level played from the editor without a player ship would be left at once, and the editor
  // would then open the next level instead of the edited one.
  if (!bEdit && allShips.size() == 1 && allShips.at(0)->isFriendly() &&
      getVictoryCondition() == "kill_all") {
    // After the last level of the last episode only a test's exit hook comes back here.
    bool const bGameWon = onLastLevel() && onLastEpisode();
    if (leaveWonLevel() && bGameWon) return;
  }
  if (player && player->getHealth() <= 0) reloadLevel();
  if (gameState == &commandState && levelDiffers(levelBefore, episodeBefore, indexBefore))
    commandState.enter();
}
}  // namespace

void Game::draw() {
  if (gameState) gameState->draw();
}

void Game::shutdown() {}

bool leaveWonLevel() {
  if (bStayInWonLevel) return false;
  if (!mayDropUnsavedWork("The level has unsaved changes. Leave it anyway?")) {
    bStayInWonLevel = true;
    return false;
  }
  // The last level of the last episode has no next level: the game is won.
  if (onLastLevel() && onLastEpisode())
    doWinGame();
  else
    loadNextLevel();
  return true;
}

void doWinGame() {
  for (;;) {
    if (!miniLoop(gameState)) return;
    for (int line = 1; line <= 19; line++) printInfo(line, "YOU WIN!!!");
    printInfo(0, "(press space to quit)");
    if (justPressed(' ')) {
      endProgram(0);
      // Only a test's exit hook comes back here.
      return;
    }
  }
}
