// What a child qor does before the test ends it: started in a window, 't' into the editor, the
// fence tool and a click in the middle of the screen, as the player gives them.
#pragma once

#include <SDL.h>

#include "editor/Editor.h"
#include "game/Console.h"
#include "support/QorScreen.h"
#include "support/ScriptedInput.h"

// True when the level holds the placed post as an unsaved edit.
inline bool startAndPlaceAPost(ScriptedInput& input) {
  startQorInAWindow();
  bLockFps = false;
  input.moveTo(getWindowWidth() / 2, getWindowHeight() / 2);
  for (int key : {static_cast<int>('t'), static_cast<int>(SDLK_F6)}) {
    input.tap(key);
    runFrame();
  }
  input.pressLeft();
  runFrame();
  input.releaseLeft();
  runFrame();
  return levelChanged();
}
