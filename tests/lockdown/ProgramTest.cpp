// The real program on an X display (the tests run under Xvfb): its screen shows the
// title, window events pause it, and it ends with status 0, or 128 + the signal's number
// when SIGTERM or SIGHUP ends it, unsaved edits kept first.
// clang-format off
// gtest first: Xlib defines None and Bool as macros, which gtest's own names would meet.
#include <gtest/gtest.h>
// clang-format on
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "lockdown/Game.h"
#include "lockdown/Keys.h"
#include "lockdown/Log.h"
#include "lockdown/Program.h"
#include "lockdown/platform/SdlBackend.h"
#include "support/PrivateDisplay.h"
#include "support/TerminalSignals.h"
// After Xlib and the test framework, as they must come before it.
#include "support/ServerKeyboard.h"

namespace lockdown {
namespace {

using namespace std::chrono_literals;

void PushKey(SDLKey key) {
  for (Uint8 type : {Uint8(SDL_KEYDOWN), Uint8(SDL_KEYUP)}) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  }
}

void PushKeyEvent(SDLKey key, bool bDown) {
  SDL_Event event{};
  event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

void PushActivation(bool bGain) {
  SDL_Event event{};
  event.type = SDL_ACTIVEEVENT;
  event.active.gain = bGain ? 1 : 0;
  event.active.state = SDL_APPINPUTFOCUS;
  SDL_PushEvent(&event);
}

template <class F>
bool WaitFor(F condition, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return condition();
}

// What the driver thread saw; the test's thread checks it once the program has ended.
struct DriverFindings {
  bool bLeftTitle = false;
  bool bPausedAfterGain = true;
  bool bPaused = false;
  bool bFrozen = false;
  bool bResumed = false;
};

TEST(Program, PausesWhileInactiveAndEscapeEndsWithStatusZero) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  DriverFindings seen;
  std::atomic<bool> bProgramEnded{false};
  const int framesBefore = game.framesRun;
  // RunProgram clears bQuit once its screen (and SDL's event queue) is open, and the game
  // thread sets it last: events are pushed only in between.
  bQuit = true;
  auto running = [] { return !bQuit; };
  std::thread driver([&] {
    // Enter leaves the title once the program takes events; it is pressed until play runs.
    seen.bLeftTitle = WaitFor(
        [&] {
          if (running()) PushKey(SDLK_RETURN);
          return game.framesRun > framesBefore + 5;
        },
        60000ms);
    // Events pushed before a frame began are taken by the time the frame after it is shown.
    auto framesAfter = [](int n) {
      const int from = game.framesRun;
      return WaitFor([&] { return game.framesRun >= from + n; }, 60000ms);
    };
    if (seen.bLeftTitle) {
      PushActivation(true);  // a gain while active changes nothing
      framesAfter(3);
      seen.bPausedAfterGain = game.bPaused;
      PushActivation(false);
      seen.bPaused = WaitFor([] { return game.bPaused.load(); }, 60000ms);
      // The frame under way when the pause came may end; no frame after it.
      const int paused = game.framesRun;
      std::this_thread::sleep_for(1500ms);
      const int frozen = game.framesRun;
      seen.bFrozen = frozen <= paused + 1;
      PushActivation(true);
      seen.bResumed = WaitFor([&] { return game.framesRun > frozen + 3; }, 60000ms);
    }
    // Whatever happened, the program is ended: by Escape while it surely runs (it cannot end
    // before taking it, so no event is pushed after its screen has closed), else, and when
    // Escape does not end it, closed as its window would be.
    if (seen.bResumed) {
      PushKey(SDLK_ESCAPE);
      if (WaitFor([&] { return bProgramEnded.load(); }, 60000ms)) return;
    }
    game.bCloseRequested = true;
  });
  int status = RunProgram(ProgramOptions{true});
  bProgramEnded = true;
  driver.join();
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(seen.bLeftTitle);
  EXPECT_FALSE(seen.bPausedAfterGain);
  EXPECT_TRUE(seen.bPaused);
  EXPECT_TRUE(seen.bFrozen);
  EXPECT_TRUE(seen.bResumed);
  EXPECT_TRUE(bQuit);
}

unsigned long Rgb(int r, int g, int b) {
  return (static_cast<unsigned long>(r) << 16) | (g << 8) | b;
}

// The root window read back, with the 800 by 600 screen found in it: its top-left is a pixel of
// the background colour whose screen, all of it inside the root window, has that colour in
// every corner. Every read is bounded; outside the image a pixel reads as none.
struct Screenshot {
  static constexpr unsigned long kNone = ~0ul;
  Screenshot(Display* display, Window root, int width, int height) : width(width), height(height) {
    image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
  }
  ~Screenshot() {
    if (image) XDestroyImage(image);
  }
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  unsigned long RootPixel(int x, int y) const {
    if (!image || x < 0 || y < 0 || x >= width || y >= height) return kNone;
    return XGetPixel(image, x, y) & 0xFFFFFF;
  }
  bool FindScreen(unsigned long background) {
    for (int y = 0; y + 599 < height; ++y)
      for (int x = 0; x + 799 < width; ++x)
        if (RootPixel(x, y) == background && RootPixel(x + 799, y) == background &&
            RootPixel(x, y + 599) == background && RootPixel(x + 799, y + 599) == background) {
          originX = x;
          originY = y;
          return true;
        }
    return false;
  }
  unsigned long Pixel(int x, int y) const {
    if (originX < 0 || x < 0 || y < 0 || x >= 800 || y >= 600) return kNone;
    return RootPixel(originX + x, originY + y);
  }

