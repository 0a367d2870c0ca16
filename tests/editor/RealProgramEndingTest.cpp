// The real program, run in a child process as a user runs it (its own exit, SDL's own events),
// ended from outside while the editor holds unsaved work: its window destroyed, its connection
// to the display killed, or a termination request under a file-size limit that the recovery
// file cannot fit in. The work is kept in the recovery file, or standard error says why not.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/Ticks.h"
#include "editor/Editor.h"
#include "game/Console.h"
#include "presentation/Messages.h"
#include "presentation/View.h"
#include "support/ChildProcess.h"
#include "support/EditInAChild.h"
#include "support/QorScreen.h"
#include "support/ScratchRunFolder.h"
#include "support/ScriptedInput.h"
#include "support/TextFiles.h"

// Last: Xlib's macros clash with names in the test framework.
#include "support/FromOutside.h"

namespace {
namespace fs = std::filesystem;

// Child statuses that tell where the child's script broke off.
int const kNotEdited = 90;
int const kWentOn = 91;

// Runs in the child: a post placed in the editor, then SDL's own input again. The level as
// edited is written beside, as the recovery file would hold it, unless bReference is false.
bool startAndEdit(bool bReference) {
  {
    ScriptedInput input;
    if (!startAndPlaceAPost(input)) return false;
  }
  return !bReference || writeLevelFile("edited.lev", worldBounds.getLeft(), worldBounds.getTop(),
                                       worldBounds.getRight(), worldBounds.getBottom());
}

// The frame loop as the program runs it, for a while; the program should end in it.
int runFrames() {
  for (int i = 0; i < 200; i++) runFrame();
  return kWentOn;
}

// Standard error of the child goes to the pipe.
void sendStandardErrorTo(child::LogPipe const& pipe) {
  int const fd = open(pipe.path().c_str(), O_WRONLY);
  if (fd >= 0) dup2(fd, 2);
}

using RealProgramEndingTest = ScratchRunFolder;
}  // namespace

TEST_F(RealProgramEndingTest, ALostWindowOrDisplayEndsTheProgramWithTheWorkKept) {
  struct Case {
    char const* name;
    Outside what;
  };
  Case const cases[] = {{"the managed window destroyed", Outside::DestroyManagedWindow},
                        {"the window drawn into destroyed", Outside::DestroyDrawnWindow},
                        {"the connection killed", Outside::KillConnection}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    child::LogPipe errors;
    int const status = child::run([&] {
      sendStandardErrorTo(errors);
      if (!startAndEdit(true)) return kNotEdited;
      endFromOutside(c.what);
      return runFrames();
    });
    EXPECT_EQ(status, 1) << errors.text();
    std::string const recovery = findRecovery();
    ASSERT_FALSE(recovery.empty());
    EXPECT_EQ(readFile(recovery), readFile("edited.lev"));
    std::remove(recovery.c_str());
  }
}

TEST_F(RealProgramEndingTest, ARecoveryFileThatCannotBeWrittenIsToldOnStandardError) {
  child::Options limited;
  // Far below any level's size; the pipe that takes standard error is no file.
  limited.fileSizeLimit = 64;
  child::LogPipe errors;
  int const status = child::run(
      [&] {
        sendStandardErrorTo(errors);
        if (!startAndEdit(false)) return kNotEdited;
        raise(SIGTERM);
        return runFrames();
      },
      limited);
  std::string const told = errors.text();
  EXPECT_EQ(status, 128 + SIGTERM) << told;
  EXPECT_TRUE(findRecovery().empty());
  // Which file, and why, in the system's own words for the failed write.
  EXPECT_NE(told.find("-recovered.lev"), std::string::npos) << told;
  EXPECT_NE(told.find(std::strerror(EFBIG)), std::string::npos) << told;
}

// Ctrl+C in the terminal closes the window as the window's close does, whatever SDL's queue
// holds at that moment: with nothing unsaved the program ends at once, with status 0; with
// unsaved work it asks, and a second Ctrl+C while asked ends it with the work kept.
TEST_F(RealProgramEndingTest, SigintClosesTheWindowAlsoWhenSdlsQueueIsFull) {
  struct Case {
    char const* name;
    bool bEdited;
  };
  Case const cases[] = {{"nothing unsaved", false}, {"unsaved work", true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    child::Options options;
    options.deadlineSeconds = 120;
    // The second Ctrl+C, once the question shows.
    options.signalWhenReady = c.bEdited ? SIGINT : 0;
    child::LogPipe errors;
    int const status = child::run(
        [&] {
          sendStandardErrorTo(errors);
          if (c.bEdited) {
            if (!startAndEdit(true)) return kNotEdited;
          } else {
            startQorInAWindow();
            bLockFps = false;
          }
          // The frames' clock moves only as they wait; a frame that waits with the question up
          // has the second Ctrl+C sent.
          static uint32_t ticks = 1000;
          setTickSource([] { return ticks; });
          setTickWait([](uint32_t ms) {
            ticks += ms;
            static bool bSent = false;
            if (!bSent && bYesno && !currMessage.empty()) {
              bSent = true;
              child::ready();
            }
          });
          bLockFps = true;
          // A queue with no room left, as a long frame leaves it under a moving pointer.
          SDL_Event filler;
          filler.type = SDL_USEREVENT;
          for (int pushed = 0; pushed < 100000 && SDL_PushEvent(&filler) == 0; pushed++) {
          }
          raise(SIGINT);
          for (int i = 0; i < 10; i++) runFrame();
          return kWentOn;
        },
        options);
    EXPECT_EQ(status, 0) << errors.text();
    if (c.bEdited) {
      std::string const recovery = findRecovery();
      ASSERT_FALSE(recovery.empty());
      EXPECT_EQ(readFile(recovery), readFile("edited.lev"));
      std::remove(recovery.c_str());
    }
  }
}
