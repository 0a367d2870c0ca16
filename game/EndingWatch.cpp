#include "game/EndingWatch.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "editor/Editor.h"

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

void watch() {
  // The signals are the frame loop's: its blocked calls are the ones they should interrupt.
  sigset_t mine;
  sigemptyset(&mine);
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGPIPE}) sigaddset(&mine, signalNumber);
  pthread_sigmask(SIG_BLOCK, &mine, nullptr);
  for (;;) {
    if (sem_wait(&wake) != 0) continue;
    if (waitForAnswer() || bEndingHooked.load() || !tryTakeEnding(kWatch)) continue;
    int const signalNumber = watchedSignal.load();
    std::fprintf(stderr, "qor: the frame did not answer signal %d within %d seconds, qor ends\n",
                 signalNumber, static_cast<int>(kAnswerTime.count()));
    std::fflush(stderr);
    keepKeptLevel();
    _exit(statusOf(signalNumber));
  }
}
}  // namespace

void startEndingWatch() {
  if (watchingProcess == getpid()) return;
  watchingProcess = getpid();
  endingHolder = kNobody;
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
