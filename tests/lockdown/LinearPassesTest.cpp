// Every pass over the world costs by the level, not by pairs of its objects: a door meets
// the bodies near it, and a guard or tank looking ahead asks the doors near it. The work is
// counted (bodies a door looks at, walls a look ahead tests), not timed: a level of every
// kind of object, played with the button held, must stay within a few tests per object
// each frame, where a walk over whole lists makes doors times bodies of them.
#include <string>

#include "../support/LockdownScenario.h"
#include "WorldHarness.h"
#include "bench/LockdownHostileFiles.h"
#include "lockdown/BroadPhase.h"
#include "lockdown/Door.h"
#include "lockdown/ObjectCells.h"
#include "lockdown/ProbeGrid.h"
#include "lockdown/WallPass.h"
#include "lockdown/World.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown::testing {
namespace {

using LinearPasses = World;

// Every test of work the passes count: doors against bodies, looks ahead and spans against
// walls, the walls' pass, the probes and the broad phase.
unsigned long long Work() {
  return doorBodyTests + wallTests + wallPassTests + probeGrid.Tests() + broadPhase.Tests();
}

TEST_F(LinearPasses, DoorsAndLooksAheadCostByTheLevelNotByDoorsTimesBodies) {
  const int kObjects = 4000;
  Load(scenario::MixedLevel(kObjects, 21));
  ASSERT_NE(game.zizuzu, nullptr);
  ASSERT_GT(CountOf(kDoor), 300);
  ASSERT_GT(CountOf(kGuardZero) + CountOf(kGuardOne) + CountOf(kTank), 900);
  // From the first frame, in which every door finds the walls its span covers.
  for (int frame = 0; frame < 14; ++frame) {
    SCOPED_TRACE(frame);
    machine.HoldButton(0, machine.Frame(), machine.Frame());
    unsigned long long doorsBefore = doorBodyTests, wallsBefore = wallTests;
    Frames(1);
    // A walk over every body for each door's phase is some 700,000 tests here, every guard
    // and tank asking every door about 100,000 more, and each door asking every wall for
    // those its span covers some 700,000.
    EXPECT_LE(doorBodyTests - doorsBefore, 4ull * kObjects);
    EXPECT_LE(wallTests - wallsBefore, 4ull * kObjects);
  }
}

// The grids of the world (the probe, the bodies and the doors) learn which objects joined or
// left the list, and where those held moved, from one walk of the list a frame, whichever
// asks first: a walk each, as a level of every kind asks all three, is three.
TEST_F(LinearPasses, OneWalkOfTheObjectListAFrameServesEveryGrid) {
  Load(scenario::MixedLevel(4000, 21));
  int count = objectList.Count();
  bool bLeft = false;
  for (int frame = 0; frame < 14; ++frame) {
    SCOPED_TRACE(frame);
    machine.HoldButton(0, machine.Frame(), machine.Frame());
    unsigned long long walks = ObjectCells::ListWalks();
    Frames(1);
    EXPECT_LE(ObjectCells::ListWalks() - walks, 1u);
    bLeft = bLeft || objectList.Count() < count;
    count = objectList.Count();
  }
  // Objects left the list (bullets, the dead), so the grids had something to learn.
  EXPECT_TRUE(bLeft);
}

// Thousands of tiles beyond the level's left edge (a file may put them there), and guards
// and tanks patrolling floors far from them: their looks ahead test the walls near them.
TEST_F(LinearPasses, LooksAheadTestTheWallsNearNotEveryWallBeyondTheLevel) {
  std::string level = "3200 1200\n4 1600 300\n";
  for (int x = 0; x < 3200; x += 40) level += "2 " + std::to_string(x) + " 560 0\n";
  for (int i = 0; i < 3000; ++i)  // apart, so that none merge
    level +=
        "2 " + std::to_string(-80 - 80 * (i % 50)) + " " + std::to_string(80 * (i / 50)) + " 0\n";
  for (int i = 0; i < 400; ++i)
    level += (i % 5 == 4 ? "8 " : std::to_string(i % 2) + " ") + std::to_string(600 + 5 * i) +
             " 560 " + std::to_string(i % 2) + "\n";
  Load(level + "-1\n");
  for (int frame = 0; frame < 10; ++frame) {
    SCOPED_TRACE(frame);
    unsigned long long wallsBefore = wallTests;
    Frames(1);
    // Every look ahead asking every tile beyond the edge makes some 300,000 tests here.
    EXPECT_LE(wallTests - wallsBefore, 4000u);
  }
}

// Piles: two hundred doors on one spot, opening and closing over four thousand guards on
// the same spot. The first door pushes the guards out; every other door finds them beside it,
// all in one box, and tests that box once instead of each guard. Only the doors, which all
// overlap each other, meet each other.
TEST_F(LinearPasses, APileOfDoorsOnAPileOfGuardsCostsByTheGuardsBoxesNotEachGuard) {
  const int kGuards = 4000, kDoors = 200;
  std::string level = "1600 1200\n4 1400 300\n";
  for (int x = 0; x < 1600; x += 40) level += "2 " + std::to_string(x) + " 560 0\n";
  for (int i = 0; i < kGuards; ++i) level += "0 400 560 1\n";
  for (int i = 0; i < kDoors; ++i) level += "6 405 440 424 560 1 3 1 0\n";
  Load(level + "-1\n");
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE(frame);
    unsigned long long doorsBefore = doorBodyTests,
                       gridBefore = (probeGrid.Tests() + broadPhase.Tests());
    Frames(1);
    // Each door looking at each guard makes 800,000 tests of either kind here; the doors
    // meeting each other 40,000.
    EXPECT_LE(doorBodyTests - doorsBefore, 2ull * kDoors * kDoors + 4 * kGuards);
    EXPECT_LE((probeGrid.Tests() + broadPhase.Tests()) - gridBefore, 4ull * (kGuards + kDoors));
  }
}

