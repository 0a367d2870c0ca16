// The world's passes and queries walk cursors, maps and grids instead of whole lists. Here
// every level is played twice from the same seed, once with the plain walks over whole
// lists and once without, and the two worlds must agree after every frame, down to the
// order of the objects and every field that play reads. Random numbers spent on the
// colours of throw-away rectangles differ between the two, so particles and colours are
// left out.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../support/LockdownScenario.h"
#include "WorldHarness.h"
#include "lockdown/Bullet.h"
#include "lockdown/Door.h"
#include "lockdown/Guard.h"
#include "lockdown/HitScan.h"
#include "lockdown/ReferenceSwitches.h"
#include "lockdown/Tank.h"
#include "lockdown/Tile.h"
#include "lockdown/Turret.h"
#include "lockdown/World.h"
#include "lockdown/Zizuzu.h"

namespace lockdown::testing {
namespace {

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

class NarrowedScans : public World {
 protected:
  void TearDown() override {
    bFullScans = false;
    World::TearDown();
  }

  // Everything play reads of the world, objects in list order; objects named by place.
  std::string Dump() {
    std::map<const Object*, int> place;
    int n = 0;
    for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next()) place[c.Current()] = n++;
    auto name = [&](const void* o) {
      auto found = place.find(static_cast<const Object*>(o));
      return o == nullptr           ? std::string("-")
             : found == place.end() ? std::string("?")
                                    : std::to_string(found->second);
    };
    std::ostringstream out;
    for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next()) {
      Object* o = c.Current();
      out << o->objectType << (o->bDestroyed ? "x" : "") << ":";
      if (auto* t = dynamic_cast<Tile*>(o))
        out << t->rect << " " << t->sprite << t->bLeftEdge << t->bTopEdge << t->bRightEdge
            << t->bBottomEdge;
      if (auto* p = dynamic_cast<PhysObject*>(o))
        out << p->rect << " " << p->lastRect << " " << p->xVel << "," << p->yVel << " "
            << p->xRemainder << "," << p->yRemainder << " " << p->bOverlapsLeft << p->bOverlapsRight
            << p->bOverlapsTop << p->bOverlapsBottom << p->bHitFromLeft << p->bHitFromRight
            << p->bLandOnTop << p->bHitFromBelow;
      if (auto* g = dynamic_cast<Guard*>(o))
        out << " g" << g->state << g->bRight << g->bSeesZizuzu << " " << g->health << " "
            << g->shotTimer << " " << g->flyX << "," << g->flyY << " " << g->aimAngle;
      if (auto* k = dynamic_cast<Tank*>(o))
        out << " k" << k->health << k->bRight << k->bActive << " " << k->gun.heading << " "
            << k->gun.fireCountdown << " " << k->frame;
      if (auto* d = dynamic_cast<Door*>(o)) out << " d" << d->state << d->bSpanFound;
      if (auto* u = dynamic_cast<Turret*>(o))
        out << u->body << " u" << u->health << u->bActive << u->bFiring << " " << u->gun.heading
            << " " << u->gun.fireCountdown;
      if (auto* z = dynamic_cast<Zizuzu*>(o))
        out << z->mover.x << "," << z->mover.y << " " << z->mover.left << "," << z->mover.top << " "
            << z->health << " " << z->bLanded << " w" << name(z->wall) << " t"
            << name(z->targeter.target) << " " << z->targeter.lastTargetX << ","
            << z->targeter.lastTargetY << " " << z->gun.heading << " " << z->gun.fireCountdown;
      if (auto* b = dynamic_cast<Bullet*>(o))
        out << b->x << "," << b->y << " " << b->error << " " << b->ownerType;
      out << "\n";
    }
    out << "zizuzu " << name(game.zizuzu) << "\n";
    return out.str();
  }

