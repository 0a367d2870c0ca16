#include "lockdown/platform/SdlBackend.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "lockdown/platform/KeyRepeatGuard.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown::platform {
namespace {
// A page flip waits for the display's refresh; the game's modal screens count flips.
constexpr auto kFlipInterval = std::chrono::microseconds(1000000 / 60);
// How near an edge of the window the pointer may come before it is brought back.
constexpr int kEdgeMargin = 8;
// How often a pointer held by another program is asked for again.
constexpr auto kHoldRetry = std::chrono::milliseconds(250);
}  // namespace

SdlBackend::SdlBackend() : start(std::chrono::steady_clock::now()), lastFlip(start) {}

SdlBackend::~SdlBackend() { Close(); }

namespace {
// Whether another program holds the pointer or the keyboard of the display: a grab of our
// own, on a connection of our own, is refused then.
bool InputHeldElsewhere() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window root = DefaultRootWindow(display);
  int pointer =
      XGrabPointer(display, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
  if (pointer == GrabSuccess) XUngrabPointer(display, CurrentTime);
  int keyboard = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (keyboard == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
  XCloseDisplay(display);
  auto held = [](int result) { return result == AlreadyGrabbed || result == GrabFrozen; };
  return held(pointer) || held(keyboard);
}

// SDL's set-up of the screen waits, without end, for a pointer that another program holds (a
// game running full screen). Asked before that set-up, while no grab of ours can be taken for
// another's, however slow the set-up then is: whether the keyboard and pointer come free
// within kScreenWait.
bool InputComesFree() {
  const auto limit = std::chrono::steady_clock::now() + SdlBackend::kScreenWait;
  while (InputHeldElsewhere()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// Whether an X server takes a connection at DISPLAY now.
bool DisplayAnswers() {
  Display* display = XOpenDisplay(nullptr);
  if (display) XCloseDisplay(display);
  return display != nullptr;
}

// Why SDL found no screen: what is missing, as the player can mend it, or SDL's own reason
// where nothing is missing (a server that answers may still turn SDL away, as one resetting
// after its last client does).
std::string DescribeNoScreen(const char* chosenDriver) {
  const std::string reason = SDL_GetError();
  if (chosenDriver)
    return std::string("SDL's video driver \"") + chosenDriver + "\" cannot start: " + reason;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "lockdown needs an X display, and DISPLAY is not set";
  if (!DisplayAnswers()) return std::string("no X display answers at DISPLAY \"") + display + "\"";
  return std::string("SDL cannot start on the X display at DISPLAY \"") + display + "\": " + reason;
}
}  // namespace

bool SdlBackend::Open(bool bWindowed, std::string& why) {
  // With no X display SDL would fall back to a driver that draws in the text terminal and
  // never ends on Ctrl+C: X unless the user chose another driver.
  const char* chosenDriver = std::getenv("SDL_VIDEODRIVER");
  if (chosenDriver && !*chosenDriver) chosenDriver = nullptr;
  if (!chosenDriver) setenv("SDL_VIDEODRIVER", "x11", 1);
  // SDL's own relative mode waits in Xlib for the pointer to reach the middle of the screen,
  // which it never does in a window made smaller than that: the pointer is brought back here
  // (KeepPointerAwayFromEdges) without waiting.
  setenv("SDL_MOUSE_RELATIVE", "0", 1);
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    why = DescribeNoScreen(chosenDriver);
    return false;
  }
  if (!InputComesFree()) {
    if (onScreenHeld) onScreenHeld();
    why = "another program holds the keyboard and pointer";
    SDL_Quit();
    return false;
  }
  SDL_WM_SetCaption("Main Window", "lockdown");
  modeFlags = SDL_SWSURFACE | SDL_HWPALETTE | (bWindowed ? 0 : SDL_FULLSCREEN);
  screen = SDL_SetVideoMode(kWidth, kHeight, 8, modeFlags);
  if (!screen) {
    why = std::string("SDL cannot set the 800 by 600 8-bit mode: ") + SDL_GetError();
    SDL_Quit();
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);
  // The game reads relative motion: the pointer is held in the window, in a window too,
  // while the game has the focus (see HandleEvent).
  SDL_WM_GrabInput(SDL_GRAB_ON);
  if (slowStart) slowStart();
  bPointerHeld = true;
  SDL_EnableKeyRepeat(0, 0);
  GuardKeyRepeat();
  WatchDisplay();
  std::lock_guard<std::mutex> lock(mutex);
  bOpen = true;
  bGone = false;
  return true;
}

void SdlBackend::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!bOpen) return;
    bOpen = false;
  }
  shownCv.notify_all();
  StopWatchingDisplay();
  // SDL's teardown of a window that is gone waits for it to be unmapped, which never comes;
  // the program is ending.
  if (!bWindowLost) SDL_Quit();
  screen = nullptr;
}

