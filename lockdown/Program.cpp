#include "lockdown/Program.h"

#include <semaphore.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "lockdown/Game.h"
#include "lockdown/Log.h"
#include "lockdown/Screen.h"
#include "lockdown/UnsavedLevel.h"
#include "lockdown/platform/SdlBackend.h"

namespace lockdown {

std::atomic<bool> bQuit{false};

namespace {
// The status of the first ending asked for (128 + a signal's number, 1 for a lost screen); 0
// while none was. A later ending never changes it.
std::atomic<int> firstEndingStatus{0};

void NoteEnding(int status) {
  int none = 0;
  firstEndingStatus.compare_exchange_strong(none, status);
}
}  // namespace

int InitSystems() {
  // A file-size limit would end the game at the first log line past it; ignored, the write
  // fails instead and the line is lost.
  std::signal(SIGXFSZ, SIG_IGN);
  if (!DDrawInit(800, 600, 8, bWindowed)) return 3;
  std::srand(StartClock());
  return 0;
}

void RequestTermination(int signal) {
  // The first signal names the end.
  int none = 0;
  game.terminationSignal.compare_exchange_strong(none, signal);
  NoteEnding(128 + signal);
  game.bTerminateRequested = true;
  game.bCloseRequested = true;
}

void ShutdownSystems() {
  game.Cleanup();
  DDrawShutdown();
}

void GameThreadProc() {
  // The title screen already flips, so start-up runs here while the main thread pumps.
  game.Init();
  game.Run();
  ShutdownSystems();
  bQuit = true;
}

namespace {
// Set once the first frame is on screen; before it there is nothing to keep.
std::atomic<bool> bFirstFrameShown{false};

void Say(const char* line) {
  std::fprintf(stderr, "lockdown: %s\n", line);
  std::fflush(stderr);
}

// How long the game thread has to take an ending before it is taken without it.
constexpr auto kEndingAnswerTime = std::chrono::seconds(3);

// Whether the game thread has taken the ending asked of it: it ends on SIGTERM, SIGHUP and a
// lost screen, and on Ctrl+C it asks first (or ends) once its frame is over.
bool EndingAnswered() { return bQuit || (!game.bTerminateRequested && !game.bCloseRequested); }

// The status of the ending, as the game thread would have ended it: the first ending asked for
// stands (SIGTERM then a lost display ends with 143); Ctrl+C counts as closing the window again
// while asked, which ends with status 0.
int EndingStatus() { return firstEndingStatus; }

// The ending taken without the game thread: the unsaved level is kept from the text the game
// thread keeps after each edit, and the process ends.
[[noreturn]] void EndWithoutTheGameThread() {
  unsavedLevel.Seal();
  // Said only when it is so: with nothing unsaved nothing is kept, and a recovery that cannot be
  // written says so itself.
  bool bKept = unsavedLevel.WriteRecovery();
  Say(bKept ? "the game did not answer in time: it ended, the unsaved level kept"
            : "the game did not answer in time: it ended");
  FlushLog();
  std::fflush(nullptr);
  _exit(EndingStatus());
}

// The game thread takes an ending at the end of its frame. A frame that goes on (a pile of
// objects, a display that does not answer) must not hold it up for more than a few seconds:
// the watch then takes it itself.
class EndingWatch {
 public:
  EndingWatch() { sem_init(&wake, 0, 0); }
  ~EndingWatch() {
    Stop();
    sem_destroy(&wake);
  }
  EndingWatch(const EndingWatch&) = delete;
  EndingWatch& operator=(const EndingWatch&) = delete;

  void Start() {
    bStopping = false;
    thread = std::thread([this] { Watch(); });
  }
  void Stop() {
    if (!thread.joinable()) return;
    bStopping = true;
    sem_post(&wake);
    thread.join();
  }
  // An ending is asked for; safe in a signal handler.
  void Wake() { sem_post(&wake); }