  // Plays the level with the mouse wandering and the button held now and then.
  std::vector<std::string> Play(const std::string& level, bool bFull, int frames, unsigned seed) {
    bFullScans = bFull;
    std::srand(seed);
    guardDyingCounter = guardWalkingCounter = tankTreadCounter = 0;
    Load(level);
    EXPECT_NE(game.zizuzu, nullptr);
    if (!game.zizuzu) return {};
    game.zizuzu->Set("health", 1000000);
    std::mt19937 mouse(seed);
    std::vector<std::string> states;
    for (int f = 0; f < frames; ++f) {
      if (f % 7 == 0)
        MouseTo(std::uniform_int_distribution<int>(0, game.levelWidth)(mouse),
                std::uniform_int_distribution<int>(0, game.levelHeight)(mouse));
      if (f % 20 < 12) machine.HoldButton(0, machine.Frame(), machine.Frame());
      Frames(1);
      states.push_back(Dump());
    }
    return states;
  }

  void ExpectSamePlay(const std::string& level, int frames, unsigned seed) {
    std::vector<std::string> reference = Play(level, true, frames, seed);
    std::vector<std::string> narrowed = Play(level, false, frames, seed);
    ASSERT_EQ(reference.size(), narrowed.size());
    for (size_t f = 0; f < reference.size(); ++f)
      ASSERT_EQ(reference[f], narrowed[f]) << "first difference after frame " << f;
  }
};

TEST_F(NarrowedScans, BuildingsPlayAsWithFullScans) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ExpectSamePlay(scenario::BuildingLevel(400, 24, seed), 40, seed);
  }
}

TEST_F(NarrowedScans, RoomsFullOfMachinesPlayAsWithFullScans) {
  for (unsigned seed : {4u, 5u}) {
    SCOPED_TRACE(seed);
    ExpectSamePlay(scenario::ArenaLevel(60, seed), 60, seed);
  }
}

TEST_F(NarrowedScans, ScrambledLevelsPlayAsWithFullScans) {
  for (unsigned seed : {6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    ExpectSamePlay(scenario::ScrambledLevel(300, 30, seed), 40, seed);
  }
}

// Stacks of guards and tanks on a few spots, far more than a cell's walk is made for, all
// firing at the zizuzu past and through each other: the back stacks kill guards of the
// front ones, so probes meet stacks of the living, the dying and the dead. The stacks are
// written in turn and so grouped when the level is prepared: by a hundred frames more than
// five guards are down.
TEST_F(NarrowedScans, StacksOfFiringMachinesPlayAsWithFullScans) {
  std::ostringstream level;
  level << "900 600\n4 760 420\n";
  for (int x = 0; x < 900; x += 40) level << "2 " << x << " 560 0\n";
  for (int i = 0; i < 120; ++i) {
    int spot = i % 3;
    if (spot == 2)
      level << "8 180 560 1\n";
    else
      level << (i % 2) << " " << 300 + 100 * spot << " 560 1\n";
  }
  level << "-1\n";
  ExpectSamePlay(level.str(), 100, 11);
  int down = 0;
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next())
    if (auto* g = dynamic_cast<Guard*>(c.Current())) down += g->Get("IsActive") == 0;
  EXPECT_GT(down, 5) << down;
}

// Doors in every state among guards, tanks and turrets on floors: each door's push and hold
// meet only the bodies near it, and guards and tanks ask only the doors near them.
TEST_F(NarrowedScans, DoorsAmongMachinesPlayAsWithFullScans) {
  for (unsigned seed : {14u, 15u}) {
    SCOPED_TRACE(seed);
    ExpectSamePlay(scenario::MixedLevel(700, seed), 60, seed);
  }
}

// Doors stacked on one spot, over a stack of guards and the zizuzu, opening and closing into
// each other: doors push doors, and every door holds back on the same bodies.
TEST_F(NarrowedScans, StackedDoorsOverStackedBodiesPlayAsWithFullScans) {
  std::ostringstream level;
  level << "1200 800\n4 420 480\n";
  for (int x = 0; x < 1200; x += 40) level << "2 " << x << " 560 0\n";
  for (int i = 0; i < 30; ++i) level << (i % 2) << " " << 400 + i % 3 << " 560 " << i % 2 << "\n";
  for (int i = 0; i < 12; ++i) level << "8 " << 380 + i << " 560 1\n";
  for (int i = 0; i < 24; ++i)
    level << "6 " << 400 + i % 4 << " " << 440 + i % 5 << " " << 419 + i % 4 << " 560 " << i % 2
          << " " << i % 4 << " 1 0\n";
  level << "-1\n";
  ExpectSamePlay(level.str(), 80, 16);
}

