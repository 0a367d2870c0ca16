// Sight lines consult the obstacle tree and the grid of sweeping fences for the fences near
// them. On random levels (fixed seeds) with still and sweeping fences, fences reaching past the
// level's edge, long sweeping fences and fences that join after the tree was built, every sight
// line must get the answer of the scan over every fence.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameServices.h"
#include "core/GetParents.h"
#include "core/TypedLists.h"
#include "game/Fence.h"
#include "game/FenceNode.h"
#include "game/FenceSightIndex.h"
#include "game/ObstacleTree.h"
#include "game/QorObjMan.h"
#include "game/Regions.h"
#include "geometry/Collisions.h"
#include "presentation/View.h"
#include "support/FencePosts.h"
#include "support/LogCapture.h"

namespace {
class SightNarrowingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    readHeirarchy();
    bFirstCycle = false;
    worldBounds.setRect(0, 0, 3000, 3000);
    setUpRegions();
  }
  void TearDown() override {
    clearObstacleTree();
    objMan.deleteObjects(true);
    bFirstCycle = true;
  }
  // Chains of posts, some riding paths, some placed beyond the level's edge.
  void makeLevel(unsigned seed) {
    std::mt19937 random(seed);
    makeFenceChains(random, FenceChains{-200, 3200, 60, 15}, [](int) {});
    buildTheFences();
  }
  // The fences of the posts made, their paths linked, and the obstacle tree built over them.
  void buildTheFences() {
    buildAllFences();
    for (int i = 0; i < pathFollowers.size(); i++) pathFollowers.at(i)->connectPathNodes();
    clearObstacleTree();
    buildObstacleTree();
  }
  // Sight lines of every length up to a screen and a half, many of them through fences.
  void expectScanAnswers(unsigned seed, int& blocked, int& clear) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(-300, 3300);
    std::uniform_real_distribution<float> reach(-1200, 1200);
    for (int i = 0; i < 3000; i++) {
      Point a(place(random), place(random));
      Point b(a.x + reach(random), a.y + reach(random));
      if (i % 10 == 0) b = a;
      bool bScan = lineOfSightThrough(fences.getVect(), a, b);
      ASSERT_EQ(lineOfSight(a, b), bScan)
          << "from " << a.x << " " << a.y << " to " << b.x << " " << b.y;
      (bScan ? clear : blocked)++;
    }
  }
  LogCapture log;
};
}  // namespace

TEST_F(SightNarrowingTest, NarrowedSightAnswersAsTheScanOverEveryFence) {
  for (unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE(seed);
    makeLevel(seed);
    ASSERT_GT(fences.size(), 100);
    EXPECT_TRUE(isFenceSightIndexReady());
    int blocked = 0, clear = 0;
    expectScanAnswers(seed, blocked, clear);
    // Posts ride their paths: the sweeping fences move, the still ones stay filed.
    for (int frame = 0; frame < 40; frame++) objMan.processObjects();
    expectScanAnswers(seed + 100, blocked, clear);
    EXPECT_GT(blocked, 1000);
    EXPECT_GT(clear, 1000);
    clearObstacleTree();
    objMan.deleteObjects(true);
  }
}

// The centre lines of filed fences are kept between sight lines: a fence whose corners change
// (here each still fence drawn in to the middle half of its line, within the area it was filed
// under) is seen where it stands now, by sight lines asked before and after the change.
TEST_F(SightNarrowingTest, AFenceWhoseCornersChangeIsSeenWhereItStandsNow) {
  makeLevel(41);
  int blocked = 0, clear = 0;
  expectScanAnswers(41, blocked, clear);
  int changed = 0;
  for (int i = 0; i < fences.size(); i++) {
    Fence* fence = fences.at(i);
    if (fence->getNodeA()->hasPath() || fence->getNodeB()->hasPath()) continue;
    Point const a = fence->getPointA(), b = fence->getPointB();
    Point const quarter((b.x - a.x) / 4, (b.y - a.y) / 4);
    fence->setMidpoints(a + quarter, b - quarter, fenceWidth);
    changed++;
  }
  ASSERT_GT(changed, 100);
  expectScanAnswers(41, blocked, clear);
  expectScanAnswers(42, blocked, clear);
}