  XImage* image = nullptr;
  int width, height;
  int originX = -1, originY = -1;
};

// The program run as a child process; however the test ends, the child is ended and reaped.
struct ChildProgram {
  ChildProgram() {
    pid = fork();
    if (pid == 0) {
      signalsAsFromATerminal();
      execl(LOCKDOWN_EXE, LOCKDOWN_EXE, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ChildProgram() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  // Asks the program to close and waits for it; the status as waitpid gives it.
  bool Close(int& status) {
    kill(pid, SIGTERM);
    bool bReaped = waitpid(pid, &status, 0) == pid;
    if (bReaped) pid = -1;
    return bReaped;
  }
  pid_t pid;
};

TEST(Program, FullScreenShowsTheTitleAndEndsCleanlyWhenClosed) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  ASSERT_NE(display, nullptr);
  Window root = DefaultRootWindow(display.get());
  XWindowAttributes attributes;
  XGetWindowAttributes(display.get(), root, &attributes);
  const unsigned long background = Rgb(12, 16, 40);  // palette entry 10
  // Another window in the top-right corner shows the same colour: it is no screen of 800 by 600.
  XSetWindowAttributes decoyLook{};
  decoyLook.override_redirect = True;
  decoyLook.background_pixel = background;
  Window decoy =
      XCreateWindow(display.get(), root, attributes.width - 24, 4, 20, 20, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &decoyLook);
  XMapRaised(display.get(), decoy);
  XSync(display.get(), False);
  ChildProgram child;
  ASSERT_GT(child.pid, 0);
  bool bShown = WaitFor(
      [&] {
        XRaiseWindow(display.get(), decoy);
        XSync(display.get(), False);
        Screenshot probe(display.get(), root, attributes.width, attributes.height);
        return probe.FindScreen(background);
      },
      60000ms);
  ASSERT_TRUE(bShown) << "no 800 by 600 screen of the title's background on the display";
  std::this_thread::sleep_for(300ms);
  Screenshot shot(display.get(), root, attributes.width, attributes.height);
  ASSERT_TRUE(shot.FindScreen(background));
  EXPECT_EQ(shot.Pixel(700, 100), background);
  EXPECT_EQ(shot.Pixel(799, 599), background);
  EXPECT_EQ(shot.Pixel(300, 200), Rgb(80, 160, 255));  // the title's top rule
  int yellow = 0, white = 0;
  for (int y = 200; y < 300; ++y)
    for (int x = 100; x < 720; ++x) yellow += shot.Pixel(x, y) == Rgb(255, 230, 80);
  for (int y = 580; y < 595; ++y)
    for (int x = 10; x < 400; ++x) white += shot.Pixel(x, y) == Rgb(255, 255, 255);
  EXPECT_GT(yellow, 1000);
  EXPECT_GT(white, 50);

  // SIGTERM ends the game through its frame loop, with 128 + the signal's number.
  int status = 0;
  ASSERT_TRUE(child.Close(status));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

// What the player does once the level is edited: stays in the editor, plays it (F11), or plays
// it into a frame that lasts for minutes.
// kNoEditsALongFrame: no edits at all, and a long frame in play.
enum class AfterEdits { kStay, kPlay, kPlayALongFrame, kNoEditsALongFrame };

// The world step of a long frame: it lasts two minutes once armed, as a pile, or a read that
// holds the game thread, might.
std::atomic<bool> bLongFrameArmed{false}, bInLongFrame{false};
void StepForMinutes() {
  if (!bLongFrameArmed) return;
  bInLongFrame = true;
  std::this_thread::sleep_for(120s);
}

// In a child process: the program started in the working folder, its title left, the editor
// opened and the level made wider (Shift+Right), as a player's keys would, then what `after`
// says; then a byte on the pipe says the edits are made. Returns the program's status.
int RunAndEdit(int editedPipe, bool bWindowed = true, AfterEdits after = AfterEdits::kStay) {
  game.onWorldStep = StepForMinutes;
  // The driver is let run on its own: a lost display ends the process from within the
  // program, where no thread of the test's could be joined.
  struct Shared {
    std::atomic<bool> bEnded{false}, bDone{false};
  };
  auto shared = std::make_shared<Shared>();
  bQuit = true;
  std::thread([shared, editedPipe, after] {
    const int framesBefore = game.framesRun;
    bool bPlaying = WaitFor(
        [&] {
          if (!bQuit) PushKey(SDLK_RETURN);
          return shared->bEnded || game.framesRun > framesBefore + 5;
        },
        60000ms);
    auto frames = [&](int n) {
      const int from = game.framesRun;
      return WaitFor([&] { return shared->bEnded || game.framesRun >= from + n; }, 60000ms) &&
             !shared->bEnded;
    };
    if (bPlaying && !shared->bEnded && after == AfterEdits::kNoEditsALongFrame) {
      bLongFrameArmed = true;
      if (WaitFor([] { return bInLongFrame.load(); }, 60000ms)) (void)!write(editedPipe, "e", 1);
    } else if (bPlaying && !shared->bEnded) {
      PushKey(SDLK_F11);
      frames(5);
      PushKeyEvent(SDLK_LSHIFT, true);
      PushKeyEvent(SDLK_RIGHT, true);
      frames(6);
      PushKeyEvent(SDLK_RIGHT, false);
      PushKeyEvent(SDLK_LSHIFT, false);
      bool bDone = frames(3);
      if (bDone && after != AfterEdits::kStay) {
        bLongFrameArmed = after == AfterEdits::kPlayALongFrame;
        PushKey(SDLK_F11);
        bDone = bLongFrameArmed ? WaitFor([] { return bInLongFrame.load(); }, 60000ms) : frames(5);
      }
      if (bDone) (void)!write(editedPipe, "e", 1);
    }
    shared->bDone = true;
  }).detach();
  int status = RunProgram(ProgramOptions{bWindowed});
  shared->bEnded = true;
  WaitFor([&] { return shared->bDone.load(); }, 60000ms);
  return status;
}

// A run folder of its own with the game's data files (or an empty folder); removed with all it
// holds.
struct RunFolder {
  explicit RunFolder(bool bWithData = true) {
    char pattern[] = "/tmp/lockdown-run-XXXXXX";
    if (mkdtemp(pattern)) path = pattern;
    if (bWithData)
      for (const char* name : {"g.dat", "PALDATA2.PAL", "1.fly"})
        std::filesystem::copy_file(std::string(LOCKDOWN_RUN_DIR) + "/" + name, path + "/" + name);
  }
  ~RunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string File(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

// The file's contents; empty for a folder or a name that leads to nothing.
std::string ReadAll(const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) return "";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The width a recovery file keeps: 1.fly is 1600 wide, and the edits make it wider.
int KeptWidth(const std::string& path) {
  std::ifstream kept(path);
  int width = 0;
  kept >> width;
  return width;
}

// How an edited session ended.
struct EndedSession {
  bool bEdited = false;
  bool bEnded = false;  // by the signal, within the time allowed
  int status = 0;
  std::string errors;  // its standard error
};

// Waits a while for the child to end; its status as waitpid gives it.
bool WaitForEnd(pid_t child, int& status, std::chrono::milliseconds limit) {
  return WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, limit);
}

// Ends and reaps a child that has not ended on its own.
void KillChild(pid_t child) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// Runs `body` in a child process in the folder, logging to the folder's log; what it returns is
// the child's exit status.
pid_t ForkInFolder(const RunFolder& folder, const std::function<int()>& body) {
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    signalsAsFromATerminal();
    if (chdir(folder.path.c_str()) != 0) _exit(120);
    // The log of the folder, and not one this process had open before the fork.
    static std::string log = folder.File("error.txt");
    logFileName = log.c_str();
    _exit(body());
  }
  return child;
}

// A child that runs the program in the folder (on the display given, when one is) and makes
// edits, as RunAndEdit does; `Edited` waits until they are made.
struct EditingChild {
  // `errors`, when given, takes its standard error; `prepare`, when given, runs first in the
  // child and may make the folder something else.
  EditingChild(const std::string& folder, const char* display, bool bWindowed,
               bool bHangUpsIgnored = false, int errors = -1,
               void (*prepare)(const std::string& folder) = nullptr,
               AfterEdits after = AfterEdits::kStay) {
    int edited[2];
    if (pipe(edited) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(edited[0]);
      if (errors >= 0) dup2(errors, 2);
      if (prepare) prepare(folder);
      if (chdir(folder.c_str()) != 0) _exit(120);
      // The log of the folder, and not one this process had open before the fork.
      static std::string log = folder + "/error.txt";
      logFileName = log.c_str();
      if (display) setenv("DISPLAY", display, 1);
      signalsAsFromATerminal();
      if (bHangUpsIgnored) signal(SIGHUP, SIG_IGN);
      int status = RunAndEdit(edited[1], bWindowed, after);
      // Told for a folder only the child sees (a disk of its own): the name is held after the end.
      if (access("1recovered.fly", F_OK) == 0) std::fprintf(stderr, "1recovered.fly left\n");
      _exit(status);
    }
    close(edited[1]);
    editedPipe = edited[0];
  }
  ~EditingChild() {
    if (editedPipe >= 0) close(editedPipe);
    if (pid > 0 && !bReaped) KillChild(pid);
  }
  bool Edited() {
    pollfd wait{editedPipe, POLLIN, 0};
    char byte = 0;
    return pid > 0 && poll(&wait, 1, 180000) == 1 && read(editedPipe, &byte, 1) == 1;
  }
  // Waits for the end; false (the child killed) when it does not come.
  bool Ended(int& status, std::chrono::milliseconds limit = 60000ms) {
    bReaped = true;
    if (WaitForEnd(pid, status, limit)) return true;
    KillChild(pid);
    return false;
  }
  pid_t pid = -1;
  int editedPipe = -1;
  bool bReaped = false;
};

// The program run in a child process in `folder` (after `prepare`, see EditingChild), the level
// edited, then the signal sent.
EndedSession EditAndSignal(const std::string& folder, int sig, bool bHangUpsIgnored = false,
                           void (*prepare)(const std::string& folder) = nullptr) {
  EndedSession session;
  char errorsPattern[] = "/tmp/lockdown-stderr-XXXXXX";
  int errors = mkstemp(errorsPattern);
  if (errors < 0) return session;
  {
    EditingChild child(folder, nullptr, true, bHangUpsIgnored, errors, prepare);
    close(errors);
    if (child.pid > 0) {
      session.bEdited = child.Edited();
      if (bHangUpsIgnored) {
        kill(child.pid, SIGHUP);
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(waitpid(child.pid, nullptr, WNOHANG), 0) << "ended by the hang-up";
      }
      kill(child.pid, sig);
      int status = 0;
      session.bEnded = child.Ended(status);
      session.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
  }
  session.errors = ReadAll(errorsPattern);
  unlink(errorsPattern);
  return session;
}

TEST(Program, TerminatedOrItsTerminalClosedItKeepsTheEditsAndEndsWith128PlusTheSignal) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  struct Case {
    int signal;
    bool bHangUpsIgnored;  // started as nohup starts it: SIGHUP is let pass, SIGTERM ends it
  } cases[] = {{SIGTERM, false}, {SIGHUP, false}, {SIGTERM, true}};
  for (const Case& c : cases) {
    const int sig = c.signal;
    SCOPED_TRACE(sig);
    SCOPED_TRACE(c.bHangUpsIgnored);
    RunFolder folder;
    EndedSession session = EditAndSignal(folder.path, sig, c.bHangUpsIgnored);
    EXPECT_TRUE(session.bEdited);
    EXPECT_TRUE(session.bEnded);
    EXPECT_EQ(session.status, 128 + sig) << session.errors;
    // The edits, beside the level: 1.fly (1600 wide) made wider.
    EXPECT_GT(KeptWidth(folder.File("1recovered.fly")), 1600);
  }
}

TEST(Program, ARecoveryFileTakesTheFirstFreeNameAndNeverGoesThroughALink) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  enum Held { kEarlierSession, kLinkToAFile, kLinkToNowhere, kFolder, kTwoFiles };
  struct Case {
    const char* name;
    Held held;  // what holds the first name(s) of the series when the session is terminated
    const char* kept;
  } cases[] = {
      {"the recovery file of an earlier session", kEarlierSession, "1recovered-2.fly"},
      {"a link to a file elsewhere", kLinkToAFile, "1recovered-2.fly"},
      {"a link to nowhere, outside the run folder", kLinkToNowhere, "1recovered-2.fly"},
      {"a folder", kFolder, "1recovered-2.fly"},
      {"two older recovery files", kTwoFiles, "1recovered-3.fly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFolder folder, elsewhere(false);
    const std::string first = folder.File("1recovered.fly");
    const std::string outside = elsewhere.File("level.fly");
    switch (c.held) {
      case kEarlierSession: {
        EndedSession earlier = EditAndSignal(folder.path, SIGTERM);
        ASSERT_EQ(earlier.status, 128 + SIGTERM) << earlier.errors;
        ASSERT_GT(KeptWidth(first), 1600);
        break;
      }
      case kLinkToAFile:
        std::ofstream(outside) << "elsewhere";
        std::filesystem::create_symlink(outside, first);
        break;
      case kLinkToNowhere:
        std::filesystem::create_symlink(outside, first);
        break;
      case kFolder:
        std::filesystem::create_directory(first);
        break;
      case kTwoFiles:
        std::ofstream(first) << "800 600\n4 100 100\n-1\n\n2.fly";
        std::ofstream(folder.File("1recovered-2.fly")) << "800 600\n4 200 200\n-1\n\n2.fly";
        break;
    }
    const std::string before = ReadAll(first),
                      secondBefore = ReadAll(folder.File("1recovered-2.fly"));
    // An earlier session's file holds the same edits: that it is the same file, untouched, is
    // told by its inode and time.
    struct stat held {};
    lstat(first.c_str(), &held);
    EndedSession session = EditAndSignal(folder.path, SIGTERM);
    EXPECT_TRUE(session.bEdited);
    EXPECT_TRUE(session.bEnded);
    EXPECT_EQ(session.status, 128 + SIGTERM) << session.errors;
    EXPECT_GT(KeptWidth(folder.File(c.kept)), 1600);
    // What held the name is as it was.
    EXPECT_EQ(std::filesystem::is_symlink(first),
              c.held == kLinkToAFile || c.held == kLinkToNowhere);
    if (c.held == kFolder) {
      EXPECT_TRUE(std::filesystem::is_empty(first));
    } else if (c.held != kLinkToNowhere) {
      EXPECT_EQ(ReadAll(first), before);
    }
    struct stat after {};
    lstat(first.c_str(), &after);
    EXPECT_EQ(after.st_ino, held.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, held.st_mtim.tv_nsec);
    if (c.held == kTwoFiles) {
      EXPECT_EQ(ReadAll(folder.File("1recovered-2.fly")), secondBefore);
    }
    if (c.held == kLinkToAFile) {
      EXPECT_EQ(ReadAll(outside), "elsewhere");
    }
    // Nothing made outside the run folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path),
                            std::filesystem::directory_iterator{}),
              c.held == kLinkToAFile ? 1 : 0);
  }
}

void WriteTextFile(const std::string& path, const std::string& text) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd >= 0) {
    (void)!write(fd, text.data(), text.size());
    close(fd);
  }
}

