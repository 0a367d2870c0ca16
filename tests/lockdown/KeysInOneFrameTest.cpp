// Every key of a frame is taken, in the order typed, by what is current at its moment: keys
// that come in the same frame as the key opening a prompt or a question are that prompt's or
// question's (a burst typed at machine speed, or keys typed while one frame is slow), and the
// editor's keys act in the order they came.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "WorldHarness.h"
#include "lockdown/Editor.h"
#include "lockdown/Game.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {
namespace {

// The key that types c: letters by their capital, Enter and Escape by their codes.
int KeyOf(char c) {
  if (c == '\r') return VK_RETURN;
  if (c == '\x1b') return VK_ESCAPE;
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

class KeysInOneFrame : public testing::WorldInItsFolder {
 protected:
  // The level loaded and the editor entered from play; with bEdit a tile placed by a click.
  void StartEditing(bool bEdit) {
    FlipScreen();  // past the frame a quit of an earlier case ended in
    Load("800 600\n4 100 100\n-1\n", "start.fly");
    machine.PressKey(VK_F11, machine.Frame());
    Frames(2);
    ASSERT_TRUE(game.bEditing);
    if (bEdit) {
      ClickAt(300, 300);
      Frames(3);
      ASSERT_TRUE(game.editor.Changed());
    }
  }
  // Every key of the text typed within the next frame, in order.
  void TypeInOneFrame(const std::string& keys) {
    for (char c : keys) machine.TypeKey(KeyOf(c), machine.Frame());
  }
  // Runs frames until the given one, or until the game ends; false when it ended.
  bool RunUntil(int frame) {
    while (machine.Frame() < frame)
      if (!game.RunFrame()) return false;
    return true;
  }
};

// The save and load prompts take the name typed with the key that opens them, whether the keys
// came as one burst or at a person's pace while a frame was slow (all then land in one frame).
TEST_F(KeysInOneFrame, APromptTakesTheKeysTypedAfterTheKeyThatOpenedIt) {
  struct Case {
    const char* what;
    bool bEdit;
    const char* burst;  // typed within one frame
    // Shown at the prompt's first frame when the burst leaves it open, else empty.
    const char* shown;
    const char* saved;  // the file saved, or null
    int width;          // the level's width after
  } cases[] = {
      {"save burst", true, "sname\r", "", "name.fly", 800},
      {"keys of a slow frame", true, "sabc12", "Filename: abc12", "abc12.fly", 800},
      {"load burst", false, "l2\r", "", nullptr, 1240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove("name.fly");
    std::remove("abc12.fly");
    WriteFile("2.fly", "1240 600\n4 100 100\n-1\n");
    StartEditing(c.bEdit);
    std::string shown;
    bool bFirst = true;
    machine.onPresent = [&](int, const platform::Surface&) {
      if (bFirst) shown = game.Message(10);
      bFirst = false;
    };
    const int f = machine.Frame();
    TypeInOneFrame(c.burst);
    // Return ends a prompt left open (empty or not), and then closes "Saved."; a question
    // about unsaved edits is answered no.
    machine.PressKey(VK_RETURN, f + 2);
    machine.PressKey('N', f + 4);
    machine.PressKey(VK_RETURN, f + 6);
    machine.PressKey(VK_RETURN, f + 8);
    ASSERT_TRUE(RunUntil(f + 10));
    machine.onPresent = nullptr;
    EXPECT_EQ(shown, c.shown);
    if (c.saved) {
      EXPECT_TRUE(std::ifstream(c.saved)) << c.saved;
    }
    EXPECT_EQ(game.levelWidth, c.width);
    EXPECT_TRUE(game.bEditing);
    game.editor.Leave();
    game.bEditing = false;
    game.editor.levelHandedToPlay.clear();
    game.testLevel.clear();
  }
}

// A question takes the answer typed with the key that asked it: Escape then y quits, Escape then
// n plays on; C then y clears the edited level.
TEST_F(KeysInOneFrame, AQuestionTakesTheAnswerTypedAfterTheKeyThatAskedIt) {
  struct Case {
    bool bEdit;
    const char* burst;
    bool bEnds;
    int width;  // the level's width after, when it goes on
  } cases[] = {
      {true, "\x1by", true, 0},     // "The level has unsaved changes. Quit anyway?"
      {false, "\x1by", true, 0},    // "Are you sure you want to quit?"
      {true, "\x1bn", false, 800},  // plays on, no question left open
      {true, "cy", false, 1000},    // "Clear it?": cleared
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.burst + std::string(c.bEdit ? " after an edit" : ""));
    StartEditing(c.bEdit);
    const int f = machine.Frame();
    TypeInOneFrame(c.burst);
    // A question left open would be answered no here, and the game would play on.
    machine.PressKey('N', f + 4);
    EXPECT_EQ(!RunUntil(f + 8), c.bEnds);
    if (!c.bEnds) {
      EXPECT_EQ(game.levelWidth, c.width);
      EXPECT_TRUE(game.bEditing);
    }
    if (game.bEditing) game.editor.Leave();
    game.bEditing = false;
    game.editor.levelHandedToPlay.clear();
    game.testLevel.clear();
  }
}

// The editor's keys act in the order typed: the last of P and A typed in a frame is the command.
TEST_F(KeysInOneFrame, TheEditorsKeysActInTheOrderTyped) {
  StartEditing(false);
  struct Case {
    const char* burst;
    int command;
  } cases[] = {{"ap", Editor::kPlace}, {"pa", Editor::kAdjust}, {"apa", Editor::kAdjust}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.burst);
    TypeInOneFrame(c.burst);
    Frames(2);
    EXPECT_EQ(game.editor.command, c.command);
  }
}

}  // namespace
}  // namespace lockdown
