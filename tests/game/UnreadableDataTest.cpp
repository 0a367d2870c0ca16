// The real start-up in a run folder where one piece qor reads is missing, a folder, empty or a
// broken link: the log names the piece and the reason, and a game left without a level ends
// with status 1, saying why on the console. A level that logs two errors every frame keeps a
// log of bounded size.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/Files.h"
#include "core/GetParents.h"
#include "game/Console.h"
#include "game/Level.h"
#include "support/ChildProcess.h"
#include "support/FreshQorGlobals.h"
#include "support/QorScreen.h"
#include "support/ScriptedInput.h"
#include "support/TextFiles.h"

namespace {
enum class Damage {
  kMissing,
  kFolder,
  kEmpty,
  kBrokenLink,
  kCutShort,
  // No regular file: reading would wait for a writer, or never end.
  kFifo,
  kLinkToZeros,
  kLinkToRandom,
  // A link to the folder that holds it: a listing that follows it never ends.
  kLinkToItsFolder,
  // One byte past the largest data file, with no disk taken (a sparse file).
  kTooLarge,
};

// A run folder made from the staged one: every file linked, the data folder and the log folder
// its own, so that a piece can be taken away or replaced.
class RunFolder {
 public:
  RunFolder() {
    char here[4096];
    if (!getcwd(here, sizeof here)) return;
    staged = here;
    char pattern[] = "/tmp/qorbrokenXXXXXX";
    path = mkdtemp(pattern);
    std::string const command =
        "cd " + path + " && for f in " + staged +
        "/*; do case \"$f\" in */xml|*/C:) ;; *) ln -s \"$f\" . ;; esac; done && "
        "mkdir -p C:/C xml && ln -s " +
        staged + "/xml/*.xml xml/";
    bMade = std::system(command.c_str()) == 0;
  }
  ~RunFolder() {
    if (chdir(staged.c_str()) != 0) std::perror(staged.c_str());
    std::string const command = "rm -rf " + path;
    if (std::system(command.c_str()) != 0) std::perror(path.c_str());
  }
  RunFolder(RunFolder const&) = delete;
  RunFolder& operator=(RunFolder const&) = delete;

  void damage(std::string const& piece, Damage how) {
    std::string const where = path + "/" + piece;
    std::string const command = "rm -rf '" + where + "'";
    if (std::system(command.c_str()) != 0) bMade = false;
    if (how == Damage::kFolder) mkdir(where.c_str(), 0755);
    if (how == Damage::kEmpty) writeFile(where, "");
    if (how == Damage::kCutShort) writeFile(where, "<xml> <zoom> 2");
    if (how == Damage::kBrokenLink && symlink((where + ".gone").c_str(), where.c_str()) != 0)
      bMade = false;
    if (how == Damage::kFifo && mkfifo(where.c_str(), 0644) != 0) bMade = false;
    char const* const target = how == Damage::kLinkToZeros       ? "/dev/zero"
                               : how == Damage::kLinkToRandom    ? "/dev/urandom"
                               : how == Damage::kLinkToItsFolder ? "."
                                                                 : nullptr;
    if (target && symlink(target, where.c_str()) != 0) bMade = false;
    if (how == Damage::kTooLarge && truncate(makeEmpty(where).c_str(), kLargestDataFile + 1) != 0)
      bMade = false;
  }

  std::string staged;
  std::string path;
  bool bMade = false;

