// The real machine over SDL 1.2. SDL wants its video and events on one thread, so the
// main thread owns SDL: it pumps events into key and mouse state and puts on screen the
// frames that the game thread submits. The game thread reads that state and submits
// frames; a submit returns once the frame is shown and a refresh interval has passed.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "lockdown/platform/Backend.h"
#include "lockdown/platform/KeyText.h"

namespace lockdown::platform {

class SdlBackend : public Backend {
 public:
  static constexpr int kWidth = 800, kHeight = 600;

  SdlBackend();
  ~SdlBackend() override;

  // Main thread. Opens the 800 by 600 8-bit palettized screen on X (SDL's x11 driver unless
  // SDL_VIDEODRIVER names another), full screen unless windowed; false, with the reason in
  // `why`, when SDL or the video mode cannot be had.
  bool Open(bool bWindowed, std::string& why);
  // Main thread: handle every waiting event, show a submitted frame.
  void Pump();
  // Main thread: wait up to ms for a submitted frame.
  void WaitForWork(int ms);
  // Main thread, after the game thread has ended.
  void Close();
  // Frames put on screen so far.
  uint64_t FramesShown();

  // Called on the main thread when the application gains or loses the focus and when
  // the window is closed.
  std::function<void(bool bGain)> onActivate;
  std::function<void()> onQuit;
  // Called on the main thread when Open has waited kScreenWait for the keyboard and pointer that
  // another program holds (SDL would wait for them without end); Open then returns false.
  std::function<void()> onScreenHeld;
  static constexpr auto kScreenWait = std::chrono::seconds(4);
  // Tests: called on the main thread once SDL's set-up has taken the screen, to make the start
  // as slow as a loaded machine's; null in the game.
  inline static void (*slowStart)() = nullptr;
  // Called once on the main thread when the window has been destroyed from outside; from
  // then on frames are dropped and Present returns at once.
  std::function<void()> onWindowLost;
  // Called on the main thread from Xlib when the connection to the display is lost, frames
  // dropped as above; Xlib ends the program when it returns, so it must not return before
  // the game has done what it must.
  std::function<void()> onDisplayLost;

  // Game thread.
  uint32_t TickCount() override;
  void Sleep(uint32_t ms) override;
  void WaitUntil(uint32_t tick) override;
  bool KeyDown(int vk) override;
  std::vector<PressedKey> TakeKeyPresses() override;
  MouseState ReadMouse() override;
  void Present(const Surface& frame, const PaletteTable& palette) override;

  // Translates an SDL key to its virtual-key code (0 for keys the game never asks for).
  static int VirtualKeyOf(SDLKey key);

 private:
  // Each kind of event to its own handler.
  void HandleEvent(const SDL_Event& event);
  void HandleKey(const SDL_KeyboardEvent& event);
  void HandleMotion(const SDL_MouseMotionEvent& event);
  void HandleResize(const SDL_ResizeEvent& event);
  void HandleButton(const SDL_MouseButtonEvent& event);
  void HandleFocus(bool bGain);
  void ForgetHeldKeys();
  void ShowPending();
  // The game reads relative motion; see Pump.
  void KeepPointerAwayFromEdges();
  void HoldPointer();
  // Whether the windows SDL opened are still there; X is asked at most once a second, and
  // at once after a failed request about one of them. The size shown is followed meanwhile.
  bool WindowThere();
  // What X says of the windows SDL opened: whether each is there, and the size of the one the
  // window manager handles (the screen's size when full screen). Not asked off X.
  struct WindowsSeen {
    bool bAsked = false;
    bool bThere = true;
    int width = kWidth, height = kHeight;
  };
  WindowsSeen ReadWindows();
  // A window's part of the screen, as it was made smaller or larger.
  void FollowWindowSize(int width, int height);
  // The same mode set again: the pointer and SDL's positions start over in the whole window.
  void SetModeAgain();
  void WatchDisplay();
  void StopWatchingDisplay();

 public:
  // Frames are dropped from now on, and Present no longer waits. (Public for the display
  // watch's handlers.)
  void LoseScreen();
  std::atomic<bool> bWindowInDoubt{false};

 private:
  std::mutex mutex;
  std::condition_variable submittedCv, shownCv;
  std::vector<uint8_t> pending;
  PaletteTable pendingPalette{};
  uint64_t submitted = 0, shown = 0;
  bool bOpen = false;
  // The window or the display is gone: nothing more is drawn.
  bool bGone = false;
  // Read by the main thread alone.
  std::vector<uint8_t> showing;

  bool sdlKeyDown[SDLK_LAST] = {};
  int keyDownCount[256] = {};
  // A key or button pressed and released between two reads still reads as held once,
  // so quick taps are not lost between frames.
  bool keyTapped[256] = {};
  // Every press in the order it came, however many come between two frames.
  KeyPresses keyPresses;
  bool buttonTapped[3] = {false, false, false};
  int mouseDx = 0, mouseDy = 0;
  bool buttonDown[3] = {false, false, false};

  // The main thread's own: whether the pointer is held, the part of the screen the window
  // shows (less when it was made smaller), where the pointer was last seen in it, whether it
  // should go back to the middle, and whether the motion of such a move is still to come.
  bool bPointerHeld = false;
  // The pointer is to be held once another program lets go of it.
  bool bHoldWanted = false;
  std::chrono::steady_clock::time_point lastHoldTry;
  int visibleWidth = kWidth, visibleHeight = kHeight;
  // What the window showed when the window watch last read its size.
  int heldWidth = kWidth, heldHeight = kHeight;
  int pointerX = kWidth / 2, pointerY = kHeight / 2;
  bool bPointerNearEdge = false;
  bool bRecentring = false;

  // The display watch (main thread).
  bool bWindowLost = false;
  std::chrono::steady_clock::time_point lastWindowCheck;

  SDL_Surface* screen = nullptr;
  Uint32 modeFlags = 0;
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point lastFlip;
};

}  // namespace lockdown::platform
