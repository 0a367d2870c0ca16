// A chain of posts piled on one spot, every fence sweeping the same diagonal in step, with
// pirates asking sight lines across it, played as a player would. The work of the sight index is
// counted, not timed: filing the pile where it stands each frame must cost a few list entries a
// fence, and a sight line meets the pile by its few distinct fences, where entry by entry they
// cost the pile's square and the pile a sight line. Escape is answered on its frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/ReferenceSwitches.h"
#include "core/TypedLists.h"
#include "game/Console.h"
#include "game/FenceSightIndex.h"
#include "game/Level.h"
#include "game/PlaythroughPilot.h"
#include "support/FencePosts.h"
#include "support/LogCapture.h"

namespace {
int const POSTS = 2001;

struct ProgramEnded {
  int status;
};

class FencePileTest : public PlaythroughTest {
 protected:
  void SetUp() override {
    PlaythroughTest::SetUp();
    setSightWatch([this](Point const&, Point const&, bool) { sightLines++; });
  }
  void writeLevel(int still) {
    std::ofstream(levelName.c_str()) << piledFenceLevel(POSTS, 30, still);
  }
  void TearDown() override {
    setSightWatch(nullptr);
    setExitHook(nullptr);
    std::remove(levelName.c_str());
  }

  // One frame of a pilot circling and firing, with the index's work of the frame.
  void playCounted(int frame) {
    if (player) player->setHealth(1e9f);
    input.px = 400;
    input.moveTo(405, 300);
    input.setButtons(0);
    if (frame % 12 < 4) input.pressLeft();
    input.nextFrame();
    unsigned long long const filing = countSightFilingWork();
    unsigned long long const tests = countSightSegmentTests();
    sightLines = 0;
    playFrame();
    filingWork = countSightFilingWork() - filing;
    segmentTests = countSightSegmentTests() - tests;
  }

  std::string levelName = "fence-pile-" + std::to_string(getpid()) + ".lev";
  unsigned long long sightLines = 0;
  unsigned long long filingWork = 0;
  unsigned long long segmentTests = 0;
};
}  // namespace

// The pile alone, and among still fences, which the obstacle tree holds beside the pile.
TEST_F(FencePileTest, APileOfSweepingFencesCostsByThePileNotItsSquare) {
  LogCapture log;
  // Still fences, and the fences a sight line may test or meet in the tree: the two ways round
  // of the pile's fence in each cell it passes through, and a still fence in each of those.
  struct Case {
    int still;
    unsigned long long perSightLine;
  };
  for (Case const& c : {Case{0, 64}, Case{200, 128}}) {
    int const still = c.still;
    SCOPED_TRACE(still);
    writeLevel(still);
    ASSERT_TRUE(loadLevel(levelName));
    ASSERT_EQ(fences.size(), POSTS - 1 + still);
    ASSERT_EQ(countGriddedFences(), POSTS - 1);
    unsigned long long totalFiling = 0, totalLines = 0;
    for (int frame = 0; frame < 60; frame++) {
      SCOPED_TRACE(frame);
      playCounted(frame);
      totalFiling += filingWork;
      totalLines += sightLines;
      // A fence leaves and joins at most 16 cells a frame; sought entry by entry, the pile's
      // fences leaving a cell are some 2,000,000 entries.
      EXPECT_LE(filingWork, 40ull * POSTS);
      // Entry by entry, some 2,000 fences in each of the pile's cells, and the pile again in
      // each leaf of the tree it reaches.
      EXPECT_LE(segmentTests, c.perSightLine * (sightLines + 1));
    }
    // The pile moved across cells, and the pirates looked across the level.
    EXPECT_GT(totalFiling, 4ull * POSTS);
    EXPECT_GT(totalLines, 100u);
  }
}

TEST_F(FencePileTest, EscapeEndsAPiledLevelOnItsFrame) {
  LogCapture log;
  writeLevel(0);
  ASSERT_TRUE(loadLevel(levelName));
  // The frames before it stay within the work of the pile, not its square.
  for (int frame = 0; frame < 20; frame++) {
    playCounted(frame);
    EXPECT_LE(filingWork, 40ull * POSTS);
    EXPECT_LE(segmentTests, 128 * sightLines + 128);
  }
  setExitHook([](int status) { throw ProgramEnded{status}; });
  input.press(SDLK_ESCAPE);
  int status = -1;
  try {
    playCounted(20);
  } catch (ProgramEnded const& ended) {
    status = ended.status;
  }
  EXPECT_EQ(status, 0) << "Escape answered on the frame it was pressed";
  input.release(SDLK_ESCAPE);
  input.nextFrame();
}