// Mounts of this process's own from here on (as root, or in a user namespace of its own);
// false when the system allows neither.
bool OwnMounts() {
  if (unshare(CLONE_NEWNS) != 0) {
    std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteTextFile("/proc/self/setgroups", "deny");
    WriteTextFile("/proc/self/uid_map", "0 " + uid + " 1");
    WriteTextFile("/proc/self/gid_map", "0 " + gid + " 1");
  }
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// The run folder seen read-only by this process, as a folder the player may not write.
void MakeReadOnly(const std::string& folder) {
  if (!OwnMounts() || mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
    _exit(121);
}

// The run folder on a disk of its own, full once the game's files are on it.
void MakeFull(const std::string& folder) {
  if (!OwnMounts() || mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0) _exit(122);
  for (const char* name : {"g.dat", "PALDATA2.PAL", "1.fly"})
    std::filesystem::copy_file(std::string(LOCKDOWN_RUN_DIR) + "/" + name, folder + "/" + name);
  int fill = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
  static char block[4096];
  while (fill >= 0 && write(fill, block, sizeof block) > 0) {
  }
  close(fill);
}

// Whether this system lets a process mount a disk of its own.
bool MountsAllowed() {
  RunFolder probe(false);
  pid_t child = fork();
  if (child == 0)
    _exit(OwnMounts() && mount("tmpfs", probe.path.c_str(), "tmpfs", 0, "size=1m") == 0 ? 0 : 1);
  int status = 1;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Program, WhenTheEditsCannotBeKeptStandardErrorSaysWhy) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  if (!MountsAllowed()) GTEST_SKIP() << "no mounts of a process's own here";
  struct Case {
    const char* name;
    void (*prepare)(const std::string& folder);
    const char* said;
  } cases[] = {
      {"a read-only folder", MakeReadOnly,
       "lockdown: unsaved work not kept in 1recovered.fly: cannot create 1recovered.fly: "
       "Read-only file system\n"},
      {"a full disk", MakeFull,
       "lockdown: unsaved work not kept in 1recovered.fly: cannot write 1recovered.fly: No "
       "space left on device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFolder folder;
    EndedSession session = EditAndSignal(folder.path, SIGTERM, false, c.prepare);
    EXPECT_TRUE(session.bEdited);
    EXPECT_TRUE(session.bEnded);
    EXPECT_EQ(session.status, 128 + SIGTERM);
    EXPECT_NE(session.errors.find(c.said), std::string::npos) << session.errors;
    // No empty file left to be taken for the edits.
    EXPECT_EQ(session.errors.find("1recovered.fly left"), std::string::npos) << session.errors;
    EXPECT_FALSE(std::filesystem::exists(folder.File("1recovered.fly")));
  }
}

TEST(Program, ALogThatNobodyReadsHoldsNothingUp) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  RunFolder folder;
  ASSERT_EQ(mkfifo(folder.File("error.txt").c_str(), 0600), 0);
  EndedSession session = EditAndSignal(folder.path, SIGTERM);
  EXPECT_TRUE(session.bEdited);
  EXPECT_TRUE(session.bEnded) << "held up by the log";
  EXPECT_EQ(session.status, 128 + SIGTERM);
  EXPECT_GT(KeptWidth(folder.File("1recovered.fly")), 1600);
  // Said once, however many lines were lost.
  const std::string said = "lockdown: the log " + folder.File("error.txt") +
                           " cannot take a line without waiting: lines are lost\n";
  std::string::size_type at = session.errors.find(said);
  EXPECT_NE(at, std::string::npos) << session.errors;
  if (at != std::string::npos) {
    EXPECT_EQ(session.errors.find(said, at + 1), std::string::npos) << session.errors;
  }
}

// A figure of this process's own from /proc/self/<file>, the number after `key`; -1 when none.
long long OwnFigure(const char* file, const std::string& key) {
  std::ifstream in(std::string("/proc/self/") + file);
  long long value = -1;
  for (std::string word; in >> word;)
    if (word == key && in >> value) break;
  return value;
}

TEST(Program, AHugeSheetWithABadHeaderIsRefusedBeforeItIsRead) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  RunFolder folder;
  // A gigabyte that takes no room on the disk: "BM", then nothing (an info header of size 0).
  const off_t kSize = off_t{1} << 30;
  {
    std::ofstream sheet(folder.File("g.dat"), std::ios::binary | std::ios::trunc);
    sheet << "BM";
  }
  ASSERT_EQ(truncate(folder.File("g.dat").c_str(), kSize), 0);
  // The program runs in a child, which tells while it runs, when asked, what it has read,
  // counted by the system, and how far its largest memory has grown past what it had at its
  // start (in kilobytes): figures a finished process no longer has.
  int ask[2], figures[2];
  ASSERT_EQ(pipe(ask), 0);
  ASSERT_EQ(pipe(figures), 0);
  pid_t child = ForkInFolder(folder, [&] {
    close(ask[1]);
    close(figures[0]);
    const long long peakBefore = OwnFigure("status", "VmHWM:");
    std::thread([=] {
      char asked = 0;
      if (read(ask[0], &asked, 1) != 1) return;
      const std::string told = std::to_string(OwnFigure("io", "rchar:")) + " " +
                               std::to_string(OwnFigure("status", "VmHWM:") - peakBefore) + "\n";
      (void)!write(figures[1], told.data(), told.size());
    }).detach();
    return RunProgram(ProgramOptions{});
  });
  close(ask[0]);
  close(figures[1]);
  ASSERT_GT(child, 0);
  // Past the size any data file may have, it is refused before even its headers are read.
  const std::string refused =
      "Error: bitmap g.dat cannot be read: too large for a data file: " + std::to_string(kSize) +
      " bytes, at most 67108864";
  bool bRefused =
      WaitFor([&] { return ReadAll(folder.File("error.txt")).find(refused) != std::string::npos; },
              60000ms);
  long long bytesRead = -1, peakKilobytes = -1;
  {
    (void)!write(ask[1], "?", 1);
    std::string told;
    pollfd wait{figures[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 60000) == 1 && read(figures[0], &c, 1) == 1 && c != '\n') told += c;
    if (std::sscanf(told.c_str(), "%lld %lld", &bytesRead, &peakKilobytes) != 2)
      bytesRead = peakKilobytes = -1;
    close(ask[1]);
    close(figures[0]);
  }
  kill(child, SIGTERM);
  int status = 0;
  bool bEnded = WaitForEnd(child, status, 60000ms);
  if (!bEnded) KillChild(child);
  EXPECT_TRUE(bRefused) << ReadAll(folder.File("error.txt"));
  EXPECT_TRUE(bEnded) << "SIGTERM did not end it";
  EXPECT_GE(bytesRead, 0);
  EXPECT_LT(bytesRead, kSize / 16);
  EXPECT_GE(peakKilobytes, 0);
  EXPECT_LT(peakKilobytes, kSize / 1024 / 2);
  EXPECT_TRUE(WIFEXITED(status));
}

