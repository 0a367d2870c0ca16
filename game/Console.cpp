#include "game/Console.h"

#include <GL/gl.h>
#include <SDL_mixer.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "core/Debug.h"
#include "core/GetParents.h"
#include "core/Profiler.h"
#include "core/StringConversions.h"
#include "core/Ticks.h"
#include "editor/Editor.h"
#include "editor/UnsavedWork.h"
#include "game/EndingWatch.h"
#include "game/Game.h"
#include "game/GameStates.h"
#include "game/LeakChecking.h"
#include "presentation/Draw.h"
#include "presentation/InputSource.h"
#include "presentation/KeyRepeatGuard.h"
#include "presentation/Keyboard.h"
#include "presentation/Mouse.h"
#include "presentation/Sound.h"
#include "presentation/Text.h"
#include "presentation/WindowWatch.h"

bool bSound = true;
bool bDrawFps = true;
bool bLockFps = true;
bool bFullscreen = true;
bool bEscapeQuits = true;
bool bGeneralProfile = true;
float fps = 30.0f;
int audio_rate = 22050;
Uint16 audio_format = AUDIO_S16LSB;
int audio_channels = 2;
int audio_buffers = 1024;
int numMixChannels = 48;

SDL_Surface* screen = nullptr;
Uint32 videoFlags = 0;
bool bPaused = false;
bool bClosingProgram = false;
bool bFirstCycle = true;
int currentFps = 0;

std::vector<std::string> info(20);
Mouse mouse;
Color backColor(0, 0, 0);
Game myGame;

namespace {
const int infoLineLength = 255;

std::function<void(int)>& exitHook() {
  static std::function<void(int)> hook;
  return hook;
}

int windowWidth = 800;
int windowHeight = 600;

// The window's close, SIGTERM and SIGHUP wait for the frame loop, which keeps unsaved work
// first. The signal that asked, 0 for none.
bool bCloseRequested = false;
volatile sig_atomic_t terminationSignal = 0;
// The quit question shows: a close now ends the program, the work kept.
bool bAskingToQuit = false;

std::string const quitQuestion = "The level has unsaved changes. Quit anyway?";

void requestTermination(int signalNumber) {
  terminationSignal = signalNumber;
  noteSignalForWatch(signalNumber);
}

// Before the first frame there is no work to keep: a signal ends the start at once, also
// while SDL's set-up waits (on a display that does not answer, or for a pointer another
// program holds), which no flag would interrupt.
void endStart(int signalNumber) { _exit(128 + signalNumber); }

// Ctrl+C in the terminal counts as closing the window (SDL's own handler, which SDL installs
// only where no handler was set before its start, makes it a quit event). Only a flag is set
// here, which the next poll of events answers: SDL's queue is neither safe to touch from a
// signal handler nor sure to have room.
volatile sig_atomic_t bInterrupted = 0;

void requestClose(int) {
  bInterrupted = 1;
  noteSignalForWatch(SIGINT);
}

// Ends the program at a termination request, unsaved work kept in a recovery file, with the
// status the signal would have given; true when a test's exit hook came back.
bool endOnTermination() {
  int const signalNumber = terminationSignal;
  if (!signalNumber) return false;
  terminationSignal = 0;
  keepUnsavedWork();
  endProgram(128 + signalNumber);
  return true;
}

// A window destroyed from outside ends the program as a termination request does, with
// status 1 as a lost display does; true when a test's exit hook came back.
bool endOnLostWindow() {
  if (isWindowThere()) return false;
  ignoreErrorsOfLostWindows();
  std::fprintf(stderr, "qor: the window is gone, qor ends\n");
  std::fflush(stderr);
  keepUnsavedWork();
  endProgram(1);
  return true;
}

// Xlib ends the program right after this: nothing of the display may be used here.
void keepWorkOfLostDisplay() {
  std::fprintf(stderr, "qor: the connection to the display is lost, qor ends\n");
  std::fflush(stderr);
  keepUnsavedWork();
}

// SDL's own quit, unless the window is gone: SDL's teardown of a full-screen window waits for
// the window to be unmapped, which never comes.
void quitSdl() {
  if (isWindowThere(true)) SDL_Quit();
}

// A window manager may ask for a size the display cannot give (a drag past the screen's edge):
// the screen keeps its present size. Only when no screen at all is left does the program end,
// the work kept and the reason on the console; true then, when a test's exit hook came back.
bool endOnFailedResize(int width, int height) {
  if (SDL_Surface* const resized = SDL_SetVideoMode(width, height, 0, videoFlags)) {
    screen = resized;
    fitWindow(width, height);
    return false;
  }
  std::string const why = SDL_GetError();
  recordError("Error: Could not get a surface after resize:", why);
  // SDL refuses a size it has no mode for before it lets go of the present screen.
  if (SDL_Surface* const present = SDL_GetVideoSurface()) {
    screen = present;
    return false;
  }
  screen = SDL_SetVideoMode(getWindowWidth(), getWindowHeight(), 0, videoFlags);
  if (screen) {
    fitWindow(getWindowWidth(), getWindowHeight());
    return false;
  }
  std::fprintf(stderr, "qor: no screen can be had after a resize to %dx%d (%s), qor ends\n", width,
               height, why.c_str());
  std::fflush(stderr);
  keepUnsavedWork();
  endProgram(1);
  return true;
}

// True when there is nothing to lose or the player answered yes.
bool mayQuit() {
  bAskingToQuit = true;
  bool const bQuit = mayDropUnsavedWork(quitQuestion);
  bAskingToQuit = false;
  return bQuit;
}

// The window's close or SIGINT, from any loop; true when the program ended and a test's exit
// hook came back.
bool answerClose() {
  // Nothing to lose: the program ends at once.
  if (!hasUnsavedWork()) {
    endProgram(0);
    return true;
  }
  // Closed again while asked whether to quit: the program ends, the work kept as a
  // termination request keeps it.
  if (bAskingToQuit) {
    keepUnsavedWork();
    endProgram(0);
    return true;
  }
  bCloseRequested = true;
  return false;
}

// Each loop keeps its own end of the last frame, so the first frame of each never waits.
uint32_t lastFrameEnd = 0;
uint32_t lastMiniLoopFrameEnd = 0;

// The FPS counter's second: frames counted since it began, at tick lastMeasurement.
bool bFirstFpsCall = true;
uint32_t lastMeasurement = 0;
int frameCount = 0;

void clearBuffers() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
}  // namespace