uint64_t SdlBackend::FramesShown() {
  std::lock_guard<std::mutex> lock(mutex);
  return shown;
}

void SdlBackend::LoseScreen() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    bGone = true;
  }
  shownCv.notify_all();
}

namespace {
// SDL reports neither a window destroyed from outside (it drops the event) nor a lost
// connection (Xlib ends the program from its I/O error handler): the backend that opened
// the screen watches for both.
SdlBackend* watched = nullptr;
XIOErrorHandler ioHandlerBefore = nullptr;
XErrorHandler errorHandlerBefore = nullptr;
bool bDisplayLost = false;

bool IsScreenWindow(XID window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == None || SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return false;
  return window == info.info.x11.window || window == info.info.x11.wmwindow ||
         window == info.info.x11.fswindow;
}

int HandleLostDisplay(Display* display) {
  if (bDisplayLost) return 0;
  bDisplayLost = true;
  if (watched) {
    watched->LoseScreen();
    if (watched->onDisplayLost) watched->onDisplayLost();
  }
  // SDL's handler forgets the display and hands over to Xlib's, which ends the program.
  return ioHandlerBefore ? ioHandlerBefore(display) : 0;
}

// A request about a window of the screen that is gone (SDL drawing into it) fails before the
// pump finds it gone: no reason to end at once, as SDL's handler would.
int HandleXError(Display* display, XErrorEvent* error) {
  bool bAboutAWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (bAboutAWindow && IsScreenWindow(error->resourceid)) {
    if (watched) watched->bWindowInDoubt = true;
    return 0;
  }
  return errorHandlerBefore ? errorHandlerBefore(display, error) : 0;
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// False when the window is gone; else its size.
bool WindowExists(Display* display, Window window, int& width, int& height) {
  Window root = None;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (!XGetGeometry(display, window, &root, &x, &y, &w, &h, &border, &depth)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace

void SdlBackend::WatchDisplay() {
  watched = this;
  bDisplayLost = false;
  bWindowLost = false;
  bWindowInDoubt = false;
  lastWindowCheck = std::chrono::steady_clock::now();
  ioHandlerBefore = XSetIOErrorHandler(HandleLostDisplay);
  errorHandlerBefore = XSetErrorHandler(HandleXError);
}

void SdlBackend::StopWatchingDisplay() {
  if (watched != this) return;
  watched = nullptr;
  XSetIOErrorHandler(ioHandlerBefore);
  // What is left of a window that is gone fails every request about it.
  XSetErrorHandler(bWindowLost ? IgnoreXError : errorHandlerBefore);
}

bool SdlBackend::WindowThere() {
  if (bWindowLost) return false;
  auto now = std::chrono::steady_clock::now();
  // A round trip each: at most once a second, unless X said something.
  if (!bWindowInDoubt && now - lastWindowCheck < std::chrono::seconds(1)) return true;
  bWindowInDoubt = false;
  lastWindowCheck = now;
  WindowsSeen seen = ReadWindows();
  if (!seen.bAsked) return true;
  bWindowLost = !seen.bThere;
  if (seen.bThere) FollowWindowSize(seen.width, seen.height);
  return seen.bThere;
}

SdlBackend::WindowsSeen SdlBackend::ReadWindows() {
  WindowsSeen seen;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return seen;
  seen.bAsked = true;
  // The window drawn into, the one the window manager handles, and the full-screen one.
  const Window windows[] = {info.info.x11.window, info.info.x11.wmwindow, info.info.x11.fswindow};
  if (info.info.x11.lock_func) info.info.x11.lock_func();
  for (Window window : windows) {
    int w = kWidth, h = kHeight;
    if (window != None && !WindowExists(info.info.x11.display, window, w, h)) seen.bThere = false;
    // The window the window manager handles shows what it shows of the screen; full screen
    // shows it all.
    if (window == info.info.x11.wmwindow) seen.width = w, seen.height = h;
  }
  if (info.info.x11.unlock_func) info.info.x11.unlock_func();
  return seen;
}

void SdlBackend::FollowWindowSize(int width, int height) {
  if (!screen || (modeFlags & SDL_FULLSCREEN)) return;
  width = std::clamp(width, 1, kWidth);
  height = std::clamp(height, 1, kHeight);
  // Made smaller, the window keeps the pointer, and SDL its positions, in the part it showed;
  // SDL says nothing when it grows again. The same mode set again starts both over.
  if (width > heldWidth || height > heldHeight) SetModeAgain();
  visibleWidth = heldWidth = width;
  visibleHeight = heldHeight = height;
}

void SdlBackend::SetModeAgain() {
  bool bHold = bPointerHeld;
  // Let go first: SDL would take the pointer again in the mode set, waiting for it.
  SDL_WM_GrabInput(SDL_GRAB_OFF);
  bPointerHeld = false;
  if (SDL_Surface* again = SDL_SetVideoMode(kWidth, kHeight, 8, modeFlags)) screen = again;
  SDL_ShowCursor(SDL_DISABLE);
  if (bHold) HoldPointer();
}

int SdlBackend::VirtualKeyOf(SDLKey key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_KP0 && key <= SDLK_KP9) return VK_NUMPAD0 + (key - SDLK_KP0);
  if (key >= SDLK_F1 && key <= SDLK_F15) return VK_F1 + (key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_PAUSE:
      return VK_PAUSE;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_PAGEUP:
      return VK_PRIOR;
    case SDLK_PAGEDOWN:
      return VK_NEXT;
    case SDLK_END:
      return VK_END;
    case SDLK_HOME:
      return VK_HOME;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_INSERT:
      return VK_INSERT;
    case SDLK_DELETE:
      return VK_DELETE;
    case SDLK_KP_MULTIPLY:
      return VK_MULTIPLY;
    case SDLK_KP_PLUS:
      return VK_ADD;
    case SDLK_KP_MINUS:
      return VK_SUBTRACT;
    case SDLK_KP_PERIOD:
      return VK_DECIMAL;
    case SDLK_KP_DIVIDE:
      return VK_DIVIDE;
    case SDLK_LSHIFT:
      return VK_LSHIFT;
    case SDLK_RSHIFT:
      return VK_RSHIFT;
    case SDLK_LCTRL:
      return VK_LCONTROL;
    case SDLK_RCTRL:
      return VK_RCONTROL;
    case SDLK_LALT:
      return VK_LMENU;
    case SDLK_RALT:
      return VK_RMENU;
    case SDLK_CAPSLOCK:
      return VK_CAPITAL;
    case SDLK_SEMICOLON:
      return VK_OEM_1;
    case SDLK_EQUALS:
      return VK_OEM_PLUS;
    case SDLK_COMMA:
      return VK_OEM_COMMA;
    case SDLK_MINUS:
      return VK_OEM_MINUS;
    case SDLK_PERIOD:
      return VK_OEM_PERIOD;
    case SDLK_SLASH:
      return VK_OEM_2;
    case SDLK_BACKQUOTE:
      return VK_OEM_3;
    case SDLK_LEFTBRACKET:
      return VK_OEM_4;
    case SDLK_BACKSLASH:
      return VK_OEM_5;
    case SDLK_RIGHTBRACKET:
      return VK_OEM_6;
    case SDLK_QUOTE:
      return VK_OEM_7;
    default:
      return 0;
  }
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key);
      break;
    case SDL_MOUSEMOTION:
      HandleMotion(event.motion);
      break;
    case SDL_VIDEORESIZE:
      HandleResize(event.resize);
      break;
    case SDL_VIDEOEXPOSE:
      bWindowInDoubt = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleButton(event.button);
      break;
    case SDL_ACTIVEEVENT:
      if (event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE))
        HandleFocus(event.active.gain != 0);
      break;
    case SDL_QUIT:
      if (onQuit) onQuit();
      break;
    default:
      break;
  }
}

