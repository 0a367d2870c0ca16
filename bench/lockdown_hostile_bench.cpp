// lockdown fed hostile levels: how long loading and the first frames take, and the peak
// resident memory, for a stack of guards on one spot and for a level of unknown records,
// each at three sizes a decade apart; how long the stack's frames take once its guards
// fire, every bullet probing the cell they all stand in; and how long the frames of a level
// of every kind of object take, thousands of doors among the machines; and how long the
// frames of piles on one spot take (doors piled, doors on guards, tiles on guards). All must
// grow with the file's size and no faster.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/LockdownBenchGame.h"
#include "bench/LockdownHostileFiles.h"
#include "lockdown/BroadPhase.h"
#include "lockdown/Door.h"
#include "lockdown/Game.h"
#include "lockdown/Log.h"
#include "lockdown/Object.h"
#include "lockdown/ProbeGrid.h"
#include "lockdown/ReferenceSwitches.h"
#include "lockdown/Screen.h"
#include "lockdown/World.h"
#include "lockdown/platform/HeadlessBackend.h"
#include "tests/support/LockdownScenario.h"

namespace {

using namespace lockdown;

std::string logName;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

long FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary | std::ios::ate);
  return in ? static_cast<long>(in.tellg()) : 0;
}

// Loading the level and playing its first frames, as the game starts a level.
void LoadAndPlay(benchmark::State& state, const std::string& text, int frames) {
  StartGame();
  std::string name = "/tmp/lockdown-hostile-" + std::to_string(getpid()) + ".fly";
  std::ofstream(name) << text;
  long logBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The log of these levels is large: it goes to a file of its own for each run.
    static int runs = 0;
    logName = "/tmp/lockdown-hostile-bench-" + std::to_string(getpid()) + "-" +
              std::to_string(runs++) + ".txt";
    logFileName = logName.c_str();
    state.ResumeTiming();
    if (!game.LoadLevel(String(name.c_str()))) std::abort();
    StepFrames(frames);
    state.PauseTiming();
    FlushLog();
    logBytes = FileBytes(logName);
    std::remove(logName.c_str());
    state.ResumeTiming();
  }
  state.counters["objects"] = objectList.Count();
  state.counters["file_kb"] = static_cast<double>(text.size()) / 1024;
  state.counters["log_kb"] = static_cast<double>(logBytes) / 1024;
  state.counters["peak_rss_mb"] = PeakMegabytes();
  state.SetComplexityN(state.range(0));
  DestroyAllObjects();
  std::remove(name.c_str());
}

// A level file and a log of the run's own, so that runs side by side do not meet.
std::string WriteRunLevel(const std::string& kind, const std::string& text) {
  std::string name = "/tmp/lockdown-" + kind + "-" + std::to_string(getpid()) + ".fly";
  std::ofstream(name) << text;
  logName = "/tmp/lockdown-" + kind + "-bench-" + std::to_string(getpid()) + ".txt";
  logFileName = logName.c_str();
  return name;
}

// Ten timed frames a level; the world, the log and the level file go.
void EndRun(benchmark::State& state, const std::string& name) {
  bFullScans = false;
  state.counters["frames"] = 10;
  state.SetComplexityN(state.range(0));
  DestroyAllObjects();
  FlushLog();
  std::remove(logName.c_str());
  std::remove(name.c_str());
}

// The stack fires its first volley in the first frame and again every fifth: ten frames
// after the first take two volleys, timed; the load and the first frame are not.
void PlayAfterFiring(benchmark::State& state, bool bFull) {
  StartGame();
  bFullScans = bFull;
  std::string name =
      WriteRunLevel("firing", scenario::StackedGuards(static_cast<int>(state.range(0))));
  int bullets = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!game.LoadLevel(String(name.c_str()))) std::abort();
    StepFrames(1);
    state.ResumeTiming();
    StepFrames(10);
    state.PauseTiming();
    bullets = CountBullets();
    state.ResumeTiming();
  }
  state.counters["bullets"] = bullets;
  EndRun(state, name);
}

