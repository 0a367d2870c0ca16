#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/VectorUtils.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TextFiles.h"

TEST(DebugLog, AppendsOneLinePerCallWithOneBlankBetweenValues) {
  LogCapture log;
  debug("a", 5);
  debug("b");
  debug("x", true);
  debug(std::string(""), std::string(""));
  debug("f", 2.5f);
  debug("w", 3.0);
  debug("big", 1234567.0);
  It it;
  debug("it", it);
  EXPECT_EQ(log.text(), "a 5\nb\nx 1\n \nf 2.5\nw 3\nbig 1.23457e+06\nit -1\n");
}

TEST(DebugLog, ALineRepeatedPastAHundredCopiesIsCounted) {
  LogCapture log;
  for (int i = 0; i < 1000; i++) recordError("Error, unknown tag:", "x");
  debug("other");
  debug("other");
  debug("last");
  std::vector<std::string> expected(100, "Error, unknown tag: x");
  expected.insert(expected.end(),
                  {"(the line above came 900 more times)", "other", "other", "last"});
  EXPECT_EQ(log.lines(), expected);
  // A count still held back is written when asked.
  for (int i = 0; i < 150; i++) debug("last");
  flushDebugLog();
  EXPECT_EQ(log.lines().size(), expected.size() + 99 + 1);
  EXPECT_EQ(log.lines().back(), "(the line above came 51 more times)");
}

TEST(DebugLog, SwitchesGateTheirFamilies) {
  LogCapture log;
  debugFunc("hidden");
  debugSurf("hidden", 1);
  EXPECT_EQ(log.text(), "");
  bDebugFunction = true;
  debugFunc("shown");
  bDebugFunction = false;
  bDebug = false;
  debug("no");
  debug2("no", "no");
  recordError("Error: no");
  bDebug = true;
  EXPECT_EQ(log.text(), "shown\n");
}

TEST(DebugLog, ClearEmptiesOrCreatesTheFile) {
  LogCapture log;
  debug("old line");
  clearDebugFile();
  EXPECT_EQ(log.text(), "");
  std::remove(log.path.c_str());
  clearDebugFile();
  FILE* f = std::fopen(log.path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
}

// The lines asked for while the log's folder is missing are lost, and said lost once; the
// callers go on, and a log that can be written takes the next lines.
TEST(DebugLog, MissingFolderLosesLinesAndTheCallersGoOn) {
  LogCapture log;
  std::string const missing = "/nonexistent-folder-for-log/error.txt";
  debugFile = missing.c_str();
  ::testing::internal::CaptureStderr();
  clearDebugFile();
  for (int i = 0; i < 5; i++) debug("lost", i);
  recordError("Error: lost");
  std::string const said = ::testing::internal::GetCapturedStderr();
  debugFile = log.path.c_str();
  debug("kept");
  EXPECT_EQ(said, "qor: the debug log \"" + missing +
                      "\" cannot be written: No such file or directory\n");
  FILE* f = std::fopen(missing.c_str(), "r");
  EXPECT_EQ(f, nullptr);
  if (f) std::fclose(f);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"kept"});
}

TEST(DebugLog, DefaultPathIsTheRelativeLogInTheRunDirectory) {
  EXPECT_STREQ(debugFile, "C:/C/error.txt");
}

TEST(DebugLog, LinesComingInTurnAreCountedAsOneLineIs) {
  LogCapture log;
  std::string const progress = "Error: unrecognized victory condition in getProgress: bogus";
  std::string const maxProgress = "Error: unrecognized victory condition in getMaxProgress: bogus";
  // Two errors a frame, for ten thousand frames.
  for (int frame = 0; frame < 10000; frame++) {
    recordError("Error: unrecognized victory condition in getProgress:", "bogus");
    recordError("Error: unrecognized victory condition in getMaxProgress:", "bogus");
  }
  debug("next");
  std::vector<std::string> expected;
  for (int i = 0; i < 100; i++) expected.insert(expected.end(), {progress, maxProgress});
  expected.insert(expected.end(),
                  {"(the line \"" + progress + "\" came 9900 more times)",
                   "(the line \"" + maxProgress + "\" came 9900 more times)", "next"});
  EXPECT_EQ(log.lines(), expected);
}

// One error every frame among lines that are new every frame: its counts are told only as its
// total doubles, so that neither the error nor its count repeats without bound.
TEST(DebugLog, ALineAmongEverNewLinesIsCountedInFewLines) {
  LogCapture log;
  for (int frame = 0; frame < 10000; frame++) {
    recordError("Error: same");
    debug("frame", frame);
  }
  flushDebugLog();
  std::vector<std::string> const lines = log.lines();
  long copies = 0, counts = 0, counted = 0;
  std::string const countStart = "(the line \"Error: same\" came ";
  for (std::string const& line : lines) {
    if (line == "Error: same") copies++;
    if (line.compare(0, countStart.size(), countStart) != 0) continue;
    counts++;
    counted += std::stol(line.substr(countStart.size()));
  }
  EXPECT_EQ(copies, 100);
  EXPECT_EQ(counted, 9900);
  EXPECT_LE(counts, 16);
  EXPECT_EQ(lines.size(), static_cast<size_t>(10000 + copies + counts));
}

// Two copies of the game started in one run folder: the second one's start-up empties the log
// while the first goes on writing.
TEST(DebugLog, ALogEmptiedByAnotherCopyOfTheGameHoldsNoHole) {
  LogCapture log;
  clearDebugFile();
  for (int i = 0; i < 50; i++) debug("first copy, line", i);
  int const status = child::run([] {
    clearDebugFile();
    debug("second copy starts");
    return 0;
  });
  ASSERT_EQ(status, 0);
  debug("first copy goes on");
  std::string const text = readFile(log.path);
  EXPECT_EQ(text.find('\0'), std::string::npos) << text.size() << " bytes";
  EXPECT_EQ(text, "second copy starts\nfirst copy goes on\n");
}