// Piles on one spot, more than a cell's walk is made for: doors piled in every state and
// both ways, doors on guards and tanks, tiles on guards and tanks; stairs over guards and
// tanks, guards and tanks standing inside tiles, tall doors crossing wide ones, doors over
// four times as many guards, beside them or inside them, and piles written record by record
// in turn; the zizuzu beside them, the machines firing into the piles. Piled doors let each other
// pass by the walls their spans cover, shared by the pile; piles alike in box are met as one, and
// so are walls alike in kind, box and edges met one after the other.
TEST_F(NarrowedScans, PilesPlayAsWithFullScans) {
  // `count` of a line, one in seven of the guards' lines a tank's.
  auto lines = [](int count, const std::function<std::string(int)>& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line(i);
    return text;
  };
  auto guards = [&](int count, int left, int bottom) {
    return lines(count, [=](int i) {
      return (i % 7 == 6 ? "8 " : std::to_string(i % 2) + " ") + std::to_string(left + i % 2) +
             " " + std::to_string(bottom) + " " + std::to_string(i % 2) + "\n";
    });
  };
  // The same door over and over, and a few of each state and way among them.
  auto door = [](const std::string& box, int i) {
    bool bOdd = i % 10 == 9;
    return "6 " + box + " " + std::to_string(bOdd ? i / 10 % 2 : 1) + " " +
           std::to_string(bOdd ? i / 10 % 4 : 2) + " 1 0\n";
  };
  auto doors = [&](int count, const std::string& box) {
    return lines(count, [&](int i) { return door(box, i); });
  };
  auto tiles = [&](int count, const char* kind, int top) {
    return lines(count, [=](int i) {
      return std::string(kind) + (i % 3 ? " 400 " : " 440 ") + std::to_string(top) + " 0\n";
    });
  };
  // The lines of the piles taken in turn, one of each: a file that writes piles record by
  // record.
  auto inTurn = [](const std::vector<std::string>& piles) {
    std::vector<std::istringstream> in(piles.begin(), piles.end());
    std::string text, line;
    for (bool bAny = true; bAny;) {
      bAny = false;
      for (std::istringstream& pile : in)
        if (std::getline(pile, line)) {
          text += line + "\n";
          bAny = true;
        }
    }
    return text;
  };
  struct Case {
    const char* name;
    std::string objects;
  };
  for (const Case& pile :
       {Case{"doors", doors(90, "410 480 429 600")},
        Case{"doors on guards", guards(60, 400, 600) + doors(60, "410 480 429 600")},
        Case{"tiles on guards", tiles(60, "2", 560) + guards(60, 400, 600)},
        Case{"stairs over guards", tiles(60, "3", 580) + guards(60, 405, 600)},
        Case{"guards in tiles", guards(60, 405, 590) + tiles(60, "2", 560)},
        Case{"crossing doors", doors(45, "410 480 429 600") + doors(45, "360 520 480 539")},
        Case{"crossing doors in turn",
             lines(90,
                   [&](int i) {
                     return door(i % 2 ? "360 520 480 539" : "410 480 429 600", i / 2);
                   })},
        Case{"doors over many guards", guards(80, 400, 600) + doors(20, "410 480 429 600")},
        Case{"doors over guards inside them", guards(80, 411, 600) + doors(20, "410 480 429 600")},
        Case{"tiles and stairs in turn over guards",
             guards(60, 405, 600) + inTurn({tiles(30, "2", 560), tiles(30, "3", 580)})},
        Case{"guards, tiles and stairs in turn",
             inTurn({guards(40, 405, 600), tiles(40, "2", 560), tiles(40, "3", 580)})},
        Case{"two stairs piles in turn",
             guards(30, 405, 600) + guards(30, 805, 600) +
                 inTurn({tiles(30, "3", 580), lines(30, [](int) { return "3 800 580 0\n"; })})},
        Case{"two tile piles in turn",
             guards(30, 405, 600) + guards(30, 805, 600) +
                 inTurn({tiles(30, "2", 560), lines(30, [](int) { return "2 800 560 0\n"; })})},
        Case{"guards and doors in turn",
             inTurn({guards(50, 410, 600), doors(50, "410 480 429 600")})},
        Case{"two door piles in turn",
             inTurn({doors(45, "410 480 429 600"), doors(45, "810 480 829 600")})}}) {
    SCOPED_TRACE(pile.name);
    std::ostringstream level;
    level << "1200 800\n4 560 480\n";
    for (int x = 0; x < 1200; x += 40) level << "2 " << x << " 600 0\n";
    level << pile.objects << "-1\n";
    ExpectSamePlay(level.str(), 60, 18);
  }
}

