// An edit in lockdown's editor on a large level: a selected tile moved by the arrow key, as
// the editor runs it, which keeps the unsaved level's text for an ending taken beside the game
// thread. The "WithoutKeepingText" peer moves the tile alone, as the editor did before it kept
// the text. Levels of 1,000, 10,000 and 100,000 tiles.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/LockdownBenchGame.h"
#include "lockdown/Editor.h"
#include "lockdown/Game.h"
#include "lockdown/Keys.h"
#include "lockdown/Object.h"
#include "lockdown/platform/VirtualKeys.h"

namespace {

using namespace lockdown;

// A level of `tiles` tiles in rows of 400, with the zizuzu.
String WriteTiles(int tiles) {
  std::string text = "16040 20000\n4 100 100";
  for (int i = 0; i < tiles; ++i)
    text +=
        "\n2 " + std::to_string(40 * (i % 400)) + " " + std::to_string(200 + 40 * (i / 400)) + " 0";
  text += "\n-1\n\n2.fly";
  std::string name = "/tmp/lockdown-editor-bench-" + std::to_string(getpid()) + ".fly";
  std::ofstream(name) << text;
  return String(name.c_str());
}

void MoveATile(benchmark::State& state, bool bKeepText) {
  StartGame();
  String name = WriteTiles(static_cast<int>(state.range(0)));
  game.bEditing = true;
  if (!game.LoadLevel(name)) std::abort();
  game.editor.MarkUnchanged();
  Object* tile = nullptr;
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd() && !tile; c.Next())
    if (c.Current()->objectType == kTile) tile = c.Current();
  game.editor.selection.Append(tile);
  int step = 0;
  for (auto _ : state) {
    // To and fro, a pixel at a time: the first frame of a held arrow.
    int vk = step++ % 2 ? VK_LEFT : VK_RIGHT;
    if (bKeepText) {
      keyCounters[vk] = 1;
      game.editor.MoveSelection();
      keyCounters[vk] = 0;
    } else {
      tile->Move(vk == VK_RIGHT ? 1 : -1, 0);
    }
  }
  state.counters["objects"] = objectList.Count();
  game.editor.selection.Clear();
  game.bEditing = false;
  std::remove(name.CStr());
}

void BM_LockdownEditorMoveKeepingText(benchmark::State& state) { MoveATile(state, true); }
void BM_LockdownEditorMoveWithoutKeepingText(benchmark::State& state) { MoveATile(state, false); }

}  // namespace

BENCHMARK(BM_LockdownEditorMoveKeepingText)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LockdownEditorMoveWithoutKeepingText)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
