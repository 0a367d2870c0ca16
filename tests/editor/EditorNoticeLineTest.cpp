// What the editor says on its notice line (info line 1) after a save or a load, whatever tool
// is current, and what a typed level name becomes: driven frame by frame as a designer would.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "game/Level.h"
#include "game/Line.h"

namespace {
std::string const savedNotice = "Saved.";
}  // namespace

class EditorNoticeLineTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    catchExits();
    ownCopyOf("outpost.lev");
  }

  // A key as SDL gives it: with Shift down at it when bShift, and the character it typed (0:
  // none given).
  struct Typed {
    int key;
    bool bShift;
    Uint16 character;
  };

  // The keys typed one per modal frame, Shift going down and up around a shifted key as a
  // hand does, then Return.
  void queueKeys(std::vector<Typed> const& typed) {
    for (Typed const& t : typed) {
      if (t.bShift) input.press(SDLK_LSHIFT);
      input.queueKey(SDL_KEYDOWN, t.key, t.character);
      input.queueKey(SDL_KEYUP, t.key);
      if (t.bShift) input.release(SDLK_LSHIFT);
      input.nextFrame();
    }
    input.tap(SDLK_RETURN);
    input.nextFrame();
  }

  // F9 and the keys; then a few frames.
  void saveAs(std::vector<Typed> const& typed) {
    input.tap(SDLK_F9);
    input.nextFrame();
    queueKeys(typed);
    frame(3);
  }

  static std::vector<Typed> plain(std::string const& text) {
    std::vector<Typed> typed;
    for (char c : text) typed.push_back({c, false, static_cast<Uint16>(c)});
    return typed;
  }
};

// With the line tool current, "Saved." shows and stays while the designer looks on; it goes
// once the level is edited again (here: a line placed).
TEST_F(EditorNoticeLineTest, TheLineToolShowsSavedUntilTheLevelIsEditedAgain) {
  enterEmptyEditor();
  tapKey(SDLK_F7);
  ASSERT_EQ(currTool, static_cast<EditorTool*>(&lineTool));
  double const x = view.getXCenter(), y = view.getYCenter();
  pointAt(x, y);
  ctrlTap('s');
  EXPECT_EQ(info[1], savedNotice);
  frame(5);
  pointAt(x + 10, y + 10);
  EXPECT_EQ(info[1], savedNotice);

  // A line placed away from the pointer's rest: an edit.
  clickAt(x - 200, y - 150);
  clickAt(x - 200, y + 150);
  ASSERT_EQ(lines.size(), 1);
  pointAt(x + 200, y);
  EXPECT_EQ(info[1], " ");
  // Over the line its id shows; away from it the line is blank again.
  pointAt(x - 200, y);
  EXPECT_EQ(info[1].find("line id: "), 0u) << info[1];
  pointAt(x + 200, y);
  EXPECT_EQ(info[1], " ");
}

// The mouse over a stored line covers "Saved." with the line's id; leaving it brings the notice
// back, and a save while over the line shows "Saved." at once.
TEST_F(EditorNoticeLineTest, ALineIdCoversTheNoticeOnlyWhileTheMouseIsOverTheLine) {
  enterEmptyEditor();
  tapKey(SDLK_F7);
  double const x = view.getXCenter(), y = view.getYCenter();
  clickAt(x - 200, y - 150);
  clickAt(x - 200, y + 150);
  ASSERT_EQ(lines.size(), 1);
  pointAt(x + 200, y);
  ctrlTap('s');
  ASSERT_EQ(info[1], savedNotice);
  pointAt(x - 200, y);
  EXPECT_EQ(info[1].find("line id: "), 0u) << info[1];
  pointAt(x + 200, y);
  EXPECT_EQ(info[1], savedNotice);
  pointAt(x - 200, y);
  ctrlTap('s');
  frame(3);
  EXPECT_EQ(info[1], savedNotice);
}

// Every tool shows the load's notice for a name with no level file.
TEST_F(EditorNoticeLineTest, EveryToolShowsThatANameCouldNotBeLoaded) {
  tapKey('t');
  for (int toolKey : {SDLK_F5, SDLK_F6, SDLK_F7, SDLK_F8}) {
    SCOPED_TRACE(toolKey);
    tapKey(toolKey);
    input.tap('l');
    input.nextFrame();
    queueTyped("nosuch");
    frame(3);
    EXPECT_EQ(info[1], "Could not load nosuch.lev.");
    EXPECT_EQ(getCurrLevel(), "outpost.lev");
  }
}

// A name is what was typed or nothing: a key that types a character no name holds ('_', '!',
// '(' ...) is not taken and voids the entry, which saves nothing and says so; what was typed
// with letters, digits, spaces and '-' saves under exactly that name.
TEST_F(EditorNoticeLineTest, ATypedNameIsSavedAsTypedOrNotAtAll) {
  std::string const refused = "A name holds only letters, digits, spaces and -.";
  struct Case {
    char const* name;
    std::vector<Typed> typed;
    std::string saved;
    std::vector<std::string> notWritten;
  };
  std::vector<Case> const cases = {
      {"my_level",
       {{'m', false, 'm'},
        {'y', false, 'y'},
        {SDLK_MINUS, true, '_'},
        {'l', false, 'l'},
        {'e', false, 'e'},
        {'v', false, 'v'},
        {'e', false, 'e'},
        {'l', false, 'l'}},
       "",
       {"my-level.lev", "mylevel.lev", "my_level.lev"}},
      {"go!", {{'g', false, 'g'}, {'o', false, 'o'}, {'1', true, '!'}}, "", {"go1.lev", "go.lev"}},
      {"A(1)",
       {{'a', true, 'A'}, {'9', true, '('}, {'1', false, '1'}, {'0', true, ')'}},
       "",
       {"A910.lev", "A1.lev"}},
      {"an accented letter",
       {{'c', false, 'c'}, {'a', false, 'a'}, {'f', false, 'f'}, {233, false, 0xe9}},
       "",
       {"caf.lev"}},
      // Without a character from SDL, Shift on a digit still gives no digit.
      {"Shift 1, no character", {{'g', false, 0}, {'1', true, 0}}, "", {"g1.lev", "g.lev"}},
      {"A-1 b",
       {{'a', true, 'A'},
        {SDLK_MINUS, false, '-'},
        {'1', false, '1'},
        {' ', false, ' '},
        {'b', false, 'b'}},
       "A-1 b.lev",
       {}},
  };
  tapKey('t');
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    saveAs(c.typed);
    for (std::string const& file : c.notWritten)
      EXPECT_FALSE(std::filesystem::exists(file)) << file;
    if (c.saved.empty()) {
      EXPECT_EQ(info[1], refused);
      EXPECT_EQ(getCurrLevel(), "outpost.lev");
    } else {
      EXPECT_TRUE(std::filesystem::exists(c.saved));
      EXPECT_EQ(info[1], savedNotice);
      EXPECT_EQ(getCurrLevel(), c.saved);
    }
  }
}