// A level of every kind of object spread over the map, doors in every state among guards,
// tanks, turrets, stairs and terminals: ten frames of the world, timed after twenty untimed
// in which the machines have walked, fired and opened. Loading and the first frames take the
// fast way either way; the reference plays the timed frames by full scans.
void PlayMixedLevel(benchmark::State& state, bool bFull) {
  StartGame();
  std::string name =
      WriteRunLevel("mixed", lockdown::scenario::MixedLevel(static_cast<int>(state.range(0)), 1));
  std::array<unsigned long long, 3> tests{};
  for (auto _ : state) {
    state.PauseTiming();
    bFullScans = false;
    if (!game.LoadLevel(String(name.c_str()))) std::abort();
    if (game.zizuzu) game.zizuzu->Set("health", 1000000);
    StepFrames(20);
    bFullScans = bFull;
    tests = {doorBodyTests, wallTests, (probeGrid.Tests() + broadPhase.Tests())};
    state.ResumeTiming();
    StepFrames(10);
    state.PauseTiming();
    tests = {doorBodyTests - tests[0], wallTests - tests[1],
             (probeGrid.Tests() + broadPhase.Tests()) - tests[2]};
    state.ResumeTiming();
  }
  // The work per object and frame, which a linear frame keeps flat across the sizes.
  double perObjectFrame = 10.0 * objectList.Count();
  state.counters["door_tests"] = tests[0] / perObjectFrame;
  state.counters["wall_tests"] = tests[1] / perObjectFrame;
  state.counters["probe_tests"] = tests[2] / perObjectFrame;
  int doors = 0;
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next())
    doors += c.Current()->objectType == kDoor;
  state.counters["objects"] = objectList.Count();
  state.counters["doors"] = doors;
  EndRun(state, name);
}

// A pile on one spot, `text`: the first ten frames after loading, timed, in which every door
// finds the walls its span covers and the pile settles.
void PlayPile(benchmark::State& state, bool bFull, const std::string& text) {
  StartGame();
  bFullScans = bFull;
  std::string name = WriteRunLevel("pile", text);
  for (auto _ : state) {
    state.PauseTiming();
    if (!game.LoadLevel(String(name.c_str()))) std::abort();
    state.ResumeTiming();
    StepFrames(10);
  }
  state.counters["objects"] = objectList.Count();
  EndRun(state, name);
}

// The pile's objects, `range(0)`, less the floor and the zizuzu at the largest size, so that
// the level stays within what a level holds.
int PileSize(const benchmark::State& state) {
  return std::min(static_cast<int>(state.range(0)), kMaxLevelObjects - 101);
}

