// A level whose level time is no whole number, reached as a player reaches it (']' in play,
// 'l' in the editor): the value is refused with a log line naming the file and the record, and
// the rest of the level is played as the file holds it.
#include <SDL.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "EditorFixture.h"
#include "core/TypedLists.h"
#include "game/Level.h"
#include "game/QorObjMan.h"

class LevelTimeRecordTest : public EditorFixture {
 protected:
  // The second level of the episode with its level time line replaced; the scratch folder's
  // link to the shipped file goes first, so the shipped file stays as it is.
  void writeSecondLevel(std::string const& timeLine) {
    if (shipped.empty()) shipped = readFile("gauntlet.lev");
    std::string text = shipped;
    std::string const head = "-100 0 1700 5000\n2700\n";
    size_t const at = text.find(head);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, head.size(), "-100 0 1700 5000\n" + timeLine);
    std::filesystem::remove("gauntlet.lev");
    writeFile("gauntlet.lev", text);
  }

  std::string shipped;

  int logLinesWith(std::string const& text) {
    int count = 0;
    for (std::string const& line : log.lines())
      if (line.find(text) != std::string::npos) count++;
    return count;
  }
};

TEST_F(LevelTimeRecordTest, ALevelTimeThatIsNoWholeNumberIsRefusedAndTheLevelPlayed) {
  // The level as shipped, for what it holds.
  tapKey(']');
  ASSERT_EQ(getCurrLevel(), "gauntlet.lev");
  // (The play state has counted down this frame's time already.)
  ASSERT_GT(getLevelTime(), 2600);
  int const posts = countOfType(objMan, "FenceNode");
  int const ships = static_cast<int>(allShips.size());
  int const numLines = static_cast<int>(lines.size());
  ASSERT_GT(posts, 0);
  tapKey('[');

  struct Case {
    char const* name;
    std::string timeLine;
    std::string refused;
  };
  Case const cases[] = {
      {"a fraction", "2.5\n", "2.5"},
      {"an exponent", "1e308\n", "1e308"},
      {"past an int", "99999999999\n", "99999999999"},
      {"a number and more", "300x\n", "300x"},
      // -1 is no limit; below it the time would run out in the first frame.
      {"below no limit", "-5\n", "-5"},
      // The objects follow at once: the first record's name is where the time would be.
      {"no time line", "", "FenceNode"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    writeSecondLevel(c.timeLine);
    tapKey(']');
    ASSERT_EQ(getCurrLevel(), "gauntlet.lev");
    EXPECT_EQ(logLinesWith("Error: level record refused: gauntlet.lev level time " + c.refused), 1)
        << log.text();
    EXPECT_NE(player, nullptr);
    EXPECT_EQ(countOfType(objMan, "FenceNode"), posts);
    EXPECT_EQ(static_cast<int>(allShips.size()), ships);
    EXPECT_EQ(static_cast<int>(lines.size()), numLines);
    // No time limit: no time shown, and the level goes on.
    frame(3);
    EXPECT_EQ(getLevelTime(), -1);
    EXPECT_EQ(info[5].find("Level Time"), std::string::npos);
    EXPECT_EQ(getCurrLevel(), "gauntlet.lev");
    tapKey('[');
  }
}

// The editor looks at a typed name's level before it asks about unsaved work; the refusal is
// logged once, by the load.
TEST_F(LevelTimeRecordTest, ALoadInTheEditorLogsTheRefusalOnce) {
  writeSecondLevel("2.5\n");
  tapKey('t');
  input.tap('l');
  input.nextFrame();
  queueTyped("gauntlet");
  frame();
  EXPECT_EQ(getCurrLevel(), "gauntlet.lev");
  EXPECT_EQ(logLinesWith("Error: level record refused: gauntlet.lev level time 2.5"), 1)
      << log.text();
  EXPECT_GT(countOfType(editObjMan, "FenceNode"), 0);
  EXPECT_EQ(countOfType(editObjMan, "PlayerShip"), 1);
}

// The editor keeps the level time it loaded: gauntlet's 90 seconds survive a Ctrl+S, and the
// round trip through the scratch level ('t', 't'), after which play counts them down again.
TEST_F(LevelTimeRecordTest, TheEditorSavesTheLevelTimeItLoaded) {
  ownCopyOf("gauntlet.lev");
  tapKey(']');
  ASSERT_EQ(getCurrLevel(), "gauntlet.lev");
  // The line after the bounds, which follow the trigger tree.
  auto savedTime = [] {
    std::string const text = readFile("gauntlet.lev");
    std::string const treeEnd = "</triggerRoot>\n";
    size_t const at = text.find(treeEnd);
    if (at == std::string::npos) return std::string();
    std::istringstream rest(text.substr(at + treeEnd.size()));
    std::string bounds, time;
    std::getline(rest, bounds);
    std::getline(rest, time);
    return time;
  };
  tapKey('t');
  ctrlTap('s');
  ASSERT_EQ(info[1], "Saved.");
  EXPECT_EQ(savedTime(), "2700");
  // Back to play through the scratch level: the limit is there, counting down.
  tapKey('t');
  frame(2);
  EXPECT_GT(getLevelTime(), 2600);
  EXPECT_LE(getLevelTime(), 2700);
  EXPECT_EQ(info[5].find("Level Time"), 0u) << info[5];
  // And into the editor again from the scratch level, and saved.
  tapKey('t');
  ctrlTap('s');
  ASSERT_EQ(info[1], "Saved.");
  EXPECT_EQ(savedTime(), "2700");
  // A cleared level has no limit.
  tapKey('c');
  ASSERT_EQ(editObjMan.size(), 0);
  tapKey('t');
  frame(2);
  EXPECT_EQ(getLevelTime(), -1);
}