 private:
  static std::string makeEmpty(std::string const& where) {
    writeFile(where, "");
    return where;
  }
};

struct StartUp {
  int status = -1;
  std::vector<std::string> log;
  std::string console;
};

// Starts qor in the folder as a player does, and puts the process back as it was.
StartUp startIn(RunFolder const& folder) {
  StartUp result;
  if (chdir(folder.path.c_str()) != 0) return result;
  setExitHook([&result](int status) { result.status = status; });
  ::testing::internal::CaptureStderr();
  startQorInAWindow();
  result.console = ::testing::internal::GetCapturedStderr();
  flushDebugLog();
  std::string const log = readFile("C:/C/error.txt");
  size_t start = 0;
  for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
    result.log.push_back(log.substr(start, end - start));
  if (chdir(folder.staged.c_str()) != 0) result.status = -2;
  putBackFreshQorGlobals();
  getHeirarchy().clear();
  return result;
}

bool holds(std::vector<std::string> const& lines, std::string const& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string const kEveryLevel[] = {"outpost.lev", "gauntlet.lev", "crossfire.lev", "sweepers.lev",
                                   "fortress.lev"};
}  // namespace

TEST(UnreadableDataTest, EachPieceThatGivesNothingIsNamedInTheLogWithTheReason) {
  struct Case {
    std::vector<std::string> pieces;
    Damage how;
    std::string line;
  };
  std::vector<Case> const cases = {
      {{"xml/settings.xml"},
       Damage::kMissing,
       "Error: data file could not be read: xml/settings.xml (No such file or directory)"},
      {{"xml/settings.xml"},
       Damage::kFolder,
       "Error: data file could not be read: xml/settings.xml (a folder holding no file)"},
      {{"xml/settings.xml"},
       Damage::kEmpty,
       "Error: data file could not be read: xml/settings.xml (the file is empty)"},
      {{"xml/settings.xml"},
       Damage::kCutShort,
       "Error: hit end of file in readElement xml/settings.xml"},
      {{"xml/ships.xml"},
       Damage::kEmpty,
       "Error: data file could not be read: xml/ships.xml (the file is empty)"},
      {{"xml/ships.xml"},
       Damage::kBrokenLink,
       "Error: data file could not be read: xml/ships.xml (No such file or directory)"},
      {{"xml/weapons.xml"},
       Damage::kMissing,
       "Error: data file could not be read: xml/weapons.xml (No such file or directory)"},
      {{"xml/weapons.xml"},
       Damage::kEmpty,
       "Error: data file could not be read: xml/weapons.xml (the file is empty)"},
      {{"heirarchy.hcy"},
       Damage::kFolder,
       "Error: class table could not be read: heirarchy.hcy (Is a directory)"},
      {{"heirarchy.hcy"},
       Damage::kEmpty,
       "Error: class table could not be read: heirarchy.hcy (the file is empty)"},
      {{"outpost.lev"},
       Damage::kMissing,
       "Error: failed to load level: outpost.lev (No such file or directory)"},
      {{"outpost.lev"},
       Damage::kFolder,
       "Error: failed to load level: outpost.lev (Is a directory)"},
      {{"outpost.lev"},
       Damage::kEmpty,
       "Error: failed to load level: outpost.lev (the file is empty)"},
  };
  for (Case const& c : cases) {
    RunFolder folder;
    for (std::string const& piece : c.pieces) folder.damage(piece, c.how);
    ASSERT_TRUE(folder.bMade);
    StartUp const started = startIn(folder);
    EXPECT_TRUE(holds(started.log, c.line)) << c.line << "\nnot in the log:\n"
                                            << ::testing::PrintToString(started.log);
    // The game goes on without what the piece held.
    EXPECT_EQ(started.status, -1) << c.line;
  }
}

// A piece that is no regular file or too large is refused before it is read: a FIFO would hold
// the start for good, /dev/zero fill the memory, links to their own folder make a listing
// without end. The log names it with the reason, and the game goes on without it.
TEST(UnreadableDataTest, EachPieceThatIsNoDataFileIsRefusedWithTheReason) {
  std::string const notRegular = " (a FIFO, not a regular file)";
  std::string const device = " (a device, not a regular file)";
  std::string const tooLarge =
      " (too large for a data file: " + std::to_string(kLargestDataFile + 1) + " bytes, at most " +
      std::to_string(kLargestDataFile) + ")";
  std::string const listedAlready = " (a folder listed already, reached again through a link)";
  struct Case {
    std::vector<std::string> pieces;
    Damage how;
    std::vector<std::string> lines;
  };
  std::vector<Case> const cases = {
      {{"xml/ships.xml"},
       Damage::kFifo,
       {"Error: data file could not be read: xml/ships.xml" + notRegular}},
      {{"xml/extra.xml"},
       Damage::kFifo,
       {"Error: data file could not be read: xml/extra.xml" + notRegular}},
      {{"outpost.lev"}, Damage::kFifo, {"Error: failed to load level: outpost.lev" + notRegular}},
      {{"heirarchy.hcy"},
       Damage::kFifo,
       {"Error: class table could not be read: heirarchy.hcy" + notRegular}},
      {{"xml/settings.xml"},
       Damage::kLinkToZeros,
       {"Error: data file could not be read: xml/settings.xml" + device}},
      {{"outpost.lev"},
       Damage::kLinkToRandom,
       {"Error: failed to load level: outpost.lev" + device}},
      {{"heirarchy.hcy"},
       Damage::kLinkToZeros,
       {"Error: class table could not be read: heirarchy.hcy" + device}},
      {{"xml/a.xml", "xml/b.xml"},
       Damage::kLinkToItsFolder,
       {"Error: data file could not be read: xml/a.xml" + listedAlready,
        "Error: data file could not be read: xml/b.xml" + listedAlready}},
      {{"xml/weapons.xml"},
       Damage::kLinkToItsFolder,
       {"Error: data file could not be read: xml/weapons.xml" + listedAlready}},
      {{"outpost.lev"}, Damage::kTooLarge, {"Error: failed to load level: outpost.lev" + tooLarge}},
      {{"xml/settings.xml"},
       Damage::kTooLarge,
       {"Error: data file could not be read: xml/settings.xml" + tooLarge}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.lines.front());
    RunFolder folder;
    for (std::string const& piece : c.pieces) folder.damage(piece, c.how);
    ASSERT_TRUE(folder.bMade);
    StartUp const started = startIn(folder);
    // Each named once, and the game goes on without it, as without a missing piece.
    for (std::string const& line : c.lines)
      EXPECT_EQ(std::count(started.log.begin(), started.log.end(), line), 1)
          << line << "\nnot once in the log:\n"
          << ::testing::PrintToString(started.log);
    EXPECT_EQ(started.status, -1);
  }
}

TEST(UnreadableDataTest, AGameLeftWithoutALevelEndsWithStatus1AndSaysWhyOnTheConsole) {
  std::string const noEpisodesFile =
      "no episode to play: \"xml/episodes.xml\" is missing (No such file or directory)";
  struct Case {
    std::vector<std::string> pieces;
    Damage how;
    std::string why;
  };
  std::vector<Case> const cases = {
      {{"xml"}, Damage::kFolder, noEpisodesFile},
      {{"xml/episodes.xml"}, Damage::kMissing, noEpisodesFile},
      {{"xml/episodes.xml"},
       Damage::kEmpty,
       "no episode to play: \"xml/episodes.xml\" cannot be read (the file is empty)"},
      {{"xml/episodes.xml"},
       Damage::kFolder,
       "no episode to play: \"xml/episodes.xml\" is a folder"},
      {{std::begin(kEveryLevel), std::end(kEveryLevel)},
       Damage::kMissing,
       "no level of the episodes could be loaded: the debug log \"C:/C/error.txt\" says why"},
  };
  for (Case const& c : cases) {
    RunFolder folder;
    for (std::string const& piece : c.pieces) folder.damage(piece, c.how);
    ASSERT_TRUE(folder.bMade);
    StartUp const started = startIn(folder);
    EXPECT_EQ(started.status, 1) << c.why;
    EXPECT_NE(started.console.find("qor: cannot start: " + c.why + "\n"), std::string::npos)
        << c.why << "\nnot on the console:\n"
        << started.console;
    EXPECT_TRUE(holds(started.log, "Error: " + c.why)) << c.why << "\nnot in the log:\n"
                                                       << ::testing::PrintToString(started.log);
  }
}

// A level whose victory condition is unknown logs two errors every frame, one after the other.
TEST(UnreadableDataTest, TwoErrorsEveryFrameKeepTheLogBounded) {
  RunFolder folder;
  folder.damage("xml/episodes.xml", Damage::kMissing);
  writeFile(folder.path + "/xml/episodes.xml",
            "<xml> <episode> <level> <name> outpost.lev </name> <victory> bogus </victory> "
            "</level> </episode> </xml>");
  ASSERT_TRUE(folder.bMade);
  ASSERT_EQ(chdir(folder.path.c_str()), 0);
  startQorInAWindow();
  ScriptedInput input;
  bLockFps = false;
  ASSERT_EQ(getVictoryCondition(), "bogus");
  int const frames = 1000;
  for (int frame = 0; frame < frames; frame++) runFrame();
  flushDebugLog();
  std::string const progress = "Error: unrecognized victory condition in getProgress: bogus";
  std::string const log = readFile("C:/C/error.txt");
  size_t lines = 0, progressLines = 0;
  size_t start = 0;
  for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
    lines++;
    if (log.compare(start, end - start, progress) == 0) progressLines++;
  }
  EXPECT_LE(progressLines, 100u);
  EXPECT_LT(lines, 300u) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
  // What was held back is counted, not lost.
  EXPECT_NE(log.find("(the line \"" + progress + "\" came "), std::string::npos)
      << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
}