namespace {
// A scratch folder for log paths that cannot be written.
struct ScratchFolder {
  ScratchFolder() {
    char pattern[] = "/tmp/qorlogdirXXXXXX";
    path = mkdtemp(pattern);
  }
  ~ScratchFolder() {
    std::string const command = "rm -rf " + path;
    if (std::system(command.c_str()) != 0) std::perror(path.c_str());
  }
  std::string path;
};

// What the log said on standard error while it was emptied and written at `path`.
std::string stderrOfLogAt(std::string const& path) {
  char const* old = debugFile;
  debugFile = path.c_str();
  ::testing::internal::CaptureStderr();
  clearDebugFile();
  for (int i = 0; i < 5; i++) debug("lost line", i);
  recordError("Error: lost");
  flushDebugLog();
  std::string const said = ::testing::internal::GetCapturedStderr();
  debugFile = old;
  return said;
}
}  // namespace

// Made with folders in place of files and files in place of folders: root may write anything
// else.
TEST(DebugLog, ALogThatCannotBeWrittenIsSaidOnceOnStandardError) {
  ScratchFolder scratch;
  mkdir((scratch.path + "/folder").c_str(), 0755);
  mkdir((scratch.path + "/log-is-a-folder").c_str(), 0755);
  mkdir((scratch.path + "/log-is-a-folder/error.txt").c_str(), 0755);
  writeFile(scratch.path + "/file", "a file where the log's folder should be\n");
  struct Case {
    std::string path;
    std::string reason;
  };
  std::vector<Case> const cases = {
      {scratch.path + "/log-is-a-folder/error.txt", "Is a directory"},
      {scratch.path + "/file/error.txt", "Not a directory"},
      {scratch.path + "/no-folder/error.txt", "No such file or directory"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(stderrOfLogAt(c.path),
              "qor: the debug log \"" + c.path + "\" cannot be written: " + c.reason + "\n");
}

namespace {
// What a child said on standard error while running the body; its standard error is a pipe,
// which a file-size limit spares.
std::string stderrOfChild(std::function<void()> const& body, child::Options options, int& status) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  status = child::run(
      [&] {
        dup2(fds[1], 2);
        body();
        return 0;
      },
      options);
  ::close(fds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<size_t>(got));
  ::close(fds[0]);
  return said;
}
}  // namespace

// A log that opens but takes no more: the disk is full, or a file-size limit is reached (here
// after the first line).
TEST(DebugLog, ALogWhoseWritesFailIsSaidOnceOnStandardError) {
  LogCapture log;
  child::Options options;
  options.fileSizeLimit = 31;
  int status = -1;
  std::string const said = stderrOfChild(
      [] {
        signal(SIGXFSZ, SIG_IGN);
        clearDebugFile();
        for (int i = 0; i < 20; i++) debug("a line longer than the limit", i);
      },
      options, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(said, "qor: the debug log \"" + log.path + "\" cannot be written: File too large\n");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"a line longer than the limit 0"});
}

// A run folder that its player may not write: the game runs as an ordinary user, since root
// writes any folder.
TEST(DebugLog, ALogInAReadOnlyFolderIsSaidOnceOnStandardError) {
  ScratchFolder scratch;
  std::string const path = scratch.path + "/error.txt";
  ASSERT_EQ(chmod(scratch.path.c_str(), 0555), 0);
  child::Options options;
  options.bAsUser = true;
  int status = -1;
  std::string const said = stderrOfChild(
      [&path] {
        debugFile = path.c_str();
        clearDebugFile();
        for (int i = 0; i < 5; i++) debug("lost line", i);
      },
      options, status);
  if (status == child::kCannotDrop) GTEST_SKIP() << "cannot run as an ordinary user";
  ASSERT_EQ(status, 0);
  EXPECT_EQ(said, "qor: the debug log \"" + path + "\" cannot be written: Permission denied\n");
}

// A log that is a FIFO: with nobody reading it, its open would wait for a reader; with a reader
// that has stopped reading, each line would wait for room. Neither holds the game: the log says
// once on standard error that it cannot take lines, and loses them whole.
TEST(DebugLog, ALogThatWouldWaitIsSaidOnceAndTheCallersGoOn) {
  ScratchFolder scratch;
  std::string const path = scratch.path + "/error.txt";
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  struct Case {
    char const* name;
    bool bReader;
    std::string reason;
  };
  Case const cases[] = {
      {"nobody reads", false, "it is a FIFO that nobody reads: a line would wait for a reader"},
      {"its reader stopped", true, "it cannot take a line without waiting"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    int const reader = c.bReader ? open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    int status = -1;
    std::string const said = stderrOfChild(
        [&path] {
          // A log that waits ends the child here.
          alarm(20);
          debugFile = path.c_str();
          clearDebugFile();
          // Far more than a pipe holds.
          for (int i = 0; i < 100000; i++) debug("a line the log cannot take", i);
          flushDebugLog();
        },
        {}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(said, "qor: the debug log \"" + path + "\" cannot be written: " + c.reason + "\n");
    if (reader < 0) continue;
    std::string arrived;
    char buffer[4096];
    for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;)
      arrived.append(buffer, static_cast<size_t>(got));
    ::close(reader);
    // What the reader took before it stopped: whole lines, from the first.
    ASSERT_FALSE(arrived.empty());
    EXPECT_EQ(arrived.compare(0, 29, "a line the log cannot take 0\n"), 0);
    EXPECT_EQ(arrived.back(), '\n');
  }
}