namespace {
// Either side's modifier also holds the generic code; 0 for any other key.
int GenericKeyOf(int vk) {
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) return VK_SHIFT;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) return VK_CONTROL;
  if (vk == VK_LMENU || vk == VK_RMENU) return VK_MENU;
  return 0;
}
}  // namespace

void SdlBackend::HandleKey(const SDL_KeyboardEvent& event) {
  SDLKey key = event.keysym.sym;
  bool bDown = event.type == SDL_KEYDOWN;
  if (key <= SDLK_FIRST || key >= SDLK_LAST || sdlKeyDown[key] == bDown) return;
  sdlKeyDown[key] = bDown;
  int vk = VirtualKeyOf(key);
  if (vk <= 0) return;
  std::lock_guard<std::mutex> lock(mutex);
  for (int code : {vk, GenericKeyOf(vk)}) {
    if (!code) continue;
    keyDownCount[code] += bDown ? 1 : -1;
    if (bDown) keyTapped[code] = true;
  }
  if (bDown) keyPresses.Press(vk, (event.keysym.mod & KMOD_SHIFT) != 0);
}

void SdlBackend::HandleMotion(const SDL_MouseMotionEvent& event) {
  // The pointer brought back to the middle: no motion of the player's.
  if (bRecentring && event.x == pointerX && event.y == pointerY) {
    bRecentring = false;
    return;
  }
  pointerX = event.x;
  pointerY = event.y;
  int marginX = std::min(kEdgeMargin, visibleWidth / 4);
  int marginY = std::min(kEdgeMargin, visibleHeight / 4);
  bool bInsideX = pointerX >= marginX && pointerX < visibleWidth - marginX;
  bool bInsideY = pointerY >= marginY && pointerY < visibleHeight - marginY;
  if (!bInsideX || !bInsideY) bPointerNearEdge = true;
  std::lock_guard<std::mutex> lock(mutex);
  mouseDx += event.xrel;
  mouseDy += event.yrel;
}