// The window whose name is the game's caption, searched from the root down.
Window FindByName(Display* display, Window window, const char* name) {
  char* own = nullptr;
  if (XFetchName(display, window, &own) && own) {
    bool bMatch = std::strcmp(own, name) == 0;
    XFree(own);
    if (bMatch) return window;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = FindByName(display, children[i], name);
    if (children) XFree(children);
  }
  return found;
}

// Whether another program holds the pointer: a grab of our own is refused then.
bool PointerHeldElsewhere(Display* display) {
  int result = XGrabPointer(display, DefaultRootWindow(display), False, 0, GrabModeAsync,
                            GrabModeAsync, None, None, CurrentTime);
  if (result == GrabSuccess) XUngrabPointer(display, CurrentTime);
  XSync(display, False);
  return result == AlreadyGrabbed;
}

TEST(Program, AWindowHoldsThePointerWhileItHasTheFocus) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  pid_t child = fork();
  if (child == 0) {
    signalsAsFromATerminal();
    execl(LOCKDOWN_EXE, LOCKDOWN_EXE, "--windowed", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(child, 0);
  Window gameWindow = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        return (gameWindow = FindByName(display, DefaultRootWindow(display), "Main Window")) != 0;
      },
      60000ms));
  EXPECT_TRUE(WaitFor([&] { return PointerHeldElsewhere(display); }, 30000ms));

  // Another window takes the focus: the pointer is let go.
  Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 50, 50, 0, 0, 0);
  XMapWindow(display, other);
  XSync(display, False);
  XSetInputFocus(display, other, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
  EXPECT_TRUE(WaitFor([&] { return !PointerHeldElsewhere(display); }, 30000ms));

  // The game's window has it again: held again.
  if (gameWindow) {
    XSetInputFocus(display, gameWindow, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    EXPECT_TRUE(WaitFor([&] { return PointerHeldElsewhere(display); }, 30000ms));
  }
  XDestroyWindow(display, other);
  XCloseDisplay(display);
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
}

// Whether the process catches the signal (read while it lives, from its status).
bool Catches(pid_t pid, int sig) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string word; in >> word;)
    if (word == "SigCgt:" && in >> word) return (std::stoull(word, nullptr, 16) >> (sig - 1)) & 1;
  return false;
}