// Pile: doors, doors on half as many guards, tiles on as many guards.
void BM_LockdownPiledDoors(benchmark::State& state) {
  PlayPile(state, false, scenario::Pile(PileSize(state), 0, 0));
}
void BM_LockdownPiledDoorsByFullScans(benchmark::State& state) {
  PlayPile(state, true, scenario::Pile(PileSize(state), 0, 0));
}
void BM_LockdownDoorsOnGuards(benchmark::State& state) {
  PlayPile(state, false, scenario::Pile(PileSize(state) / 2, PileSize(state) / 2, 0));
}
void BM_LockdownDoorsOnGuardsByFullScans(benchmark::State& state) {
  PlayPile(state, true, scenario::Pile(PileSize(state) / 2, PileSize(state) / 2, 0));
}
void BM_LockdownTilesOnGuards(benchmark::State& state) {
  PlayPile(state, false, scenario::Pile(0, PileSize(state) / 2, PileSize(state) / 2));
}
void BM_LockdownTilesOnGuardsByFullScans(benchmark::State& state) {
  PlayPile(state, true, scenario::Pile(0, PileSize(state) / 2, PileSize(state) / 2));
}
// Stairs over guards, guards inside tiles, crossing doors, each half and half, and doors
// over four times as many guards standing inside them.
void BM_LockdownStairsOverGuards(benchmark::State& state) {
  PlayPile(state, false, scenario::StairsOverGuards(PileSize(state) / 2));
}
void BM_LockdownStairsOverGuardsByFullScans(benchmark::State& state) {
  PlayPile(state, true, scenario::StairsOverGuards(PileSize(state) / 2));
}
void BM_LockdownGuardsInTiles(benchmark::State& state) {
  PlayPile(state, false, scenario::GuardsInTiles(PileSize(state) / 2));
}
void BM_LockdownGuardsInTilesByFullScans(benchmark::State& state) {
  PlayPile(state, true, scenario::GuardsInTiles(PileSize(state) / 2));
}
void BM_LockdownCrossingDoors(benchmark::State& state) {
  PlayPile(state, false, scenario::CrossingDoors(PileSize(state) / 2));
}
void BM_LockdownCrossingDoorsByFullScans(benchmark::State& state) {
  PlayPile(state, true, scenario::CrossingDoors(PileSize(state) / 2));
}
void BM_LockdownDoorsOverManyGuards(benchmark::State& state) {
  PlayPile(state, false,
           scenario::DoorsOverGuardsInside(PileSize(state) / 5, PileSize(state) / 5 * 4));
}
void BM_LockdownDoorsOverManyGuardsByFullScans(benchmark::State& state) {
  PlayPile(state, true,
           scenario::DoorsOverGuardsInside(PileSize(state) / 5, PileSize(state) / 5 * 4));
}

// The piles written in turn (scenario::InTurn), `range(0)` objects in all, grouped when the
// level is prepared; `range(1)` the kind.
void PlayPilesInTurn(benchmark::State& state, bool bFull) {
  auto kind = static_cast<scenario::InTurn>(state.range(1));
  // Objects a turn and below it.
  int each = kind == scenario::InTurn::kGuardTileAndStairs ? 3
             : kind == scenario::InTurn::kGuardAndDoor     ? 2
                                                           : 4;
  PlayPile(state, bFull, scenario::PilesInTurn(kind, PileSize(state) / each));
}
void BM_LockdownPilesInTurn(benchmark::State& state) { PlayPilesInTurn(state, false); }
void BM_LockdownPilesInTurnByFullScans(benchmark::State& state) { PlayPilesInTurn(state, true); }

void BM_LockdownMixedLevel(benchmark::State& state) { PlayMixedLevel(state, false); }
void BM_LockdownMixedLevelByFullScans(benchmark::State& state) { PlayMixedLevel(state, true); }

void BM_LockdownStackedGuardsFiring(benchmark::State& state) { PlayAfterFiring(state, false); }
void BM_LockdownStackedGuardsFiringByFullScans(benchmark::State& state) {
  PlayAfterFiring(state, true);
}

void BM_LockdownStackedGuards(benchmark::State& state) {
  LoadAndPlay(state, scenario::StackedGuards(static_cast<int>(state.range(0))), 3);
}
void BM_LockdownUnknownRecords(benchmark::State& state) {
  LoadAndPlay(state, scenario::UnknownRecords(static_cast<int>(state.range(0))), 1);
}
void BM_LockdownUnknownRecordsOfOneType(benchmark::State& state) {
  LoadAndPlay(state, scenario::UnknownRecords(static_cast<int>(state.range(0)), true), 1);
}

// Three sizes a decade apart, each loaded once.
void Sizes(benchmark::internal::Benchmark* bench, int largest) {
  bench->Arg(largest / 100)
      ->Arg(largest / 10)
      ->Arg(largest)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond)
      ->Complexity(benchmark::oN);
}

// The two smaller of those sizes, for the full scans that are quadratic there.
void SmallerSizes(benchmark::internal::Benchmark* bench, int largest) {
  bench->Arg(largest / 100)->Arg(largest / 10)->Iterations(1)->Unit(benchmark::kMillisecond);
}
void UpToHundredThousand(benchmark::internal::Benchmark* bench) { Sizes(bench, 100000); }
void UpToHundredThousandByFullScans(benchmark::internal::Benchmark* bench) {
  SmallerSizes(bench, 100000);
}

}  // namespace