// The zizuzu in a crowded cell (stairs stacked there, so probes ask it through stacks),
// shot down by the turrets around it: twice by the one beside it, then by the one above. On
// the frame it comes back to life (73) the far turret's second shot passes its spot before
// its update, while it is still down, and the near turret fires after it, when it is up
// again: that shot hits it, as a walk over the list finds.
TEST_F(NarrowedScans, AZizuzuComingBackInACrowdedCellIsHitAsWithFullScans) {
  std::ostringstream level;
  level << "1600 800\n4 1072 400\n";
  for (int x = 0; x < 1600; x += 40) level << "2 " << x << " 560 0\n";
  for (int i = 0; i < 40; ++i) level << "3 1040 430 0\n";
  level << "5 1072 224 3\n5 333 400 2\n5 1098 400 0\n-1\n";
  std::vector<std::string> plays[2];
  int lives[2] = {0, 0};
  for (bool bFull : {true, false}) {
    bFullScans = bFull;
    std::srand(17);
    guardDyingCounter = guardWalkingCounter = tankTreadCounter = 0;
    Load(level.str());
    for (int f = 0; f < 90; ++f) {
      Frames(1);
      plays[bFull].push_back(Dump());
    }
    lives[bFull] = game.zizuzu->Get("lives");
  }
  EXPECT_EQ(lives[1], 2);  // shot down once, and back
  ASSERT_EQ(plays[0].size(), plays[1].size());
  for (size_t f = 0; f < plays[0].size(); ++f)
    ASSERT_EQ(plays[1][f], plays[0][f]) << "first difference after frame " << f;
}

TEST_F(NarrowedScans, ProbesHitWhatAWalkOverTheListHits) {
  for (unsigned seed : {9u, 10u}) {
    SCOPED_TRACE(seed);
    Load(scenario::ScrambledLevel(300, 60, seed));
    ASSERT_NE(game.zizuzu, nullptr);
    game.zizuzu->Set("health", 1000000);
    Frames(12);  // machines on the move, bullets in the air, some machines dead
    std::mt19937 random(seed);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
      int x0 = any(-80, game.levelWidth + 80), y0 = any(-80, game.levelHeight + 80);
      int x1 = x0 + any(-300, 300), y1 = y0 + any(-300, 300);
      bool flags[4] = {any(0, 1) == 1, any(0, 1) == 1, any(0, 1) == 1, any(0, 1) == 1};
      double step = any(1, 12);
      bFullScans = true;
      bool bWalked = hitScan.Start(x0, y0, x1, y1, flags[0], flags[1], flags[2], flags[3], step);
      Object* walked = hitScan.result;
      double walkedDistance = hitScan.distance;
      bFullScans = false;
      bool bFound = hitScan.Start(x0, y0, x1, y1, flags[0], flags[1], flags[2], flags[3], step);
      ASSERT_EQ(bWalked, bFound) << i;
      ASSERT_EQ(walked, hitScan.result) << i;
      ASSERT_EQ(walkedDistance, hitScan.distance) << i;
      hits += bFound;
    }
    EXPECT_GT(hits, 300);
  }
}