 private:
  void Watch() {
    for (;;) {
      while (sem_wait(&wake) != 0 && errno == EINTR) {
      }
      if (bStopping) return;
      auto deadline = std::chrono::steady_clock::now() + kEndingAnswerTime;
      while (!EndingAnswered() && !bStopping && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (bStopping) return;
      if (!EndingAnswered()) EndWithoutTheGameThread();
    }
  }

  sem_t wake;
  std::atomic<bool> bStopping{false};
  std::thread thread;
};

EndingWatch endingWatch;

void HandleSignal(int signal) {
  // Before the first frame the start may be waiting in SDL's set-up, which nothing else
  // ends; there is nothing to keep yet.
  if (!bFirstFrameShown) _exit(128 + signal);
  // Ctrl+C in the terminal closes the window, as SDL made it.
  if (signal == SIGINT)
    game.bCloseRequested = true;
  else
    RequestTermination(signal);
  endingWatch.Wake();
}

void EndForLostScreen() {
  NoteEnding(1);
  game.bTerminateRequested = true;
  game.bCloseRequested = true;
  endingWatch.Wake();
}
}  // namespace

int RunProgram(const ProgramOptions& options) {
  bFirstFrameShown = false;
  firstEndingStatus = 0;
  // SIGTERM, and SIGHUP when the terminal that started the game closes, end the game
  // through its frame loop, which keeps unsaved work first; Ctrl+C (SIGINT) closes it. Caught
  // before SDL starts, so that a start stuck in SDL's set-up ends on them too.
  auto oldTermination = std::signal(SIGTERM, HandleSignal);
  auto oldHangUp = std::signal(SIGHUP, HandleSignal);
  auto oldInterrupt = std::signal(SIGINT, HandleSignal);
  // Started with hang-ups ignored (nohup), the game outlives its terminal; started in the
  // background, Ctrl+C is not for it.
  if (oldHangUp == SIG_IGN) std::signal(SIGHUP, SIG_IGN);
  if (oldInterrupt == SIG_IGN) std::signal(SIGINT, SIG_IGN);
  auto restoreSignals = [&] {
    if (oldTermination != SIG_ERR) std::signal(SIGTERM, oldTermination);
    if (oldHangUp != SIG_ERR) std::signal(SIGHUP, oldHangUp);
    if (oldInterrupt != SIG_ERR) std::signal(SIGINT, oldInterrupt);
  };
  platform::SdlBackend screen;
  screen.onScreenHeld = [] {
    Say("cannot take the screen: another program holds the keyboard and pointer (a game "
        "running full screen?)");
    _exit(1);
  };
  std::string why;
  if (!screen.Open(options.bWindowed, why)) {
    restoreSignals();
    Say(("cannot open a screen: " + why).c_str());
    return 1;
  }
  std::thread gameThread;
  screen.onActivate = [](bool bGain) { game.bPaused = !bGain; };
  screen.onQuit = [] { game.bCloseRequested = true; };
  screen.onWindowLost = [] {
    Say("the window is gone, lockdown ends");
    EndForLostScreen();
  };
  screen.onDisplayLost = [&gameThread] {
    Say("the connection to the display is lost, lockdown ends");
    EndForLostScreen();
    // Xlib ends the program when this returns: the game thread keeps the work first, or, when
    // it does not answer in time, the ending watch does.
    auto limit = std::chrono::steady_clock::now() + 2 * kEndingAnswerTime;
    while (gameThread.joinable() && !bQuit && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (gameThread.joinable()) {
      if (!bQuit) EndWithoutTheGameThread();
      gameThread.join();
    }
    // Nothing of the display may be used any more, SDL's teardown included.
    std::fflush(nullptr);
    _exit(EndingStatus());
  };
  platform::SetBackend(&screen);
  bWindowed = options.bWindowed;
  bQuit = false;
  unsavedLevel.Reset();
  if (InitSystems() != 0) {
    restoreSignals();
    platform::SetBackend(nullptr);
    screen.Close();
    Say("cannot set up the screen");
    return 1;
  }
  endingWatch.Start();
  gameThread = std::thread(GameThreadProc);
  while (!bQuit) {
    screen.Pump();
    if (!bFirstFrameShown && screen.FramesShown() > 0) bFirstFrameShown = true;
    screen.WaitForWork(2);
  }
  gameThread.join();
  endingWatch.Stop();
  restoreSignals();
  platform::SetBackend(nullptr);
  screen.Close();
  // Ended by a signal: 128 + its number, as a shell reports it, so that a supervisor can tell
  // it from a quit the player chose; by a lost screen, 1; the first of them when both came.
  return EndingStatus();
}

}  // namespace lockdown