BENCHMARK(BM_LockdownStackedGuards)->Apply([](benchmark::internal::Benchmark* b) {
  Sizes(b, 100000);
});
BENCHMARK(BM_LockdownUnknownRecords)->Apply([](benchmark::internal::Benchmark* b) {
  Sizes(b, 1000000);
});
BENCHMARK(BM_LockdownUnknownRecordsOfOneType)->Apply([](benchmark::internal::Benchmark* b) {
  Sizes(b, 1000000);
});
BENCHMARK(BM_LockdownStackedGuardsFiring)->Apply([](benchmark::internal::Benchmark* b) {
  Sizes(b, 100000);
});
BENCHMARK(BM_LockdownMixedLevel)->Apply([](benchmark::internal::Benchmark* b) {
  Sizes(b, 100000);
});
// By full scans every door walks every body and every guard every door: 100,000 objects take
// seconds a frame, so the two smaller sizes.
BENCHMARK(BM_LockdownMixedLevelByFullScans)->Apply(UpToHundredThousandByFullScans);
// The plain walk is quadratic here (10,000 guards take minutes): two small sizes.
BENCHMARK(BM_LockdownStackedGuardsFiringByFullScans)->Apply([](benchmark::internal::Benchmark* b) {
  SmallerSizes(b, 10000);
});
// Piles: each the pile's objects at three sizes, and by full scans, where every member of a
// pile meets every other (100,000 take hours), the two smaller.
BENCHMARK(BM_LockdownPiledDoors)->Apply(UpToHundredThousand);
BENCHMARK(BM_LockdownPiledDoorsByFullScans)->Apply(UpToHundredThousandByFullScans);
BENCHMARK(BM_LockdownDoorsOnGuards)->Apply(UpToHundredThousand);
BENCHMARK(BM_LockdownDoorsOnGuardsByFullScans)->Apply(UpToHundredThousandByFullScans);
BENCHMARK(BM_LockdownTilesOnGuards)->Apply(UpToHundredThousand);
BENCHMARK(BM_LockdownTilesOnGuardsByFullScans)->Apply(UpToHundredThousandByFullScans);
BENCHMARK(BM_LockdownStairsOverGuards)->Apply(UpToHundredThousand);
BENCHMARK(BM_LockdownStairsOverGuardsByFullScans)->Apply(UpToHundredThousandByFullScans);
BENCHMARK(BM_LockdownGuardsInTiles)->Apply(UpToHundredThousand);
BENCHMARK(BM_LockdownGuardsInTilesByFullScans)->Apply(UpToHundredThousandByFullScans);
BENCHMARK(BM_LockdownCrossingDoors)->Apply(UpToHundredThousand);
BENCHMARK(BM_LockdownCrossingDoorsByFullScans)->Apply(UpToHundredThousandByFullScans);
// The piles written in turn, each kind (scenario::InTurn: tile and stairs over guards; guard,
// tile and stairs; two stairs piles; two tile piles; guard and door; two door piles).
BENCHMARK(BM_LockdownPilesInTurn)->Apply([](benchmark::internal::Benchmark* b) {
  for (int kind = 0; kind < 6; ++kind)
    for (int size : {1000, 10000, 100000}) b->Args({size, kind});
  b->Iterations(1)->Unit(benchmark::kMillisecond);
});
BENCHMARK(BM_LockdownPilesInTurnByFullScans)->Apply([](benchmark::internal::Benchmark* b) {
  for (int kind = 0; kind < 6; ++kind)
    for (int size : {1000, 10000}) b->Args({size, kind});
  b->Iterations(1)->Unit(benchmark::kMillisecond);
});
BENCHMARK(BM_LockdownDoorsOverManyGuards)->Apply(UpToHundredThousand);
BENCHMARK(BM_LockdownDoorsOverManyGuardsByFullScans)->Apply(UpToHundredThousandByFullScans);
