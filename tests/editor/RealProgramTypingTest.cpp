// The real program, run in a child process on the display, with keys sent through the X server
// as fast as it takes them (as pasted text, macro tools and test drivers send them): a name
// typed at the save prompt keeps every letter, and a key held there types once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "editor/Editor.h"
#include "game/Console.h"
#include "support/ChildProcess.h"
#include "support/EditInAChild.h"
#include "support/PrivateDisplay.h"
#include "support/ScratchRunFolder.h"

// Last: Xlib's macros clash with names in the test framework.
#include "support/ServerKeyboard.h"

namespace {
namespace fs = std::filesystem;

// Child statuses that tell where the child's script broke off.
int const kNotEdited = 90;
int const kNoKeyboard = 91;

// Runs in the child: a post placed in the editor, then F9 and what send() types at the prompt,
// and Return, from another thread as a user at the keyboard gives them: the prompt holds the
// frame loop until Return.
int saveAtThePrompt(std::string const& display, std::function<void(ServerKeyboard&)> const& send) {
  // A display of the test's own: keys sent through the shared one would reach other tests.
  setenv("DISPLAY", display.c_str(), 1);
  {
    ScriptedInput input;
    if (!startAndPlaceAPost(input)) return kNotEdited;
  }
  ServerKeyboard keyboard;
  if (!keyboard.isOpen()) return kNoKeyboard;
  keyboard.focusOnScreen();
  std::atomic<bool> bSent{false};
  std::thread user([&] {
    keyboard.tap(XK_F9);
    keyboard.sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    send(keyboard);
    keyboard.tap(XK_Return);
    keyboard.sync();
    bSent = true;
  });
  while (!bSent) runFrame();
  user.join();
  for (int i = 0; i < 20; i++) runFrame();
  return 0;
}

class RealProgramTypingTest : public ScratchRunFolder {
 protected:
  // The level files the child saved, by name, for the failure message.
  std::string savedLevels() const {
    std::string found;
    for (fs::directory_entry const& entry : fs::directory_iterator(scratch))
      if (!entry.is_symlink() && entry.path().extension() == ".lev")
        found += entry.path().filename().string() + " ";
    return found;
  }
};
}  // namespace

// A letter typed twice within a couple of milliseconds, with no delay between keys, is no
// held key's repeat: the name is saved as typed.
TEST_F(RealProgramTypingTest, ANameTypedAtMachineSpeedIsSavedAsTyped) {
  PrivateDisplay display;
  ASSERT_FALSE(display.name.empty());
  int const status = child::run([&] {
    return saveAtThePrompt(display.name,
                           [](ServerKeyboard& keyboard) { keyboard.type("abba1122Zz"); });
  });
  ASSERT_EQ(status, 0) << "90: no post placed, 91: no keyboard to send keys through";
  EXPECT_TRUE(fs::exists("abba1122Zz.lev")) << savedLevels();
}

// A key held for a second at the prompt types one letter: the server's repeats of it are
// no typed keys.
TEST_F(RealProgramTypingTest, AKeyHeldAtThePromptTypesOnce) {
  PrivateDisplay display;
  ASSERT_FALSE(display.name.empty());
  int const status = child::run([&] {
    return saveAtThePrompt(display.name, [](ServerKeyboard& keyboard) {
      keyboard.press('q');
      keyboard.sync();
      std::this_thread::sleep_for(std::chrono::seconds(1));
      keyboard.release('q');
      keyboard.sync();
    });
  });
  ASSERT_EQ(status, 0) << "90: no post placed, 91: no keyboard to send keys through";
  EXPECT_TRUE(fs::exists("q.lev")) << savedLevels();
}
