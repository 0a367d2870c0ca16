// A level is never saved larger than the readers take: such a file could be neither loaded nor
// played again. The save says so, and the old file stays.
#include <SDL.h>

#include <string>

#include "EditorFixture.h"
#include "core/Files.h"
#include "game/Level.h"

namespace {
class EditorSaveLimitTest : public EditorFixture {};
}  // namespace

TEST_F(EditorSaveLimitTest, ASaveThatCouldNotBeReadBackIsRefusedAndTheOldFileStays) {
  catchExits();
  // A level a few bytes under the limit, its bulk a note in the trigger tree: one fence post more
  // takes it over.
  std::string const head = "<triggerRoot> <note> ";
  std::string const tail = " </note> </triggerRoot>\n0 0 2400 2400\n-1\n\nEND_OBJECTS\n0\n0\n";
  std::string const level =
      head + std::string(kLargestDataFile - 16 - head.size() - tail.size(), 'a') + tail;
  writeFile("huge.lev", level);
  tapKey('t');
  ASSERT_EQ(gameState, static_cast<GameState*>(&editor));
  input.tap('l');
  input.nextFrame();
  queueTyped("huge");
  frame();
  ASSERT_EQ(getCurrLevel(), "huge.lev");
  tapKey(SDLK_F6);
  clickAt(view.getXCenter(), view.getYCenter());
  ASSERT_TRUE(levelChanged());

  ctrlTap('s');
  EXPECT_EQ(getEditorNotice().rfind("Save failed!", 0), 0u) << getEditorNotice();
  EXPECT_NE(getEditorNotice().find("could not be read back"), std::string::npos)
      << getEditorNotice();
  EXPECT_TRUE(readFile("huge.lev") == level);
  // The edits are still unsaved.
  EXPECT_TRUE(levelChanged());
}