// A debug log that is a FIFO nobody reads would hold the start at its first line, before any
// window: the log says once on standard error that it cannot take lines, and the game plays.
TEST(UnreadableDataTest, ALogThatWouldWaitIsSaidOnceAndTheGamePlays) {
  RunFolder folder;
  folder.damage("C:/C/error.txt", Damage::kFifo);
  ASSERT_TRUE(folder.bMade);
  int const kPlayed = 93;
  child::LogPipe console;
  int const status = child::run([&] {
    // A start held at the log ends the child here.
    alarm(120);
    int const fd = open(console.path().c_str(), O_WRONLY);
    if (fd >= 0) dup2(fd, 2);
    if (chdir(folder.path.c_str()) != 0) return 2;
    startQorInAWindow();
    ScriptedInput input;
    bLockFps = false;
    for (int frame = 0; frame < 30; frame++) runFrame();
    return getCurrLevel() == "outpost.lev" ? kPlayed : 3;
  });
  std::string const told = console.text();
  EXPECT_EQ(status, kPlayed) << told;
  std::string const line =
      "qor: the debug log \"C:/C/error.txt\" cannot be written: it is a FIFO that nobody reads: a "
      "line would wait for a reader\n";
  size_t const first = told.find(line);
  EXPECT_NE(first, std::string::npos) << told;
  EXPECT_EQ(told.find("debug log", first + line.size()), std::string::npos) << told;
}
