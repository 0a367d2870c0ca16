// qor started full screen while another program holds the display's keyboard and pointer (a
// first copy playing full screen): SDL's set-up would wait for them without end. A signal ends
// the start at once, with 128 + the signal; left alone, qor says why and ends with status 1
// within seconds; a pointer let go in time lets it start.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "game/Console.h"
#include "support/ChildProcess.h"
#include "support/PrivateDisplay.h"
#include "support/ScratchRunFolder.h"

// Xlib's macros (None, Bool, Status) clash with names in the test framework: last.
#include <X11/Xlib.h>

namespace {
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// The child's status when start-up came through.
int const kStarted = 92;

// How long the test waits for what it needs (a grab, qor's windows, qor's end): far past what
// an idle machine takes, so that a loaded one passes.
milliseconds const kLimit(60000);

// Another program holding the keyboard and pointer, as a copy of qor playing full screen does.
class InputHolder {
 public:
  explicit InputHolder(std::string const& display) {
    connection = XOpenDisplay(display.c_str());
    if (!connection) return;
    Window const root = DefaultRootWindow(connection);
    // A copy of qor ended a moment ago may still hold them, until the server has seen it go.
    Clock::time_point const end = Clock::now() + kLimit;
    for (;;) {
      bHolding = XGrabPointer(connection, root, False, ButtonPressMask, GrabModeAsync,
                              GrabModeAsync, None, None, CurrentTime) == GrabSuccess &&
                 XGrabKeyboard(connection, root, False, GrabModeAsync, GrabModeAsync,
                               CurrentTime) == GrabSuccess;
      if (bHolding || Clock::now() > end) break;
      std::this_thread::sleep_for(milliseconds(100));
    }
    XSync(connection, False);
  }
  ~InputHolder() { letGo(); }
  InputHolder(InputHolder const&) = delete;
  InputHolder& operator=(InputHolder const&) = delete;

  void letGo() {
    if (!connection) return;
    XCloseDisplay(connection);
    connection = nullptr;
  }

  bool bHolding = false;

 private:
  Display* connection = nullptr;
};

// qor started in a child as a player starts it, full screen on the display, its console going
// to the pipe.
pid_t startQor(std::string const& display, child::LogPipe const& console) {
  std::fflush(nullptr);
  pid_t const pid = fork();
  if (pid != 0) return pid;
  int const fd = open(console.path().c_str(), O_WRONLY);
  if (fd >= 0) {
    dup2(fd, 1);
    dup2(fd, 2);
  }
  setenv("DISPLAY", display.c_str(), 1);
  setExitHook(nullptr);
  bFullscreen = true;
  init();
  std::fflush(nullptr);
  _exit(kStarted);
}

// The child's status (128 + the signal that ended it), or -1 when it had not ended within the
// limit; it is then killed.
int waitFor(pid_t pid, milliseconds limit) {
  Clock::time_point const end = Clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// Waits until the display shows windows (or none): SDL makes qor's windows before qor sets
// the video mode, which waits for the held pointer; a copy's windows go once the server has
// seen it end. False when it does not come, or when the child `pid` (0: none) ends meanwhile.
bool waitForWindows(std::string const& display, bool bShown, pid_t pid = 0) {
  Display* const connection = XOpenDisplay(display.c_str());
  if (!connection) return false;
  Clock::time_point const end = Clock::now() + kLimit;
  bool bCame = false;
  while (!bCame && Clock::now() < end && (pid == 0 || waitpid(pid, nullptr, WNOHANG) == 0)) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children, &count)) {
      bCame = (count > 0) == bShown;
      if (children) XFree(children);
    }
    if (!bCame) std::this_thread::sleep_for(milliseconds(10));
  }
  XCloseDisplay(connection);
  return bCame;
}

class HeldScreenStartTest : public ScratchRunFolder {
 protected:
  void SetUp() override {
    ScratchRunFolder::SetUp();
    ASSERT_FALSE(display.name.empty()) << "no Xvfb of the test's own";
  }
  PrivateDisplay display;
};
}  // namespace

TEST_F(HeldScreenStartTest, ASignalEndsTheStartAtOnce) {
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signalNumber));
    InputHolder holder(display.name);
    ASSERT_TRUE(holder.bHolding);
    child::LogPipe console;
    pid_t const pid = startQor(display.name, console);
    ASSERT_TRUE(waitForWindows(display.name, true, pid)) << console.text();
    Clock::time_point const sent = Clock::now();
    kill(pid, signalNumber);
    int const status = waitFor(pid, kLimit);
    EXPECT_EQ(status, 128 + signalNumber) << console.text();
    // Well before the few seconds the start waits for the pointer: the signal, and not the
    // wait's end, ended it.
    EXPECT_LT(Clock::now() - sent, milliseconds(2500));
    // The next copy starts on a display without this one's windows.
    ASSERT_TRUE(waitForWindows(display.name, false));
  }
}

TEST_F(HeldScreenStartTest, LeftAloneItSaysWhyAndEndsWithStatus1) {
  InputHolder holder(display.name);
  ASSERT_TRUE(holder.bHolding);
  child::LogPipe console;
  pid_t const pid = startQor(display.name, console);
  int const status = waitFor(pid, kLimit);
  std::string const told = console.text();
  EXPECT_EQ(status, 1) << told;
  EXPECT_NE(told.find("qor: cannot start full screen: another program holds the keyboard and "
                      "pointer of the X display \"" +
                      display.name + "\""),
            std::string::npos)
      << told;
}

TEST_F(HeldScreenStartTest, APointerLetGoInTimeLetsItStart) {
  InputHolder holder(display.name);
  ASSERT_TRUE(holder.bHolding);
  child::LogPipe console;
  pid_t const pid = startQor(display.name, console);
  ASSERT_TRUE(waitForWindows(display.name, true, pid)) << console.text();
  holder.letGo();
  EXPECT_EQ(waitFor(pid, kLimit), kStarted) << console.text();
}
