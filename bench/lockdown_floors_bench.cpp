// The frames of a plain level: floors of tiles 500 wide (20,000 pixels), their looks
// alternating so that none merge, and 100 machines around the zizuzu, a third each guards,
// turrets and tanks, all within 700 pixels of it and firing. The tiles at three sizes a
// decade apart (1, 10 and 100 floors), the machines the same: the frames must cost by the
// machines and what they meet, with little for the tiles they never come near. Sixty frames
// of the game's own world step are timed after the load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/LockdownBenchGame.h"
#include "lockdown/Game.h"
#include "lockdown/Log.h"
#include "lockdown/Object.h"

namespace {

using namespace lockdown;

// `floors` floors of 500 tiles, 180 pixels apart; the zizuzu above the middle one with the
// machines.
std::string FloorsLevel(int floors) {
  const int kSpacing = 180, kFirst = 200, kX = 10000;
  std::string text = "20000 " + std::to_string(kFirst + floors * kSpacing + 200) + "\n";
  int top = kFirst + floors / 2 * kSpacing;
  text += "4 " + std::to_string(kX) + " " + std::to_string(top - 50) + "\n";
  for (int f = 0; f < floors; ++f)
    for (int i = 0; i < 500; ++i)
      text += "2 " + std::to_string(i * 40) + " " + std::to_string(kFirst + f * kSpacing) + " " +
              std::to_string(i % 2) + "\n";
  for (int i = 0; i < 100; ++i) {
    int side = i % 2 ? 1 : -1;
    int x = kX + side * (100 + (i * 37) % 600);
    bool bRight = side < 0;
    switch (i % 3) {
      case 0:  // a guard of either kind, facing the zizuzu
        text += std::to_string(i / 3 % 2) + " " + std::to_string(x) + " " + std::to_string(top) +
                " " + std::to_string(bRight) + "\n";
        break;
      case 1:  // a turret in the air between the floors
        text += "5 " + std::to_string(x) + " " + std::to_string(top - 100) + " " +
                std::to_string(i % 4) + "\n";
        break;
      default:  // a tank on the floor
        text += "8 " + std::to_string(x) + " " + std::to_string(top) + " " +
                std::to_string(bRight) + "\n";
    }
  }
  return text + "-1\n";
}

void BM_LockdownFloorsAndMachines(benchmark::State& state) {
  StartGame();
  int floors = static_cast<int>(state.range(0)) / 500;
  std::string name = "/tmp/lockdown-floors-" + std::to_string(getpid()) + ".fly";
  std::string log = "/tmp/lockdown-floors-bench-" + std::to_string(getpid()) + ".txt";
  logFileName = log.c_str();
  std::ofstream(name) << FloorsLevel(floors);
  int bullets = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!game.LoadLevel(String(name.c_str()))) std::abort();
    if (game.zizuzu) game.zizuzu->Set("health", 1000000);
    state.ResumeTiming();
    StepFrames(60);
    state.PauseTiming();
    bullets = CountBullets();
    state.ResumeTiming();
  }
  state.counters["objects"] = objectList.Count();
  state.counters["bullets"] = bullets;
  state.counters["frames"] = 60;
  state.SetComplexityN(state.range(0));
  DestroyAllObjects();
  FlushLog();
  std::remove(log.c_str());
  std::remove(name.c_str());
}

}  // namespace

BENCHMARK(BM_LockdownFloorsAndMachines)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
