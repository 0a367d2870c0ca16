// The real start-up in a run folder where one piece qor reads is missing, a folder, empty or a
// broken link: the log names the piece and the reason, and a game left without a level ends
// with status 1, saying why on the console. A level that logs two errors every frame keeps a
// log of bounded size.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/GetParents.h"
#include "game/Console.h"
#include "game/Level.h"
#include "support/FreshQorGlobals.h"
#include "support/QorScreen.h"
#include "support/ScriptedInput.h"
#include "support/TextFiles.h"

namespace {
enum class Damage { kMissing, kFolder, kEmpty, kBrokenLink, kCutShort };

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
  }

  std::string staged;
  std::string path;
  bool bMade = false;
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
       "Error: hit end of file in readElement xml/settings.xml (the file is empty)"},
      {{"xml/settings.xml"},
       Damage::kCutShort,
       "Error: hit end of file in readElement xml/settings.xml"},
      {{"xml/ships.xml"},
       Damage::kEmpty,
       "Error: hit end of file in readElement xml/ships.xml (the file is empty)"},
      {{"xml/ships.xml"},
       Damage::kBrokenLink,
       "Error: hit end of file in readElement xml/ships.xml (No such file or directory)"},
      {{"xml/weapons.xml"},
       Damage::kMissing,
       "Error: data file could not be read: xml/weapons.xml (No such file or directory)"},
      {{"xml/weapons.xml"},
       Damage::kEmpty,
       "Error: hit end of file in readElement xml/weapons.xml (the file is empty)"},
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