void endProgram(int status) {
  if (exitHook()) {
    exitHook()(status);
    giveBackEnding();
    return;
  }
  takeEnding();
  exit(status);
}

void setExitHook(std::function<void(int)> hook) {
  exitHook() = hook;
  setEndingHooked(static_cast<bool>(hook));
}

int getWindowWidth() { return windowWidth; }
int getWindowHeight() { return windowHeight; }

void fitWindow(int width, int height) {
  if (height == 0) height = 1;
  windowWidth = width;
  windowHeight = height;
  resizeWindow(width, height);
}

void printInfo(int line, char const* format, ...) {
  char buffer[infoLineLength + 1];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  printInfo(std::string(buffer), line);
}

void printInfo(std::string const& text, int line) {
  if (line < 0 || line >= static_cast<int>(info.size())) {
    recordError("Error: info line out of range:", line);
    return;
  }
  info[line] = text.substr(0, infoLineLength);
}

void printInfo(int line, std::stringstream& text) {
  if (line < 0) {
    recordError("Error: info line out of range:", line);
    return;
  }
  if (line >= static_cast<int>(info.size())) info.resize(line + 1);
  std::getline(text, info[line]);
}

void clearInfo(int min, int max) {
  if (min < 0) min = 0;
  for (int i = min; i <= max && i < static_cast<int>(info.size()); i++) info[i] = " ";
}

void clearInfo(int line) { clearInfo(line, static_cast<int>(info.size()) - 1); }

void clearInfo() { clearInfo(0); }

float getScreenWidth() { return 800; }
float getScreenHeight() { return 600; }

namespace {
std::string getWorkingFolder() {
  char here[4096];
  if (!getcwd(here, sizeof here)) return "the current folder";
  return here;
}

// The run folder staged beside the program by the build ("make run" starts qor there), or a
// description of it when there is none.
std::string getRunFolder() {
  char exe[4096];
  ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length > 0) {
    exe[length] = 0;
    std::string folder = exe;
    folder = folder.substr(0, folder.rfind('/') + 1) + "run";
    struct stat info;
    if (stat((folder + "/heirarchy.hcy").c_str(), &info) == 0) return folder;
  }
  return "the folder \"run\" that the build stages beside the program";
}
}  // namespace