TEST_F(SightNarrowingTest, AFenceThatJoinsAfterTheBuildIsSeenAtOnce) {
  makeLevel(21);
  // Across the whole level, in a gap of its own: no other fence stands on this line.
  Fence* late = new Fence(Point(-500, -100), Point(3500, -100));
  objMan.newObject(late);
  EXPECT_FALSE(lineOfSight(Point(1500, -300), Point(1500, -50)));
  int blocked = 0, clear = 0;
  expectScanAnswers(22, blocked, clear);
  // The next build files it with the others.
  clearObstacleTree();
  buildObstacleTree();
  EXPECT_TRUE(isFenceSightIndexReady());
  EXPECT_FALSE(lineOfSight(Point(1500, -300), Point(1500, -50)));
  expectScanAnswers(23, blocked, clear);
}

// Spokes from a hub that rides a path to still posts on a ring: the long spokes cover too many
// cells of the grid and go on the list every sight line tests, the short ones are filed in
// cells; both are met where they sweep to.
TEST_F(SightNarrowingTest, LongSweepingFencesAreMetAsTheShortOnes) {
  int const spokes = 200;
  std::vector<int> rim;
  for (int i = 0; i < spokes; i++) rim.push_back(2 + i);
  std::istringstream hub(movingPostRecord(1500, 1500, 1, rim, 1900, 1700, 1000));
  FenceNode* post = new FenceNode;
  post->initFromFile(hub);
  objMan.newObject(post);
  for (int i = 0; i < spokes; i++) {
    double const turn = i * 6.2831853 / spokes;
    float const reach = i % 2 ? 1400.0f : 200.0f;
    std::istringstream in(postRecord(1500 + reach * static_cast<float>(std::cos(turn)),
                                     1500 + reach * static_cast<float>(std::sin(turn)), 2 + i, {}));
    post = new FenceNode;
    post->initFromFile(in);
    objMan.newObject(post);
  }
  buildTheFences();
  ASSERT_EQ(countGriddedFences(), spokes);
  EXPECT_GT(countWideFences(), 0);
  EXPECT_LT(countWideFences(), spokes);
  int blocked = 0, clear = 0;
  expectScanAnswers(51, blocked, clear);
  for (int frame = 0; frame < 300; frame++) objMan.processObjects();
  expectScanAnswers(52, blocked, clear);
  EXPECT_GT(blocked, 1000);
  EXPECT_GT(clear, 1000);
}

TEST_F(SightNarrowingTest, AFenceThatLeavesDropsTheIndex) {
  makeLevel(31);
  Fence* gone = fences.at(0);
  objMan.deleteObject(gone, true);
  EXPECT_FALSE(isFenceSightIndexReady());
  int blocked = 0, clear = 0;
  expectScanAnswers(32, blocked, clear);
}

// A chain of posts piled on one spot among the random chains, its ends alternating between two
// paths side by side, so that the pile's fences lie on one another facing both ways: as the pile
// sweeps across the grid's cells, its fences leave and join the cells' lists among the other
// fences there, and every sight line still gets the answer of the scan.
TEST_F(SightNarrowingTest, APileOfSweepingFencesIsMetAsTheScanMeetsIt) {
  std::mt19937 random(61);
  makeFenceChains(random, FenceChains{-200, 3200, 60, 15}, [](int) {});
  int const posts = 401;
  for (int k = 0; k < posts; k++) {
    float const x = k % 2 ? 330.0f : 300.0f;
    std::vector<int> links;
    if (k + 1 < posts) links.push_back(5001 + k);
    std::istringstream in(
        movingPostRecord(x, 300, 5000 + k, links, x + 2300, 2500, 200000 + 2 * k));
    FenceNode* post = new FenceNode;
    post->initFromFile(in);
    objMan.newObject(post);
  }
  buildTheFences();
  ASSERT_GE(countGriddedFences(), posts - 1);
  unsigned long long const filed = countSightFilingWork();
  int blocked = 0, clear = 0;
  for (int round = 0; round < 4; round++) {
    expectScanAnswers(62 + round, blocked, clear);
    for (int frame = 0; frame < 100; frame++) objMan.processObjects();
  }
  // The pile left its first cells and was filed again on its way.
  EXPECT_GT(countSightFilingWork() - filed, 4ull * posts);
  EXPECT_GT(blocked, 1000);
  EXPECT_GT(clear, 1000);
}
