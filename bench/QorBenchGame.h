// The qor game of a benchmark run: started once, in a window, on a clock that moves a 30 fps
// frame per frame, so that what a frame costs is timed without the frame-rate lock's waits.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "core/Ticks.h"
#include "game/Console.h"

inline std::uint32_t frameTicks = 1000;

inline void startGameOnce() {
  static bool bStarted = false;
  if (bStarted) return;
  bStarted = true;
  setTickSource([] { return frameTicks; });
  setTickWait([](std::uint32_t ms) { frameTicks += ms; });
  setenv("SDL_VIDEODRIVER", "x11", 0);
  bFullscreen = false;
  init();
  bLockFps = false;
}