// Piles on one spot: doors piled, doors on guards, tiles on guards; stairs over guards,
// guards standing inside tiles, tall doors crossing wide ones, doors over four times as many
// guards, beside them or inside them. The doors of a pile let each other pass, the guards a door
// pushed out stand beside it in one box, the tiles a tile pushed the guards out of are clear of
// them, and a wall alike in kind, box and edges to the one met just before finds the collidables as
// that one left them: every pile is met by its boxes, where meeting each member makes piles times
// piles of tests (9,000,000 for 3,000 on 3,000).
TEST_F(LinearPasses, PilesCostByThePileNotItsSquare) {
  struct Case {
    const char* name;
    std::string level;
    // Tests an object a frame: two piles that cross find the walls their spans cover, each
    // door its pile's list, for some 20 an object in the first frame.
    unsigned long long perObject = 16;
  };
  const int kPile = 3000;
  for (const Case& pile :
       {Case{"doors", scenario::Pile(kPile, 0, 0)},
        Case{"doors on guards", scenario::Pile(kPile, kPile, 0)},
        Case{"tiles on guards", scenario::Pile(0, kPile, kPile)},
        Case{"stairs over guards", scenario::StairsOverGuards(kPile)},
        Case{"guards in tiles", scenario::GuardsInTiles(kPile)},
        Case{"crossing doors", scenario::CrossingDoors(kPile), 24},
        Case{"doors over many guards", scenario::Pile(kPile / 4, kPile, 0)},
        Case{"doors over guards inside them", scenario::DoorsOverGuardsInside(kPile / 4, kPile)},
        // The same piles written in turn: grouped when the level is prepared.
        Case{"tiles and stairs in turn over guards",
             scenario::PilesInTurn(scenario::InTurn::kTileAndStairs, kPile / 2)},
        Case{"guards, tiles and stairs in turn",
             scenario::PilesInTurn(scenario::InTurn::kGuardTileAndStairs, kPile / 2)},
        Case{"two stairs piles in turn",
             scenario::PilesInTurn(scenario::InTurn::kTwoStairsPiles, kPile / 2)},
        Case{"two tile piles in turn",
             scenario::PilesInTurn(scenario::InTurn::kTwoTilePiles, kPile / 2)},
        Case{"guards and doors in turn",
             scenario::PilesInTurn(scenario::InTurn::kGuardAndDoor, kPile / 2)},
        Case{"two door piles in turn",
             scenario::PilesInTurn(scenario::InTurn::kTwoDoorPiles, kPile / 2)}}) {
    SCOPED_TRACE(pile.name);
    Load(pile.level);
    int objects = objectList.Count();
    for (int frame = 0; frame < 8; ++frame) {
      SCOPED_TRACE(frame);
      unsigned long long before = Work();
      Frames(1);
      EXPECT_LE(Work() - before, pile.perObject * objects);
    }
  }
}