TEST_F(NarrowedScans, ProbesSeeObjectsJoiningAndLeavingTheList) {
  Load("800 600\n4 700 100\n2 400 300 0\n2 0 560 0\n-1\n");
  auto probe = [&](int x, int y) {
    bFullScans = true;
    hitScan.Start(x - 20, y, x + 20, y, true, false, true, true, 4);
    Object* walked = hitScan.result;
    bFullScans = false;
    hitScan.Start(x - 20, y, x + 20, y, true, false, true, true, 4);
    EXPECT_EQ(walked, hitScan.result) << x << "," << y;
    return hitScan.result;
  };
  EXPECT_EQ(probe(420, 320)->objectType, kTile);  // the grid is built here
  for (bool bFront : {true, false}) {
    Guard* guard = nullptr;
    for (PtrList<Object>::Cursor c(prototypeList); !c.AtEnd(); c.Next())
      if (c.Current()->objectType == kGuardZero)
        guard = static_cast<Guard*>(c.Current()->MakeCopy());
    ASSERT_NE(guard, nullptr);
    guard->Init();
    guard->rect.Set(bFront ? 100 : 200, 100, bFront ? 117 : 217, 188);
    if (bFront)
      objectList.Prepend(guard);
    else
      objectList.Append(guard);
    EXPECT_EQ(probe(bFront ? 108 : 208, 150), guard);
    // A guard put in front of the tile it stands in is hit before the tile.
    guard->rect.Set(398, 290, 442, 378);
    EXPECT_EQ(probe(420, 320), bFront ? static_cast<Object*>(guard) : First<Tile>(kTile));
    DestroyObject(guard);
    FreeDestroyedObjects();
    EXPECT_EQ(probe(420, 320)->objectType, kTile);
  }
}

// Objects that, when updated, put new objects at either end of the list and destroy
// others, as a random script says; each notes its turn.
class Spawner : public Object {
 public:
  Spawner(std::vector<int>* turns, std::mt19937* script, int id, int layer)
      : turns(turns), script(script), id(id) {
    updateLayer = layer;
  }
  void Update() override {
    turns->push_back(id);
    int roll = std::uniform_int_distribution<int>(0, 99)(*script);
    int layer = std::uniform_int_distribution<int>(0, 1)(*script);
    if (roll < 15) objectList.Prepend(new Spawner(turns, script, id * 10 + 1, layer));
    if (roll >= 10 && roll < 20) objectList.Append(new Spawner(turns, script, id * 10 + 2, layer));
    if (roll >= 20 && roll < 30) {
      int pick = std::uniform_int_distribution<int>(0, objectList.Count() - 1)(*script);
      PtrList<Object>::Cursor c(objectList);
      for (int k = 0; k < pick; ++k) c.Next();
      DestroyObject(c.Current());
    }
  }
  void Destroy() override { delete this; }

 private:
  std::vector<int>* turns;
  std::mt19937* script;
  int id;
};

TEST_F(NarrowedScans, TheUpdatePassVisitsObjectsInTheOrderOfRescans) {
  for (unsigned seed : {11u, 12u, 13u}) {
    std::vector<int> turns[2];
    for (int run = 0; run < 2; ++run) {
      bFullScans = run == 0;
      std::mt19937 script(seed);
      for (int i = 0; i < 40; ++i)
        objectList.Append(new Spawner(&turns[run], &script, i + 1, i % 2));
      for (int frame = 0; frame < 6; ++frame) {
        game.StepWorld();
        FreeDestroyedObjects();
      }
      DestroyAllObjects();
    }
    EXPECT_GT(turns[0].size(), 300u);
    EXPECT_EQ(turns[0], turns[1]) << "seed " << seed;
  }
}

}  // namespace
}  // namespace lockdown::testing