void reportStartUpFailure(std::string const& reason, bool bRunFolderHint) {
  fprintf(stderr, "qor: %s\n", reason.c_str());
  if (bRunFolderHint)
    fprintf(stderr, "qor: run qor from %s (\"make run\" starts it there)\n",
            getRunFolder().c_str());
  fflush(stderr);
}

namespace {
// The pieces of the run folder that the working folder lacks.
std::vector<std::string> findMissingRunFiles() {
  std::vector<std::string> missing;
  for (char const* name : {"FreeMono.ttf", "heirarchy.hcy", "xml", "C:/C"}) {
    struct stat info;
    if (stat(name, &info) != 0) missing.push_back(name);
  }
  return missing;
}
}  // namespace

bool isInRunFolder() { return findMissingRunFiles().empty(); }

bool checkRunFolder() {
  std::vector<std::string> const missing = findMissingRunFiles();
  for (size_t i = 0; i < missing.size(); i++)
    reportStartUpFailure("cannot start: \"" + missing[i] + "\" is missing in " + getWorkingFolder(),
                         i + 1 == missing.size());
  return missing.empty();
}

namespace {
// qor draws with OpenGL, which SDL 1.2 gives only in an X window. With no X display SDL would
// fall back to a text-terminal driver without OpenGL; a driver the user chose stays theirs.
void chooseVideoDriver() { setenv("SDL_VIDEODRIVER", "x11", 0); }

std::string describeMissingDisplay() {
  char const* const display = getenv("DISPLAY");
  if (!display || !*display)
    return "cannot open a window: qor needs an X display with OpenGL, and DISPLAY is not set";
  return std::string("cannot open a window on the X display \"") + display +
         "\": " + SDL_GetError();
}
}  // namespace

namespace {
// How long a full-screen start waits for the pointer another program holds.
std::chrono::seconds const kPointerWait(5);

// SDL's full-screen set-up grabs the pointer, and waits without end while another program
// holds it (another qor playing full screen on this display, a screen locker): qor waits a
// few seconds (a signal meanwhile ends it), then says why and ends. True when it is free.
bool waitForFreePointer() {
  char driver[64] = "";
  if (!SDL_VideoDriverName(driver, sizeof driver) || std::string(driver) != "x11") return true;
  auto const start = std::chrono::steady_clock::now();
  for (;;) {
    std::string const held = findHeldInput();
    if (held.find("pointer") == std::string::npos) return true;
    if (std::chrono::steady_clock::now() - start >= kPointerWait) {
      char const* const display = getenv("DISPLAY");
      std::string const why = "cannot start full screen: another program holds " + held +
                              " of the X display \"" + (display ? display : "") +
                              "\" (another qor playing full screen, or a screen locker)";
      recordError("Error: " + why);
      reportStartUpFailure(why, false);
      endProgram(1);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}
}  // namespace

void catchSignalsOfStart() {
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) signal(signalNumber, endStart);
}

void catchTermination() {
  // A long frame or a blocked read never answers the signals: the watch ends the program then.
  startEndingWatch();
  signal(SIGTERM, requestTermination);
  // The terminal that started qor closed, or the ssh session dropped.
  signal(SIGHUP, requestTermination);
  signal(SIGINT, requestClose);
}

void startCoreServices() {
  // A file-size limit would end the program at the first log line past it; ignored, the
  // write fails instead and the line is lost.
  signal(SIGXFSZ, SIG_IGN);
  clearDebugFile();
  readHeirarchy();
  srand(static_cast<unsigned>(time(nullptr)));
}

void init() {
  catchSignalsOfStart();
  // Started from another folder, qor finds neither its data nor its log folder.
  if (!checkRunFolder()) {
    endProgram(1);
    return;
  }
  startCoreServices();
  chooseVideoDriver();
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      printf("Unable to init SDL: %s\n", SDL_GetError());
      fflush(stdout);
      reportStartUpFailure(describeMissingDisplay(), false);
      endProgram(1);
      return;
    }
    printf("Unable to init audio: %s\n", SDL_GetError());
    fflush(stdout);
    bSound = false;
  }
  // They run in reverse: shutdown first, then SDL's quit.
  atexit(quitSdl);
  atexit(shutdown);
  SDL_ShowCursor(SDL_DISABLE);
  setVideoMode();
  // Each key-down then carries the character it typed, as the keyboard layout and its
  // modifiers made it.
  SDL_EnableUNICODE(1);
  if (Mix_OpenAudio(audio_rate, audio_format, audio_channels, audio_buffers)) {
    recordError("Unable to open audio!\n");
    reportStartUpFailure(std::string("cannot open the audio device: ") + Mix_GetError() +
                             " (SDL_AUDIODRIVER=dummy plays without sound)",
                         false);
    endProgram(1);
    return;
  }
  Mix_AllocateChannels(numMixChannels);
  loadFont("FreeMono.ttf", 14);
  clearKeys();
  Mix_Volume(-1, 35);
  myGame.init();
  keepLoadedLibraries();
  // From here on there is work to keep: the frame loop ends the program.
  catchTermination();
}