// The program itself started on the display given (none: DISPLAY unset), with SDL's choice
// of driver left to the program; standard output and error land in files of the folder.
pid_t StartProgram(const char* display, const std::string& folder, bool bWindowed = false) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    signalsAsFromATerminal();
    if (display)
      setenv("DISPLAY", display, 1);
    else
      unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    if (chdir(folder.c_str()) != 0) _exit(120);
    int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (bWindowed)
      execl(LOCKDOWN_EXE, LOCKDOWN_EXE, "--windowed", static_cast<char*>(nullptr));
    else
      execl(LOCKDOWN_EXE, LOCKDOWN_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits for the program started in `folder` to end; true when it ended within `limit` with
// status 1, and then `said` holds its standard error. Its standard output stays empty.
bool EndsWithStatusOne(pid_t child, const RunFolder& folder, std::chrono::milliseconds limit,
                       std::string& said) {
  int status = 0;
  bool bEnded = WaitForEnd(child, status, limit);
  if (!bEnded) KillChild(child);
  if (!bEnded || !WIFEXITED(status) || WEXITSTATUS(status) != 1) return false;
  said = ReadFile(folder.path + "/stderr.txt");
  EXPECT_EQ(ReadFile(folder.path + "/stdout.txt"), "");
  return true;
}

// A start slower than the wait for the screen, as on a loaded machine: the keyboard and pointer
// it took itself are no other program's: it plays, full screen or in a window, until SIGTERM.
TEST(Program, AStartSlowerThanTheWaitForTheScreenPlays) {
  for (bool bWindowed : {true, false}) {
    SCOPED_TRACE(bWindowed);
    PrivateDisplay server;
    ASSERT_FALSE(server.name.empty()) << "no Xvfb";
    RunFolder folder;
    pid_t child = ForkInFolder(folder, [&] {
      int errors = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(errors, STDERR_FILENO);
      setenv("DISPLAY", server.name.c_str(), 1);
      platform::SdlBackend::slowStart = [] {
        std::this_thread::sleep_for(platform::SdlBackend::kScreenWait + 2s);
      };
      // Enter leaves the title once the screen is open (RunProgram clears bQuit then).
      static std::atomic<bool> bPlayed{false};
      bQuit = true;
      std::thread([] {
        const int framesBefore = game.framesRun;
        bPlayed = WaitFor(
            [&] {
              if (!bQuit) PushKey(SDLK_RETURN);
              return game.framesRun > framesBefore + 5;
            },
            120000ms);
        kill(getpid(), SIGTERM);
      }).detach();
      int status = RunProgram(ProgramOptions{bWindowed});
      return bPlayed ? status : 99;
    });
    ASSERT_GT(child, 0);
    int status = 0;
    bool bEnded = WaitForEnd(child, status, 180000ms);
    if (!bEnded) KillChild(child);
    ASSERT_TRUE(bEnded) << "hung";
    const std::string said = ReadFile(folder.File("stderr.txt"));
    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << "99: no frames played; " << said;
    EXPECT_EQ(said.find("cannot take the screen"), std::string::npos) << said;
  }
}

TEST(Program, AStartThatCannotGetItsScreenEndsOnASignalOrSaysWhyAndEndsWithStatusOne) {
  PrivateDisplay server;
  ASSERT_FALSE(server.name.empty()) << "no Xvfb";
  // Another program holds the keyboard and the pointer, as a game running full screen does.
  std::unique_ptr<Display, int (*)(Display*)> holder(XOpenDisplay(server.name.c_str()),
                                                     XCloseDisplay);
  ASSERT_NE(holder, nullptr);
  Window root = DefaultRootWindow(holder.get());
  ASSERT_EQ(XGrabPointer(holder.get(), root, False, 0, GrabModeAsync, GrabModeAsync, None, None,
                         CurrentTime),
            GrabSuccess);
  ASSERT_EQ(XGrabKeyboard(holder.get(), root, False, GrabModeAsync, GrabModeAsync, CurrentTime),
            GrabSuccess);
  XSync(holder.get(), False);
  struct Case {
    int signal;  // 0: none is sent
    bool bWindowed;
  } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGHUP, true}, {0, false}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal);
    SCOPED_TRACE(c.bWindowed);
    RunFolder folder;
    pid_t child = StartProgram(server.name.c_str(), folder.path, c.bWindowed);
    ASSERT_GT(child, 0);
    int status = 0;
    if (c.signal) {
      // Still starting, waiting for what the other program holds, once it catches the signal:
      // the signal ends it at once.
      EXPECT_TRUE(WaitFor([&] { return Catches(child, c.signal); }, 60000ms));
      EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "ended before the signal";
      kill(child, c.signal);
      bool bEnded = WaitForEnd(child, status, 10000ms);
      if (!bEnded) KillChild(child);
      ASSERT_TRUE(bEnded) << "the signal did not end it";
      ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
      EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
      continue;
    }
    // Left alone, it gives up within a few seconds and says why.
    bool bEnded = WaitForEnd(child, status, 60000ms);
    if (!bEnded) KillChild(child);
    ASSERT_TRUE(bEnded) << "still waiting for the screen";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(ReadFile(folder.path + "/stderr.txt")
                  .find("another program holds the keyboard and pointer"),
              std::string::npos)
        << ReadFile(folder.path + "/stderr.txt");
  }
}