void SdlBackend::HandleResize(const SDL_ResizeEvent& event) {
  // The window made smaller shows only the top-left of the screen, and holds the pointer there.
  // SDL says nothing when it is made the screen's size again: the window watch reads its size
  // (WindowThere).
  visibleWidth = std::clamp(event.w, 1, kWidth);
  visibleHeight = std::clamp(event.h, 1, kHeight);
  bWindowInDoubt = true;
}

void SdlBackend::HandleButton(const SDL_MouseButtonEvent& event) {
  int index = event.button == SDL_BUTTON_LEFT     ? 0
              : event.button == SDL_BUTTON_RIGHT  ? 1
              : event.button == SDL_BUTTON_MIDDLE ? 2
                                                  : -1;
  if (index < 0) return;
  std::lock_guard<std::mutex> lock(mutex);
  buttonDown[index] = event.type == SDL_MOUSEBUTTONDOWN;
  if (buttonDown[index]) buttonTapped[index] = true;
}

void SdlBackend::HandleFocus(bool bGain) {
  if (bGain) {
    // Held while the game has the focus, so that the zizuzu does not stop at the edge of a
    // window and a click does not land on another program.
    HoldPointer();
  } else {
    ForgetHeldKeys();
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    bPointerHeld = bHoldWanted = false;
  }
  if (onActivate) onActivate(bGain);
}

void SdlBackend::ForgetHeldKeys() {
  // Keys released while away would stay held for ever.
  std::lock_guard<std::mutex> lock(mutex);
  std::memset(keyDownCount, 0, sizeof keyDownCount);
  std::memset(sdlKeyDown, 0, sizeof sdlKeyDown);
  std::memset(keyTapped, 0, sizeof keyTapped);
  buttonDown[0] = buttonDown[1] = buttonDown[2] = false;
}

void SdlBackend::Pump() {
  if (bWindowLost) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // The motion of a move back to the middle made at the last pump has come by now.
  bRecentring = false;
  if (bHoldWanted && std::chrono::steady_clock::now() - lastHoldTry > kHoldRetry) HoldPointer();
  KeepPointerAwayFromEdges();
  if (!WindowThere()) {
    LoseScreen();
    if (onWindowLost) onWindowLost();
    return;
  }
  ShowPending();
}

void SdlBackend::HoldPointer() {
  // SDL waits for the pointer without end while another program holds it (an open menu, a
  // game running full screen): taken only when it is free, asked again meanwhile.
  bHoldWanted = !bPointerHeld;
  if (!bHoldWanted) return;
  lastHoldTry = std::chrono::steady_clock::now();
  if (InputHeldElsewhere()) return;
  SDL_WM_GrabInput(SDL_GRAB_ON);
  bPointerHeld = true;
  bHoldWanted = false;
}