void setVideoMode() {
  SDL_VideoInfo const* videoInfo = SDL_GetVideoInfo();
  if (!videoInfo) {
    recordError("Error: Video query failed:", SDL_GetError());
    reportStartUpFailure(std::string("cannot query the video device: ") + SDL_GetError(), false);
    endProgram(1);
    return;
  }
  videoFlags = SDL_OPENGL | SDL_HWSURFACE | SDL_ASYNCBLIT | SDL_HWPALETTE | SDL_RESIZABLE;
  if (bFullscreen) videoFlags |= SDL_FULLSCREEN;
  if (videoInfo->hw_available) videoFlags |= SDL_HWSURFACE;
  if (videoInfo->blit_hw) videoFlags |= SDL_HWACCEL;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  int width = static_cast<int>(getScreenWidth());
  int height = static_cast<int>(getScreenHeight());
  int bpp = videoInfo->vfmt ? videoInfo->vfmt->BitsPerPixel : 0;
  if ((videoFlags & SDL_FULLSCREEN) && !waitForFreePointer()) return;
  screen = SDL_SetVideoMode(width, height, bpp, videoFlags);
  if (!screen) {
    recordError("Unable to use hardware surface, trying software...");
    // Still OpenGL: every picture of qor is drawn with it, a screen without it shows nothing.
    screen = SDL_SetVideoMode(width, height, bpp, SDL_ANYFORMAT | SDL_OPENGL);
  }
  if (!screen) {
    recordError("Unable to set video");
    recordError(width, height);
    recordError(SDL_GetError());
    char driver[64] = "none";
    SDL_VideoDriverName(driver, sizeof driver);
    reportStartUpFailure(std::string("cannot set the 800 by 600 OpenGL video mode (video driver ") +
                             driver + "): " + SDL_GetError(),
                         false);
    endProgram(1);
    return;
  }
  initGL();
  fitWindow(width, height);
  setDisplayLostHandler(keepWorkOfLostDisplay);
  watchDisplay();
  watchDisplayConnection(getDisplayConnection());
  guardKeyRepeat();
}

void shutdown() {
  closeMusic();
  Mix_CloseAudio();
  bClosingProgram = true;
  myGame.shutdown();
}

void handleEvents() {
  SDL_Event event;
  InputSource& input = getInput();
  while (input.pollEvent(event)) {
    switch (event.type) {
      case SDL_KEYDOWN:
        handleKeyDown(event.key.keysym.sym, event.key.keysym.mod, event.key.keysym.unicode);
        break;
      case SDL_KEYUP:
        handleKeyUp(event.key.keysym.sym, event.key.keysym.mod);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        mouse.handleButtonEvent(event.button.button, event.type == SDL_MOUSEBUTTONDOWN,
                                event.button.x, event.button.y);
        break;
      case SDL_QUIT:
        if (answerClose()) return;
        break;
      case SDL_VIDEORESIZE:
        if (endOnFailedResize(event.resize.w, event.resize.h)) return;
        break;
      default:
        break;
    }
  }
  if (bInterrupted) {
    bInterrupted = 0;
    if (answerClose()) return;
  }
  noteFrameAnswers();
}

