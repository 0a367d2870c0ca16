// The editor's frame as the game runs it: runFrame with the designer's input through the frame
// loop, on levels of 1,000, 10,000 and 100,000 records made by the scenario generator. What
// an editor frame costs beside the drawing, the work kept for an ending outside the frame
// included, shows here. Runs from the staged run directory, in a window.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/QorBenchGame.h"
#include "core/Ticks.h"
#include "editor/Editor.h"
#include "editor/ModifyTool.h"
#include "game/Console.h"
#include "game/FenceNode.h"
#include "game/GameStates.h"
#include "game/Level.h"
#include "presentation/Mouse.h"
#include "presentation/View.h"
#include "tests/support/QorScenario.h"
#include "tests/support/ScriptedInput.h"

namespace {
std::string const benchLevel = "bench_editor_frame.lev";

void frame() {
  frameTicks += 33;
  runFrame();
}

// The level of that many records in the editor, as the designer opens it from play ('t'),
// with the modify tool (F8): the input's pointer in the middle of the window.
void openInEditor(ScriptedInput& input, int records) {
  startGameOnce();
  bGeneralProfile = false;
  writeQorLevel(benchLevel, scenarioOfRecords(records));
  useTempLev = false;
  loadLevel(benchLevel);
  setCurrentLevel(benchLevel);
  input.moveTo(400, 300);
  for (int key : {static_cast<int>('t'), static_cast<int>(SDLK_F8)}) {
    input.tap(key);
    frame();
  }
}

// Back to play and an empty level, the bench level gone.
void closeEditor(ScriptedInput& input) {
  input.tap('t');
  frame();
  preLoad();
  std::remove(benchLevel.c_str());
}

// One frame of a drag or move: the pointer a few pixels on. Never inlined, so that an
// instruction count (valgrind --tool=callgrind --toggle-collect='*dragFrame*') takes these
// frames alone.
__attribute__((noinline)) void dragFrame(ScriptedInput& input, int& step) {
  step = (step + 1) % 40;
  input.moveTo(300 + 4 * step, 250 + 2 * step);
  frame();
}

// A drag of the modify tool's band over the level: the left button held, the pointer moving a
// few pixels each frame. A frame of the drag, timed.
void BM_EditorFrameDraggingBand(benchmark::State& state) {
  ScriptedInput input;
  openInEditor(input, static_cast<int>(state.range(0)));
  input.pressButton(SDL_BUTTON_LEFT);
  frame();
  int step = 0;
  for (auto _ : state) dragFrame(input, step);
  input.releaseButton(SDL_BUTTON_LEFT);
  frame();
  closeEditor(input);
  state.SetComplexityN(state.range(0));
}

// The modify tool's selection of one post following the pointer: a band over the post nearest
// the pointer, then the pointer moving a few pixels each frame with no key nor button. A frame
// of the move, timed.
void BM_EditorFrameMovingSelection(benchmark::State& state) {
  ScriptedInput input;
  openInEditor(input, static_cast<int>(state.range(0)));
  FenceNode* post = nullptr;
  double nearest = 0;
  Point const at = getMousePoint();
  for (Creatable2d* object : editObjMan.getList()) {
    FenceNode* node = dynamic_cast<FenceNode*>(object);
    if (!node) continue;
    Point const c = node->getCenter();
    double const d = std::hypot(c.x - at.x, c.y - at.y);
    if (!post || d < nearest) post = node, nearest = d;
  }
  if (!post) {
    state.SkipWithError("no fence post in the level");
    closeEditor(input);
    return;
  }
  // A band of two pixels around the post's own pixel.
  Point const c = post->getCenter();
  int const px = static_cast<int>((c.x - view.getLeft()) * getWindowWidth() / view.getWidth());
  int const py = static_cast<int>((c.y - view.getTop()) * getWindowHeight() / view.getHeight());
  input.moveTo(px - 1, py - 1);
  input.pressButton(SDL_BUTTON_LEFT);
  frame();
  input.moveTo(px + 1, py + 1);
  input.releaseButton(SDL_BUTTON_LEFT);
  frame();
  if (objectsInArea.empty()) state.SkipWithError("the band selected nothing");
  int step = 0;
  for (auto _ : state) dragFrame(input, step);
  state.counters["selected"] = static_cast<double>(objectsInArea.size());
  closeEditor(input);
  state.SetComplexityN(state.range(0));
}

void levelSizes(benchmark::internal::Benchmark* bench) {
  bench->RangeMultiplier(10)
      ->Range(1000, 100000)
      ->Unit(benchmark::kMillisecond)
      ->Complexity(benchmark::oN);
}
}  // namespace

BENCHMARK(BM_EditorFrameDraggingBand)->Apply(levelSizes);
BENCHMARK(BM_EditorFrameMovingSelection)->Apply(levelSizes);