void SdlBackend::KeepPointerAwayFromEdges() {
  // Held in the window, the pointer stops at its edges while the player's hand goes on: it is
  // brought back to the middle of what the window shows, so that motion never stops.
  if (!bPointerHeld || !bPointerNearEdge) return;
  bPointerNearEdge = false;
  pointerX = visibleWidth / 2;
  pointerY = visibleHeight / 2;
  bRecentring = true;
  SDL_WarpMouse(static_cast<Uint16>(pointerX), static_cast<Uint16>(pointerY));
}

void SdlBackend::WaitForWork(int ms) {
  std::unique_lock<std::mutex> lock(mutex);
  submittedCv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return submitted != shown; });
}

void SdlBackend::ShowPending() {
  uint64_t mine = 0;
  SDL_Color colours[256];
  {
    // SDL is called unlocked: Xlib may call the display watch from inside it, which locks.
    std::lock_guard<std::mutex> lock(mutex);
    if (submitted == shown || !screen || bGone) return;
    showing.swap(pending);
    mine = submitted;
    for (int i = 0; i < 256; ++i)
      colours[i] =
          SDL_Color{pendingPalette[i].red, pendingPalette[i].green, pendingPalette[i].blue, 0};
  }
  SDL_SetPalette(screen, SDL_LOGPAL | SDL_PHYSPAL, colours, 0, 256);
  if (SDL_LockSurface(screen) == 0) {
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(static_cast<uint8_t*>(screen->pixels) + y * screen->pitch, &showing[y * kWidth],
                  kWidth);
    SDL_UnlockSurface(screen);
  }
  SDL_Flip(screen);
  {
    std::lock_guard<std::mutex> lock(mutex);
    shown = mine;
  }
  shownCv.notify_all();
}

uint32_t SdlBackend::TickCount() {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count());
}

void SdlBackend::Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void SdlBackend::WaitUntil(uint32_t tick) {
  // Sleep the bulk and poll the last stretch: frames keep their length without
  // burning a processor core.
  for (uint32_t now = TickCount(); now < tick; now = TickCount()) {
    if (tick - now > 2)
      std::this_thread::sleep_for(std::chrono::milliseconds(tick - now - 1));
    else
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

bool SdlBackend::KeyDown(int vk) {
  std::lock_guard<std::mutex> lock(mutex);
  if (vk == VK_LBUTTON) return buttonDown[0];
  if (vk == VK_RBUTTON) return buttonDown[1];
  if (vk == VK_MBUTTON) return buttonDown[2];
  if (vk <= 0 || vk > 255) return false;
  bool bHeld = keyDownCount[vk] > 0 || keyTapped[vk];
  keyTapped[vk] = false;
  return bHeld;
}

std::vector<PressedKey> SdlBackend::TakeKeyPresses() {
  std::lock_guard<std::mutex> lock(mutex);
  return keyPresses.Take();
}

MouseState SdlBackend::ReadMouse() {
  std::lock_guard<std::mutex> lock(mutex);
  MouseState state;
  state.dx = mouseDx;
  state.dy = mouseDy;
  mouseDx = mouseDy = 0;
  for (int b = 0; b < 3; ++b) {
    state.buttons[b] = buttonDown[b] || buttonTapped[b] ? 0x80 : 0;
    buttonTapped[b] = false;
  }
  return state;
}

void SdlBackend::Present(const Surface& frame, const PaletteTable& palette) {
  {
    std::unique_lock<std::mutex> lock(mutex);
    if (!bOpen || bGone || frame.Width() != kWidth || frame.Height() != kHeight) return;
    pending.assign(frame.Pixels(), frame.Pixels() + static_cast<size_t>(kWidth) * kHeight);
    pendingPalette = palette;
    uint64_t mine = ++submitted;
    submittedCv.notify_all();
    shownCv.wait(lock, [&] { return shown >= mine || !bOpen || bGone; });
  }
  auto next = lastFlip + kFlipInterval;
  auto now = std::chrono::steady_clock::now();
  if (now < next) std::this_thread::sleep_until(next);
  lastFlip = std::chrono::steady_clock::now();
}

}  // namespace lockdown::platform