uint32_t getFrameLength() {
  if (fps <= 0) return 0;
  // The whole milliseconds that make at least 1/fps seconds: 34 at 30 frames a second.
  uint32_t ms = 0;
  while (static_cast<float>(ms) / 1000.0f < 1.0f / fps) ms++;
  return ms;
}

void lockFrameRate(uint32_t& frameEnd) {
  waitUntilElapsed(frameEnd, getFrameLength());
  frameEnd = getTicks();
}

bool miniLoop(GameState* state) {
  if (bDrawFps) drawFps();
  drawInfo();
  SDL_GL_SwapBuffers();
  updateKeyTablesFromCounts();
  handleEvents();
  if (endOnTermination() || endOnLostWindow()) return true;
  mouse.process();
  clearBuffers();
  if (state) state->draw();
  if (bLockFps) lockFrameRate(lastMiniLoopFrameEnd);
  return true;
}

namespace {
// The frame's keys and clicks, one at a time in the order they came, each taken by what is
// current at its moment: a click before 't' is the editor's, one after it play's. Escape and
// 'p' are the frame loop's (Escape while paused too: 'p' must not open a way out that skips
// the question); the rest are the game's while it is not paused. What the game's state left
// untaken stays its own when another state becomes current: a Space typed in the editor just
// before 't' does nothing in play. False when the program ended and a test's exit hook came
// back.
bool handleFrameInput() {
  FrameEventWalk walk;
  InputEvent event;
  while (walk.next(event)) {
    if (bEscapeQuits && event.isKeyDown(SDLK_ESCAPE)) {
      walk.takeLast();
      if (mayQuit()) {
        endProgram(0);
        return false;
      }
    } else if (event.isKeyDown('p')) {
      walk.takeLast();
      bPaused = !bPaused;
    } else if (!bPaused) {
      GameState* const before = gameState;
      if (myGame.handleEvent(event)) walk.takeLast();
      if (gameState != before) walk.takeReached();
    }
  }
  return true;
}
}  // namespace

void runFrame() {
  if (bGeneralProfile) profiler.start("start");
  updateKeyTables();
  handleEvents();
  if (endOnTermination() || endOnLostWindow()) return;
  // The window was closed while the editor held changes: asked as Escape asks (closed again
  // while asked, handleEvents ends the program, the work kept in the recovery file).
  if (bCloseRequested) {
    bCloseRequested = false;
    if (mayQuit()) {
      endProgram(0);
      return;
    }
  }
  mouse.process();
  if (bGeneralProfile) profiler.setPoint("-processing time");
  if (!handleFrameInput()) return;
  if (!bPaused) myGame.process();
  if (bGeneralProfile) profiler.setPoint("-clearing screen");
  clearBuffers();
  if (bGeneralProfile) profiler.setPoint("-drawing game");
  myGame.draw();
  if (bGeneralProfile) profiler.setPoint("-drawing other stuff");
  drawInfo();
  if (bDrawFps) drawFps();
  if (bGeneralProfile) profiler.setPoint("-swapping buffers");
  SDL_GL_SwapBuffers();
  if (bGeneralProfile) profiler.stop();
  // What an ending outside the frame keeps: the level as this frame left it.
  refreshKeptLevel();
  if (bLockFps) lockFrameRate(lastFrameEnd);
  bFirstCycle = false;
}

void drawInfo() {
  for (size_t i = 0; i < info.size(); i++)
    drawText(info[i], 10, 30 + 15 * static_cast<float>(i), 16, 0);
}

void drawFps() {
  if (bFirstFpsCall) {
    lastMeasurement = getTicks();
    bFirstFpsCall = false;
  }
  frameCount++;
  if (getTicks() > lastMeasurement + 1000) {
    currentFps = frameCount;
    lastMeasurement = getTicks();
    frameCount = 0;
  }
  std::string text = "FPS: ";
  addNumToString(text, currentFps);
  // Glyphs hang from the pen, down to about the font's height below it: the pen stands that
  // high above the bottom edge, so that the lowest rows stay on the screen.
  drawText(text, 10, static_cast<float>(getTextHeight(0)), 16, 0);
}

void restartFrameClocks() {
  lastFrameEnd = 0;
  lastMiniLoopFrameEnd = 0;
  bFirstFpsCall = true;
  lastMeasurement = 0;
  frameCount = 0;
  currentFps = 0;
}
