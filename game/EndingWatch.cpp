#include "game/EndingWatch.h"

#include <poll.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "editor/Editor.h"
#include "game/Level.h"

namespace {
// How long a signal may stand before the watch ends the program: several frames of a busy
// machine, and still within the few seconds a user or a session manager waits.
auto const kAnswerTime = std::chrono::seconds(2);
auto const kLookInterval = std::chrono::milliseconds(50);

sem_t wake;
pid_t watchingProcess = 0;
// Lock-free, so that a signal handler may touch them.
std::atomic<int> watchedSignal{0};
std::atomic<unsigned> answers{0};
std::atomic<unsigned> answersAtSignal{0};
// Who holds the ending: nobody, the frame loop (which may take it again) or the watch.
enum Holder { kNobody, kFrameLoop, kWatch };
std::atomic<int> endingHolder{kNobody};
std::atomic<bool> bEndingHooked{false};

// The status the frame loop gives each signal: SIGINT counts as closing the window again while
// asked, which ends with the work kept and status 0.
int statusOf(int signalNumber) { return signalNumber == SIGINT ? 0 : 128 + signalNumber; }

bool tryTakeEnding(int holder) {
  int expected = kNobody;
  return endingHolder.compare_exchange_strong(expected, holder) || expected == holder;
}

// Whether the frame loop answered within kAnswerTime.
bool waitForAnswer() {
  auto const deadline = std::chrono::steady_clock::now() + kAnswerTime;
  while (std::chrono::steady_clock::now() < deadline) {
    if (answers.load() != answersAtSignal.load()) return true;
    std::this_thread::sleep_for(kLookInterval);
  }
  return answers.load() != answersAtSignal.load();
}

// The display's socket, and its inode: once SDL closed it the number may name another file.
std::atomic<int> displayFd{-1};
std::atomic<ino_t> displayInode{0};
// The count of answers when the watch last saw them change, and since when it stands.
unsigned lastAnswers = 0;
std::chrono::steady_clock::time_point answersSince;

// Whether the server closed the connection. Asked of the socket's state, not by reading: the
// events the server sent before it went still wait there unread while a frame is long, and in
// front of them the end of the connection never shows to a read. Nothing is taken from it, so
// Xlib reads all that came before.
bool isDisplayGone() {
  int const fd = displayFd.load();
  struct stat status;
  if (fd < 0 || fstat(fd, &status) != 0 || status.st_ino != displayInode.load()) return false;
  pollfd connection{fd, POLLRDHUP, 0};
  return poll(&connection, 1, 0) == 1 && (connection.revents & (POLLRDHUP | POLLHUP)) != 0;
}

// Whether the frame loop has polled no events for kAnswerTime, looked at every kLookInterval.
bool isFrameStuck() {
  auto const now = std::chrono::steady_clock::now();
  unsigned const seen = answers.load();
  if (seen != lastAnswers) {
    lastAnswers = seen;
    answersSince = now;
  }
  return now - answersSince >= kAnswerTime;
}

// The scratch level's name, set when the watch starts: the watch ends the program without the
// exit handlers, and removes it itself.
char scratchLevel[64] = "";

// Ends the program from the watch, as the frame loop's end would: the work kept, the scratch
// level removed.
[[noreturn]] void endFromWatch(int status) {
  keepKeptLevel();
  if (scratchLevel[0]) unlink(scratchLevel);
  _exit(status);
}

// A display lost during a frame that does not end.
void endOnLostDisplay() {
  if (bEndingHooked.load() || !tryTakeEnding(kWatch)) return;
  std::fprintf(stderr, "qor: the connection to the display is lost during a frame, qor ends\n");
  std::fflush(stderr);
  endFromWatch(1);
}

void watch() {
  // The signals are the frame loop's: its blocked calls are the ones they should interrupt.
  sigset_t mine;
  sigemptyset(&mine);
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGPIPE}) sigaddset(&mine, signalNumber);
  pthread_sigmask(SIG_BLOCK, &mine, nullptr);
  answersSince = std::chrono::steady_clock::now();
  for (;;) {
    timespec until;
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_nsec += 500 * 1000 * 1000;
    if (until.tv_nsec >= 1000 * 1000 * 1000) {
      until.tv_sec++;
      until.tv_nsec -= 1000 * 1000 * 1000;
    }
    if (sem_timedwait(&wake, &until) != 0) {
      if (isFrameStuck() && isDisplayGone()) endOnLostDisplay();
      continue;
    }
    if (waitForAnswer() || bEndingHooked.load() || !tryTakeEnding(kWatch)) continue;
    int const signalNumber = watchedSignal.load();
    std::fprintf(stderr, "qor: the frame did not answer signal %d within %d seconds, qor ends\n",
                 signalNumber, static_cast<int>(kAnswerTime.count()));
    std::fflush(stderr);
    endFromWatch(statusOf(signalNumber));
  }
}
}  // namespace

void startEndingWatch() {
  if (watchingProcess == getpid()) return;
  watchingProcess = getpid();
  endingHolder = kNobody;
  std::string const name = getScratchLevelName();
  std::snprintf(scratchLevel, sizeof scratchLevel, "%s", name.c_str());
  sem_init(&wake, 0, 0);
  std::thread(watch).detach();
}

void noteSignalForWatch(int signalNumber) {
  if (watchingProcess == 0) return;
  answersAtSignal.store(answers.load());
  watchedSignal.store(signalNumber);
  sem_post(&wake);
}

void noteFrameAnswers() { answers.fetch_add(1); }

void takeEnding() {
  if (tryTakeEnding(kFrameLoop)) return;
  // The watch is keeping the work and ends the program.
  for (;;) pause();
}

void giveBackEnding() {
  int expected = kFrameLoop;
  endingHolder.compare_exchange_strong(expected, kNobody);
}

void setEndingHooked(bool bHooked) { bEndingHooked = bHooked; }

void watchDisplayConnection(int fd) {
  struct stat status;
  if (fd >= 0 && fstat(fd, &status) == 0) {
    displayInode = status.st_ino;
    displayFd = fd;
  } else {
    displayFd = -1;
  }
}