// The pile a player meets: 5,000 copies of one door on a floor, the zizuzu far away. Escape
// three frames into play ends the game on its frame, and each of those frames costs by the
// pile: every test of every kind is counted, since a pile met pair by pair (doors against
// the bodies, or each door finding the other doors its span covers, 25,000,000 tests) makes
// Escape come seconds late while the frames still count right.
TEST_F(LinearPasses, EscapeEndsALevelOfPiledDoorsOnItsFrame) {
  Load(scenario::Pile(5000, 0, 0));
  int objects = objectList.Count();
  int escapeAt = machine.Frame() + 3;
  machine.PressKey(VK_ESCAPE, escapeAt);
  bool bRunning = true;
  for (int frames = 0; bRunning && frames < 10; ++frames) {
    SCOPED_TRACE(frames);
    unsigned long long before = Work();
    bRunning = game.RunFrame();
    // A frame over the square of the pile stops the test there: the next would take as long.
    ASSERT_LE(Work() - before, 16ull * objects);
  }
  EXPECT_FALSE(bRunning);
  EXPECT_LE(machine.Frame(), escapeAt + 1);
}

// Piles of 20,000 on 20,000, as a player's file may hold them: stairs over guards, guards
// inside tiles, and piles written in turn. Escape, then 'y' for a question, end the game within two
// frames, each of which costs by the pile; before, every frame met the pile pair by pair
// (400,000,000 meetings) and Escape was answered minutes late. One game a test: the game a test
// ends is not played on.
class EscapeFromPiles : public LinearPasses {
 protected:
  void ExpectEscapeEndsWithinTwoFrames(const std::string& level) {
    Load(level);
    int objects = objectList.Count();
    int escapeAt = machine.Frame() + 1;
    machine.PressKey(VK_ESCAPE, escapeAt);
    machine.PressKey('Y', escapeAt + 1);
    bool bRunning = true;
    for (int frames = 0; bRunning && frames < 6; ++frames) {
      unsigned long long before = Work();
      bRunning = game.RunFrame();
      ASSERT_LE(Work() - before, 16ull * objects);
    }
    EXPECT_FALSE(bRunning);
    EXPECT_LE(machine.Frame(), escapeAt + 2);
  }
  static constexpr int kPile = 20000;
};

TEST_F(EscapeFromPiles, StairsOverGuards) {
  ExpectEscapeEndsWithinTwoFrames(scenario::StairsOverGuards(kPile));
}

TEST_F(EscapeFromPiles, GuardsInTiles) {
  ExpectEscapeEndsWithinTwoFrames(scenario::GuardsInTiles(kPile));
}

// The same piles and others written in turn, record by record: a tile and a stairs over
// the guards, a guard and a door.
TEST_F(EscapeFromPiles, TilesAndStairsInTurnOverGuards) {
  ExpectEscapeEndsWithinTwoFrames(scenario::PilesInTurn(scenario::InTurn::kTileAndStairs, kPile));
}

TEST_F(EscapeFromPiles, GuardsTilesAndStairsInTurn) {
  ExpectEscapeEndsWithinTwoFrames(
      scenario::PilesInTurn(scenario::InTurn::kGuardTileAndStairs, kPile));
}

TEST_F(EscapeFromPiles, GuardsAndDoorsInTurn) {
  ExpectEscapeEndsWithinTwoFrames(scenario::PilesInTurn(scenario::InTurn::kGuardAndDoor, kPile));
}

TEST_F(EscapeFromPiles, TwoDoorPilesInTurn) {
  ExpectEscapeEndsWithinTwoFrames(scenario::PilesInTurn(scenario::InTurn::kTwoDoorPiles, kPile));
}

}  // namespace
}  // namespace lockdown::testing
