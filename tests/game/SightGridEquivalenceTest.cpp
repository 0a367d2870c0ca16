// A long fight among sweeping fences, played twice from the same start by a pilot who flies and
// fires as a player would: once with sight lines meeting the sweeping fences through the grid
// (the game), once scanning every one of them (bScanLooseFences). Every sight line of the
// game, as it is asked, must get the answer of the scan over the whole fence list, and both
// runs must ask the same sight lines in the same order and get the same answers. The shipped
// levels are flown the same way, each sight line checked against the scan.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameServices.h"
#include "core/ReferenceSwitches.h"
#include "core/TypedLists.h"
#include "game/Fence.h"
#include "game/FenceNode.h"
#include "game/FenceSightIndex.h"
#include "game/Level.h"
#include "game/PlaythroughPilot.h"
#include "geometry/Collisions.h"
#include "support/FencePosts.h"
#include "support/LogCapture.h"
#include "support/QorScenario.h"

namespace {
std::string const levelName = "sight_grid_scenario.lev";
// The run ends with the key and the button up, as the next run starts.
int const FRAMES = 420;

struct SightTest {
  Point a, b;
  bool bClear;
  int frame;
};

class SightGridEquivalenceTest : public PlaythroughTest {
 protected:
  void TearDown() override {
    setSightWatch(nullptr);
    bScanLooseFences = false;
    bMeetPilesOneByOne = false;
    std::remove(levelName.c_str());
  }

  // The level from its start, the same seed, clock and input every time; every sight line
  // asked is kept, and checked against the scan over every fence as it stands then.
  std::vector<SightTest> play(bool bScan, std::string const& level = levelName,
                              bool bOneByOne = false) {
    bScanLooseFences = bScan;
    bMeetPilesOneByOne = bOneByOne;
    // The program's first frame, in which rectangles answer their last place with the present
    // one, lies behind every run.
    if (bFirstCycle) {
      input.nextFrame();
      playFrame();
    }
    clock.now = 100000;
    std::srand(77);
    EXPECT_TRUE(loadLevel(level));
    EXPECT_TRUE(isFenceSightIndexReady());
    gridded = countGriddedFences();
    std::vector<Fence*> still;
    for (Fence* fence : fences.getVect())
      if (!fence->getNodeA()->hasPath() && !fence->getNodeB()->hasPath()) still.push_back(fence);
    std::vector<SightTest> tests;
    int frame = 0;
    setSightWatch([&](Point const& a, Point const& b, bool bClear) {
      tests.push_back(SightTest{a, b, bClear, frame});
      bool const bScanned = lineOfSightThrough(fences.getVect(), a, b);
      if (bClear != bScanned) mismatches++;
      if (!bScanned && lineOfSightThrough(still, a, b)) bySweeping++;
    });
    for (; frame < FRAMES; frame++) {
      if (player) player->setHealth(1e9f);
      // Circle slowly among the ships, firing in bursts.
      input.px = 400;
      input.moveTo(400 + (frame / 40 % 2 ? 10 : -7), 300);
      if (frame % 60 == 0) input.press('w');
      if (frame % 60 == 30) input.release('w');
      input.setButtons(0);
      if (frame % 12 < 4) input.pressLeft();
      input.nextFrame();
      playFrame();
    }
    setSightWatch(nullptr);
    bScanLooseFences = false;
    bMeetPilesOneByOne = false;
    return tests;
  }

  int mismatches = 0;
  int gridded = 0;
  // Sight lines that only sweeping fences block.
  int bySweeping = 0;
};
// Two plays asked the same sight lines, in the same order and frames, and had the same answers.
void expectSameSightLines(std::vector<SightTest> const& first, std::vector<SightTest> const& second,
                          char const* firstName, char const* secondName) {
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); i++) {
    SightTest const& f = first[i];
    SightTest const& o = second[i];
    ASSERT_TRUE(f.a.x == o.a.x && f.a.y == o.a.y && f.b.x == o.b.x && f.b.y == o.b.y &&
                f.bClear == o.bClear && f.frame == o.frame)
        << "sight line " << i << " of frame " << f.frame << " from " << f.a.x << " " << f.a.y
        << " to " << f.b.x << " " << f.b.y << ": " << f.bClear << " " << firstName << ", "
        << o.bClear << " " << secondName;
  }
}
}  // namespace

TEST_F(SightGridEquivalenceTest, SightLinesAmongSweepingFencesAnswerAsTheScanOverEveryFence) {
  LogCapture log;
  QorScenario s;
  s.ships = 60;
  s.fences = 200;
  s.movingFences = 100;
  s.spacing = 150;
  s.shipRadius = 1000;
  writeQorLevel(levelName, s);
  std::vector<SightTest> const grid = play(false);
  EXPECT_EQ(mismatches, 0) << "sight lines through the grid that the scan answers otherwise";
  EXPECT_GE(gridded, 100);
  std::vector<SightTest> const scan = play(true);
  EXPECT_EQ(mismatches, 0);
  expectSameSightLines(grid, scan, "with the grid", "by the scan");
  // The fight is one that matters: many sight lines in every part of it, blocked and clear,
  // and many blocked by sweeping fences alone.
  int blocked = 0;
  for (SightTest const& t : grid) blocked += !t.bClear;
  EXPECT_GT(grid.size(), 5000u);
  EXPECT_GT(blocked, 2000);
  EXPECT_GT(static_cast<int>(grid.size()) - blocked, 1000);
  EXPECT_GT(bySweeping, 1000);
  EXPECT_EQ(grid.back().frame, FRAMES - 1);
}

// A chain of posts piled on one spot among still fences, the pile met by the pile (the game) and
// entry by entry (bMeetPilesOneByOne): the same sight lines, each answered as the scan does.
TEST_F(SightGridEquivalenceTest, SightLinesAcrossAPileAnswerAsTheScanAndAsEntryByEntry) {
  LogCapture log;
  std::ofstream(levelName.c_str()) << piledFenceLevel(201, 30, 100);
  std::vector<SightTest> const byPile = play(false);
  EXPECT_EQ(mismatches, 0) << "sight lines across the pile that the scan answers otherwise";
  EXPECT_EQ(gridded, 200);
  std::vector<SightTest> const oneByOne = play(false, levelName, true);
  EXPECT_EQ(mismatches, 0);
  expectSameSightLines(byPile, oneByOne, "by the pile", "one by one");
  int blocked = 0;
  for (SightTest const& t : byPile) blocked += !t.bClear;
  EXPECT_GT(byPile.size(), 1000u);
  EXPECT_GT(blocked, 100);
  EXPECT_GT(bySweeping, 20) << "sight lines the pile alone blocks";
}

// The shipped levels hold a few sweeping fences each, which every sight line tests.
TEST_F(SightGridEquivalenceTest, SightLinesOfTheShippedLevelsAnswerAsTheScanOverEveryFence) {
  LogCapture log;
  for (char const* level :
       {"outpost.lev", "gauntlet.lev", "crossfire.lev", "sweepers.lev", "fortress.lev"}) {
    SCOPED_TRACE(level);
    std::vector<SightTest> const tests = play(false, level);
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(gridded, 0);
    EXPECT_GT(tests.size(), 100u);
  }
}
