// The program's entry: the main thread opens the screen and pumps its events until the
// game thread, which runs the whole game, says it has finished.
#pragma once

#include <atomic>

namespace lockdown {

struct ProgramOptions {
  bool bWindowed = false;
};

// Set by the game thread as its last act.
extern std::atomic<bool> bQuit;

// Returns the process exit status: 0 after a normal end, 128 + the signal's number after
// SIGTERM or SIGHUP (unsaved work kept first), 1 when the screen could not be set up or the
// window was destroyed (unsaved work kept first). A signal before the first frame, a start
// that cannot take the screen and a lost display end the process from within: 128 + the
// signal's number, 1 with the reason on standard error, 1 with unsaved work kept.
int RunProgram(const ProgramOptions& options);
// 0 on success, 3 when the screen could not be set up.
int InitSystems();
void ShutdownSystems();
// What SIGTERM and SIGHUP do once the game shows its first frame: the game ends through its
// frame loop, unsaved work kept first.
void RequestTermination(int signal);
void GameThreadProc();

}  // namespace lockdown