TEST(Program, WithoutAnXDisplayItEndsWithStatusOneAndOneLineSayingWhatIsMissing) {
  // A display whose server is gone: the number of one that ran.
  std::string gone;
  {
    PrivateDisplay server;
    ASSERT_FALSE(server.name.empty()) << "no Xvfb";
    gone = server.name;
  }
  struct Case {
    const char* display;
    std::string said;
  } cases[] = {{nullptr, "DISPLAY is not set"}, {gone.c_str(), "\"" + gone + "\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display ? c.display : "unset");
    RunFolder folder;
    pid_t child = StartProgram(c.display, folder.path);
    ASSERT_GT(child, 0);
    std::string said;
    ASSERT_TRUE(EndsWithStatusOne(child, folder, 10000ms, said))
        << "it plays without a display, or ends otherwise";
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

// The game's top-level window on the display, 0 when there is none.
Window GameWindow(Display* display) {
  Window found = 0;
  WaitFor([&] { return (found = FindByName(display, DefaultRootWindow(display), "Main Window")); },
          30000ms);
  return found;
}

TEST(Program, ALostDisplayOrADestroyedWindowKeepsTheEditsAndEndsWithStatusOne) {
  enum Loss { kServerGone, kClientKilled, kWindowDestroyed };
  struct Case {
    Loss loss;
    bool bWindowed;
  } cases[] = {{kServerGone, true},
               {kServerGone, false},
               {kClientKilled, true},  // as `xdotool windowkill` does
               {kWindowDestroyed, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loss);
    SCOPED_TRACE(c.bWindowed);
    PrivateDisplay server;
    ASSERT_FALSE(server.name.empty()) << "no Xvfb";
    RunFolder folder;
    EditingChild child(folder.path, server.name.c_str(), c.bWindowed);
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(child.Edited());
    if (c.loss == kServerGone) {
      server.kill();
    } else {
      Display* display = XOpenDisplay(server.name.c_str());
      ASSERT_NE(display, nullptr);
      Window window = GameWindow(display);
      EXPECT_NE(window, 0u);
      if (c.loss == kClientKilled)
        XKillClient(display, window);
      else
        XDestroyWindow(display, window);
      XSync(display, False);
      XCloseDisplay(display);
    }
    int status = 0;
    EXPECT_TRUE(child.Ended(status));
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_GT(KeptWidth(folder.File("1recovered.fly")), 1600);
  }
}

// Whether the process has taken the signal: none of it is pending any more.
bool SignalTaken(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const unsigned long long bit = 1ull << (sig - 1);
  while (std::getline(status, line))
    if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
      if (std::stoull(line.substr(7), nullptr, 16) & bit) return false;
  return true;
}

TEST(Program, ALongFrameOrAHeldDisplayEndsWithinSecondsAndKeepsTheEditsPlayed) {
  // The edits are played (F11): the game thread is in a frame that lasts for minutes, or, with
  // the display's server stopped, waits for it without end. The end comes all the same.
  enum End { kSignal, kServerGone, kWindowDestroyed, kSignalThenServerGone };
  struct Case {
    const char* name;
    bool bDisplayHeld;  // the server stopped, the frames short
    End end;
    int signal;
    int status;
  } cases[] = {
      {"SIGTERM in a long frame", false, kSignal, SIGTERM, 128 + SIGTERM},
      {"SIGHUP in a long frame", false, kSignal, SIGHUP, 128 + SIGHUP},
      {"Ctrl+C in a long frame", false, kSignal, SIGINT, 0},
      {"the display lost in a long frame", false, kServerGone, 0, 1},
      {"the window destroyed in a long frame", false, kWindowDestroyed, 0, 1},
      {"SIGTERM with the display held", true, kSignal, SIGTERM, 128 + SIGTERM},
      // The first ending's status stands.
      {"SIGTERM, then the display lost, in a long frame", false, kSignalThenServerGone, SIGTERM,
       128 + SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrivateDisplay server;
    ASSERT_FALSE(server.name.empty()) << "no Xvfb";
    RunFolder folder;
    EditingChild child(folder.path, server.name.c_str(), true, false, -1, nullptr,
                       c.bDisplayHeld ? AfterEdits::kPlay : AfterEdits::kPlayALongFrame);
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(child.Edited());
    Window window = 0;
    std::unique_ptr<Display, int (*)(Display*)> display(nullptr, XCloseDisplay);
    if (c.end == kWindowDestroyed) {
      display.reset(XOpenDisplay(server.name.c_str()));
      ASSERT_NE(display, nullptr);
      window = GameWindow(display.get());
      ASSERT_NE(window, 0u);
    }
    if (c.bDisplayHeld) {
      server.send(SIGSTOP);
      // Its requests find the server still: the game thread waits for its frame to be shown.
      std::this_thread::sleep_for(1500ms);
    }
    if (c.end == kSignal) {
      kill(child.pid, c.signal);
    } else if (c.end == kSignalThenServerGone) {
      kill(child.pid, c.signal);
      ASSERT_TRUE(WaitFor([&] { return SignalTaken(child.pid, c.signal); }, 20000ms));
      server.kill();
    } else if (c.end == kServerGone) {
      server.kill();
    } else {
      XDestroyWindow(display.get(), window);
      XSync(display.get(), False);
    }
    int status = 0;
    EXPECT_TRUE(child.Ended(status, 20000ms)) << "not ended within seconds";
    if (c.bDisplayHeld) server.send(SIGCONT);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_GT(KeptWidth(folder.File("1recovered.fly")), 1600);
  }
}

// A long frame in play with nothing unsaved, ended by SIGTERM: the watch ends the game with the
// signal's status, keeps nothing and says nothing of a kept level.
TEST(Program, TheWatchEndingAGameWithNothingUnsavedSaysOnlyWhatIsTrue) {
  PrivateDisplay server;
  ASSERT_FALSE(server.name.empty()) << "no Xvfb";
  RunFolder folder;
  char errorsPattern[] = "/tmp/lockdown-stderr-XXXXXX";
  int errors = mkstemp(errorsPattern);
  ASSERT_GE(errors, 0);
  int status = 0;
  {
    EditingChild child(folder.path, server.name.c_str(), true, false, errors, nullptr,
                       AfterEdits::kNoEditsALongFrame);
    close(errors);
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(child.Edited());
    kill(child.pid, SIGTERM);
    EXPECT_TRUE(child.Ended(status, 20000ms)) << "not ended within seconds";
  }
  const std::string said = ReadAll(errorsPattern);
  unlink(errorsPattern);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_NE(said.find("did not answer in time"), std::string::npos) << said;
  EXPECT_EQ(said.find("kept"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(folder.File("1recovered.fly")));
}

TEST(Program, AWindowSizedDownToAFewPixelsDoesNotHangIt) {
  struct Case {
    unsigned width, height;
  } cases[] = {{8, 8}, {1, 600}, {800, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    PrivateDisplay server;
    ASSERT_FALSE(server.name.empty()) << "no Xvfb";
    RunFolder folder;
    EditingChild child(folder.path, server.name.c_str(), true);
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(child.Edited());
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(server.name.c_str()),
                                                        XCloseDisplay);
    ASSERT_NE(display, nullptr);
    Window window = GameWindow(display.get());
    ASSERT_NE(window, 0u);
    XResizeWindow(display.get(), window, c.width, c.height);
    XSync(display.get(), False);
    // The player moves the mouse, inside what is left of the window and far out of it: the
    // pointer, held in the game's window, meets its edges.
    const int points[][2] = {{5, 5}, {600, 500}, {0, 0}, {300, 200}, {3, 590}, {790, 2}};
    for (int i = 0; i < 18; ++i) {
      XWarpPointer(display.get(), None, DefaultRootWindow(display.get()), 0, 0, 0, 0,
                   points[i % 6][0], points[i % 6][1]);
      XSync(display.get(), False);
      std::this_thread::sleep_for(50ms);
    }
    // Back to its size: the pointer goes anywhere in it again, and is brought back to the
    // middle from its right edge; the game still answers, and SIGTERM keeps the edits.
    // The pointer is put there until the game, having seen the size, brings it back.
    XResizeWindow(display.get(), window, 800, 600);
    XSync(display.get(), False);
    EXPECT_TRUE(WaitFor(
        [&] {
          Window root = 0, child = 0;
          int x = 0, y = 0, windowX = 0, windowY = 0;
          unsigned mask = 0;
          XQueryPointer(display.get(), DefaultRootWindow(display.get()), &root, &child, &x, &y,
                        &windowX, &windowY, &mask);
          if (x == 400 && y == 300) return true;
          XWarpPointer(display.get(), None, DefaultRootWindow(display.get()), 0, 0, 0, 0, 796, 300);
          XSync(display.get(), False);
          return false;
        },
        60000ms))
        << "the pointer stays at the edge";
    kill(child.pid, SIGTERM);
    int status = 0;
    EXPECT_TRUE(child.Ended(status, 20000ms)) << "hung";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_GT(KeptWidth(folder.File("1recovered.fly")), 1600);
  }
}

TEST(Program, TheFocusGainedWhileAnotherProgramHoldsThePointerHangsNothing) {
  PrivateDisplay server;
  ASSERT_FALSE(server.name.empty()) << "no Xvfb";
  RunFolder folder;
  pid_t child = StartProgram(server.name.c_str(), folder.path, true);
  ASSERT_GT(child, 0);
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(server.name.c_str()),
                                                      XCloseDisplay);
  ASSERT_NE(display, nullptr);
  Display* d = display.get();
  Window gameWindow = GameWindow(d);
  ASSERT_NE(gameWindow, 0u);
  // Playing: its first frames are shown.
  EXPECT_TRUE(WaitFor(
      [&] {
        Screenshot shot(d, DefaultRootWindow(d), 1024, 768);
        return shot.FindScreen(Rgb(12, 16, 40));
      },
      60000ms))
      << "no title on the screen";
  // Another window takes the focus, and then holds the pointer, as an open menu does; then the
  // game has the focus again while the pointer is held.
  Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 50, 50, 0, 0, 0);
  XMapWindow(d, other);
  XSync(d, False);
  auto focusWhileHeld = [&] {
    XSetInputFocus(d, other, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    EXPECT_TRUE(WaitFor([&] { return !PointerHeldElsewhere(d); }, 30000ms));
    EXPECT_EQ(
        XGrabPointer(d, other, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime),
        GrabSuccess);
    XSetInputFocus(d, gameWindow, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    std::this_thread::sleep_for(1000ms);
  };
  // It plays on without the pointer, and takes it once it is free.
  focusWhileHeld();
  XUngrabPointer(d, CurrentTime);
  XSync(d, False);
  EXPECT_TRUE(WaitFor([&] { return PointerHeldElsewhere(d); }, 30000ms));
  // While it is held, SIGTERM ends the game.
  focusWhileHeld();
  kill(child, SIGTERM);
  int status = 0;
  bool bEnded = WaitForEnd(child, status, 20000ms);
  if (!bEnded) KillChild(child);
  EXPECT_TRUE(bEnded) << "hung";
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

// Where a child typing at the save prompt broke off, as its status.
enum TypingStep { kTyped = 0, kNoKeyboard = 90, kNoPlay, kNoEditor, kNoPrompt, kNotSaved };

// What is typed at the save prompt, and the name the level is then saved under.
struct TypingCase {
  const char* saved;
  std::function<void(ServerKeyboard&)> send;
  // S, the name and Return sent as one burst, without waiting for the prompt.
  bool bBurst = false;
};

// In a child process, on the display given: the program started in the working folder, and
// through the X server, as a keyboard gives them, Return leaves the title, F11 opens the editor,
// S asks for a name, and what the case sends comes, then Return, with no delay between them.
// Returns how far it came; the program is closed once the level is saved.
int TypeAtTheSavePrompt(const std::string& display, const TypingCase& typing) {
  setenv("DISPLAY", display.c_str(), 1);
  // Opened first and held to the end: the server never loses its last client meanwhile.
  static ServerKeyboard* keyboard = new ServerKeyboard;
  if (!keyboard->isOpen()) return kNoKeyboard;
  static std::atomic<int> step{kNoPlay};
  bQuit = true;
  std::thread([typing] {
    const std::string name = typing.saved;
    const int framesBefore = game.framesRun, promptsBefore = namePromptsOpened;
    auto reached = [](auto condition) { return WaitFor(condition, 60000ms); };
    bool bPlaying = reached([&] {
      if (!bQuit) {
        keyboard->focusOnScreen();
        keyboard->tap(XK_Return);
        keyboard->sync();
      }
      return game.framesRun > framesBefore + 5;
    });
    if (bPlaying) {
      step = kNoEditor;
      keyboard->tap(XK_F11);
      keyboard->sync();
    }
    // The editor takes keys once its first frames have run.
    const int framesInPlay = game.framesRun;
    if (bPlaying && reached([&] { return game.framesRun > framesInPlay + 5; })) {
      step = kNoPrompt;
      keyboard->tap(XK_s);
      if (typing.bBurst) {
        typing.send(*keyboard);
        keyboard->tap(XK_Return);
        step = kNotSaved;
      }
      keyboard->sync();
    }
    if (step == kNoPrompt && reached([&] { return namePromptsOpened > promptsBefore; })) {
      step = kNotSaved;
      typing.send(*keyboard);
      keyboard->tap(XK_Return);
      keyboard->sync();
    }
    if (step == kNotSaved && reached([&] { return access((name + ".fly").c_str(), F_OK) == 0; }))
      step = kTyped;
    game.bCloseRequested = true;
  }).detach();
  RunProgram(ProgramOptions{true});
  return step;
}

// Names typed at machine speed, as a paste or a macro tool types them: every key of a frame is
// taken in the order typed, a key twice within one frame twice, and the level is saved under
// the name as typed; a key held for a second (the server repeating it) types once. S, a name and
// Return sent as one burst save under that name: the prompt S opens takes the keys after it.
TEST(Program, ANameTypedAtMachineSpeedIsSavedAsTyped) {
  auto typed = [](const char* text) {
    return [text](ServerKeyboard& keyboard) { keyboard.type(text); };
  };
  const TypingCase cases[] = {
      {"abba1122ZzqQ0", typed("abba1122ZzqQ0")},
      {"abcdefghij12345678900", typed("abcdefghij12345678900")},
      {"q",
       [](ServerKeyboard& keyboard) {
         keyboard.press(XK_q);
         keyboard.sync();
         std::this_thread::sleep_for(1s);
         keyboard.release(XK_q);
       }},
      {"burst12", typed("burst12"), true},
  };
  for (const TypingCase& c : cases) {
    const std::string name = c.saved;
    SCOPED_TRACE(name);
    PrivateDisplay server;
    ASSERT_FALSE(server.name.empty()) << "no Xvfb";
    RunFolder folder;
    pid_t child = ForkInFolder(folder, [&] { return TypeAtTheSavePrompt(server.name, c); });
    ASSERT_GT(child, 0);
    int status = 0;
    bool bEnded = WaitForEnd(child, status, 60000ms);
    if (!bEnded) KillChild(child);
    ASSERT_TRUE(bEnded) << "hung";
    std::string saved;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
      if (entry.path().extension() == ".fly") saved += entry.path().filename().string() + " ";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kTyped)
        << "90: no keyboard, 91: no play, 92: no editor, 93: no prompt, 94: not saved; saved: "
        << saved;
    EXPECT_TRUE(std::filesystem::exists(folder.File(name + ".fly"))) << saved;
  }
}

// An X display in front of a private server that turns away the next connections it is told
// to and passes every other on to the server, as a server that resets when its last client
// leaves turns away the clients that come meanwhile.
class TurningAwayDisplay {
 public:
  explicit TurningAwayDisplay(const std::string& server) : server(server) {
    for (int number = 300; number < 400 && name.empty(); ++number) {
      std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
      if (access(path.c_str(), F_OK) == 0) continue;
      listening = socket(AF_UNIX, SOCK_STREAM, 0);
      if (listening >= 0 && Bind(listening, path) && listen(listening, 8) == 0) {
        name = ":" + std::to_string(number);
        socketPath = path;
      } else if (listening >= 0) {
        close(listening);
        listening = -1;
      }
    }
    if (!name.empty()) taking = std::thread([this] { Take(); });
  }
  ~TurningAwayDisplay() {
    bDone = true;
    if (taking.joinable()) taking.join();
    for (std::thread& relay : relays) relay.join();
    if (listening >= 0) close(listening);
    if (!socketPath.empty()) unlink(socketPath.c_str());
  }
  void TurnAway(int connections) { toTurnAway = connections; }

  std::string name;

 private:
  static bool Bind(int fd, const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  void Take() {
    while (!bDone) {
      pollfd wait{listening, POLLIN, 0};
      if (poll(&wait, 1, 50) != 1) continue;
      int client = accept(listening, nullptr, nullptr);
      if (client < 0) continue;
      if (toTurnAway > 0) {
        --toTurnAway;
        close(client);
        continue;
      }
      int upstream = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::string path = "/tmp/.X11-unix/X" + server.substr(1);
      std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
      if (connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(upstream);
        close(client);
        continue;
      }
      relays.emplace_back([this, client, upstream] { Relay(client, upstream); });
    }
  }
  // Passes bytes both ways until either side closes or the display is taken down.
  void Relay(int client, int upstream) {
    pollfd ends[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
    char buffer[4096];
    while (!bDone) {
      if (poll(ends, 2, 50) <= 0) continue;
      bool bOpen = true;
      for (int i = 0; i < 2 && bOpen; ++i) {
        if (!ends[i].revents) continue;
        ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
        bOpen = n > 0 && write(ends[1 - i].fd, buffer, n) == n;
      }
      if (!bOpen) break;
    }
    close(client);
    close(upstream);
  }

  std::string server, socketPath;
  int listening = -1;
  std::atomic<bool> bDone{false};
  std::atomic<int> toTurnAway{0};
  std::thread taking;
  std::vector<std::thread> relays;
};

// What SDL says when its video cannot start on the display, asked in a child process; empty when
// it starts.
std::string SdlReasonOn(const std::string& display) {
  int said[2];
  if (pipe(said) != 0) return "";
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    close(said[0]);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) (void)!write(said[1], SDL_GetError(), strlen(SDL_GetError()));
    _exit(0);
  }
  close(said[1]);
  std::string reason;
  char buffer[256];
  for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, n);
  close(said[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return reason;
}

// SDL turned away by a display that answers (a server resetting as SDL came, which answers the
// next client): the one line on standard error gives SDL's own reason and the display, and does
// not say that no display answers.
TEST(Program, WhenSdlCannotStartOnADisplayThatAnswersItSaysSdlsReason) {
  PrivateDisplay server;
  ASSERT_FALSE(server.name.empty()) << "no Xvfb";
  // Held open to the end: the server is never left without a client, so never resets itself.
  std::unique_ptr<Display, int (*)(Display*)> held(XOpenDisplay(server.name.c_str()),
                                                   XCloseDisplay);
  ASSERT_NE(held, nullptr);
  TurningAwayDisplay display(server.name);
  ASSERT_FALSE(display.name.empty()) << "no free display number";
  display.TurnAway(1);
  const std::string reason = SdlReasonOn(display.name);
  ASSERT_FALSE(reason.empty()) << "SDL started on a display that turned it away";
  display.TurnAway(1);
  RunFolder folder;
  pid_t child = StartProgram(display.name.c_str(), folder.path);
  ASSERT_GT(child, 0);
  std::string said;
  ASSERT_TRUE(EndsWithStatusOne(child, folder, 20000ms, said))
      << "it plays on a display that turned SDL away, or ends otherwise";
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(reason), std::string::npos) << said;
  EXPECT_NE(said.find("\"" + display.name + "\""), std::string::npos) << said;
  EXPECT_EQ(said.find("no X display answers"), std::string::npos) << said;
}

}  // namespace
}  // namespace lockdown
