// In a forked child about to run a game: the signals as a terminal hands them to a program it
// starts. A test run started in the background or under nohup hands its children SIGINT and
// SIGHUP ignored, which a game may rightly keep ignored (lockdown does), and a case that sends
// them would fail; a signal the test program blocks is not the game's to inherit either. Used
// by both games' tests.
#pragma once

#include <signal.h>

inline void signalsAsFromATerminal() {
  for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE}) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}
