// What the designer makes in the editor is what the level file keeps: test play leaves no
// trace in the level, a guard's kind is saved as shown, no two tiles share a place, the
// level does not shrink past its objects, and one key at a prompt does one thing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "WorldHarness.h"
#include "lockdown/Editor.h"
#include "lockdown/Guard.h"
#include "lockdown/Keys.h"
#include "lockdown/Tile.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {
namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class EditorSaves : public testing::WorldInItsFolder {
 protected:
  void Press(int vk) {
    machine.PressKey(vk, machine.Frame());
    Frames(1);
  }
  // The key, then the name's digits and Enter at the prompt it opens; the frames after are
  // left to the caller's script.
  int Prompt(int key, const std::string& digits) {
    int f = machine.Frame();
    machine.PressKey(key, f);
    for (char c : digits) machine.PressKey(c, ++f);
    return f + 1;
  }
  // S, the name and Enter; "Y" to overwrite when the file is there; Enter for "Saved.".
  void Save(const std::string& digits) {
    Frames(1);  // keys of an earlier step let go
    bool bExists = static_cast<bool>(std::ifstream(digits + ".fly"));
    int f = Prompt('S', digits);
    machine.PressKey(VK_RETURN, f);
    if (bExists) machine.PressKey('Y', f += 2);
    machine.PressKey(VK_RETURN, f + 2);
    Frames(1);
    ASSERT_STREQ(game.Message(11), "");
  }
  void LoadByName(const std::string& digits) {
    Frames(1);
    machine.PressKey(VK_RETURN, Prompt('L', digits));
    Frames(1);
  }
  // A designer's new sitting: the level loaded and the editor entered from play, with no
  // test play of an earlier case to come back to.
  void StartEditing(const std::string& text, const std::string& name = "t.fly") {
    if (game.bEditing) {
      game.editor.Leave();
      game.bEditing = false;
    }
    game.editor.levelHandedToPlay.clear();
    Load(text, name);
    Press(VK_F11);
    ASSERT_TRUE(game.bEditing);
  }
  // The tiles (the ghost left out) whose box starts at the point.
  int TilesAt(int left, int top) {
    int n = 0;
    for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next()) {
      Object* o = c.Current();
      n += !o->bDestroyed && o != game.editor.ghost && o->objectType == kTile &&
           o->Box().left == left && o->Box().top == top;
    }
    return n;
  }
};

// A guard facing away from the zizuzu on a floor; the zizuzu flies over and shoots it.
const char* const kGuardLevel =
    "1000 900\n4 300 700\n2 0 800 0\n2 40 800 0\n2 80 800 0\n2 120 800 0\n2 160 800 0\n"
    "2 200 800 0\n2 240 800 0\n2 280 800 0\n2 320 800 0\n0 50 800 0\n-1\n\n8";

TEST_F(EditorSaves, ASavedLevelTestPlayedAndSavedAgainIsTheSameFile) {
  struct Case {
    const char* what;
    std::string name;
    std::string text;
    int mouseX, mouseY;
    bool bFire;
  };
  const Case cases[] = {
      {"a guard shot dead", "7", kGuardLevel, 120, 700, true},
      {"the shipped level 2", "2", ReadWhole(std::string(here) + "/2.fly"), 300, 560, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.text.empty());
    WriteFile(c.name + ".fly", c.text);
    StartEditing("800 600\n4 100 100\n-1\n", "start.fly");
    // Loaded and saved: the file as the editor writes it.
    LoadByName(c.name);
    Save(c.name);
    std::string saved = ReadWhole(c.name + ".fly");
    ASSERT_NE(saved.find("\n4 "), std::string::npos) << saved;

    Frames(1);
    Press(VK_F11);
    ASSERT_FALSE(game.bEditing);
    MouseTo(c.mouseX, c.mouseY);
    if (c.bFire) machine.HoldButton(0, machine.Frame() + 10, machine.Frame() + 99);
    Frames(100);
    // Play left its marks on the world.
    ASSERT_NE(game.editor.LevelText((c.name + ".fly").c_str()), saved);

    Press(VK_F11);
    ASSERT_TRUE(game.bEditing);
    EXPECT_FALSE(game.editor.Changed());
    // A right click in the world meets only objects the editor knows.
    RightClickAt(500, 300);
    Frames(2);
    EXPECT_EQ(Log().find("IsPtIn undefined."), std::string::npos) << Log();
    Save(c.name);
    EXPECT_EQ(ReadWhole(c.name + ".fly"), saved);
  }
}

TEST_F(EditorSaves, TabSwitchesTheGuardsKindAsSavedAndLoadedBack) {
  StartEditing("800 600\n4 100 100\n0 200 560 1\n1 400 560 0\n-1\n");
  Press('A');
  struct Case {
    int x;
    int shown, afterTab;
  };
  for (const Case& c : {Case{208, 0, 1}, Case{408, 1, 0}}) {
    SCOPED_TRACE(c.x);
    ClickAt(700, 100);  // the selection emptied
    Frames(2);
    ClickAt(c.x, 520);
    Frames(2);
    ASSERT_EQ(game.editor.SelectionCount(), 1);
    EXPECT_EQ(game.Message(7), "Object type: " + std::to_string(c.shown));
    Press(VK_TAB);
    Frames(1);
    EXPECT_EQ(game.Message(7), "Object type: " + std::to_string(c.afterTab));
    // Still where it stood, facing as it did, and selected.
    ASSERT_EQ(game.editor.SelectionCount(), 1);
    Guard* guard = static_cast<Guard*>(game.editor.selection.First());
    EXPECT_EQ(guard->objectType, c.afterTab);
    EXPECT_EQ(guard->Box().left, c.x - 8);
    EXPECT_EQ(guard->Box().bottom, 560);
    EXPECT_EQ(guard->bRight, c.x == 208);
  }
  Save("5");
  std::string text = ReadWhole("5.fly");
  EXPECT_NE(text.find("\n1 200 560 1"), std::string::npos) << text;
  EXPECT_NE(text.find("\n0 400 560 0"), std::string::npos) << text;
  EXPECT_EQ(text.find("\n0 200"), std::string::npos) << text;

  ClickAt(700, 100);
  Frames(2);
  LoadByName("5");
  ClickAt(208, 520);
  Frames(2);
  EXPECT_STREQ(game.Message(7), "Object type: 1");
}

TEST_F(EditorSaves, NoTwoTilesArePlacedInOnePlace) {
  struct Case {
    const char* what;
    int key;  // the arrow that leads back, or 0 for a click on the first tile's right half
  };
  for (const Case& c : {Case{"an arrow back onto the last tile but one", VK_LEFT},
                        Case{"a click beside a tile onto its neighbour", 0}}) {
    SCOPED_TRACE(c.what);
    StartEditing("800 600\n4 100 100\n-1\n");
    ClickAt(200, 200);
    Frames(2);
    Press(VK_RIGHT);
    Frames(1);
    ASSERT_EQ(TilesAt(180, 180), 1);
    ASSERT_EQ(TilesAt(220, 180), 1);
    if (c.key) {
      Press(c.key);
    } else {
      ClickAt(215, 200);
    }
    Frames(2);
    EXPECT_EQ(TilesAt(180, 180), 1);
    EXPECT_EQ(TilesAt(220, 180), 1);
    EXPECT_EQ(CountOf(kTile), 3);  // and the ghost
    // A right click takes the tile away, with nothing left under it.
    RightClickAt(230, 200);
    Frames(2);
    EXPECT_EQ(TilesAt(220, 180), 0);
  }
}

TEST_F(EditorSaves, TheLevelShrinksNoFurtherThanItsObjects) {
  // A tile reaching to x 1120 and an exit zone down to y 900.
  StartEditing("1200 1000\n4 100 100\n2 1080 0 0\n9 100 700 300 900\n-1\n");
  auto shrink = [this](int frames) {
    int f = machine.Frame();
    machine.HoldKey(VK_SHIFT, f, f + frames - 1);
    machine.HoldKey(VK_LEFT, f, f + frames - 1);
    machine.HoldKey(VK_UP, f, f + frames - 1);
    Frames(frames);
  };
  shrink(20);
  EXPECT_EQ(game.levelWidth, 1120);
  EXPECT_EQ(game.levelHeight, 920);
  EXPECT_STREQ(game.Message(9), "Objects stand there: the level ends at them.");
  // Without the tile the width goes down to its least.
  RightClickAt(1100, 20);
  Frames(2);
  ASSERT_EQ(TilesAt(1080, 0), 0);
  shrink(20);
  EXPECT_EQ(game.levelWidth, 800);
  EXPECT_EQ(game.levelHeight, 920);
}

TEST_F(EditorSaves, EscapeEndsTheLoadPromptAndDoesNothingElse) {
  WriteFile("4.fly", "900 700\n4 200 200\n-1\n");
  struct Case {
    const char* what;
    bool bEdited;  // then "Load anyway?" waits for its answer
  };
  for (const Case& c : {Case{"an unchanged level", false}, Case{"an edited level", true}}) {
    SCOPED_TRACE(c.what);
    StartEditing("800 600\n4 100 100\n-1\n");
    if (c.bEdited) {
      ClickAt(600, 100);
      Frames(2);
      ASSERT_TRUE(game.editor.Changed());
    }
    Frames(1);
    int f = Prompt('L', "4");
    // Held for a few frames, as a hand presses a key.
    machine.HoldKey(VK_ESCAPE, f, f + 3);
    // "Y" answers the question that should come, and only that one.
    machine.PressKey('Y', f + 8);
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(game.RunFrame()) << "the game ended at frame " << i;
    EXPECT_TRUE(game.bEditing);
    EXPECT_EQ(game.levelWidth, 900);
  }
}

TEST_F(EditorSaves, EveryDoorRecordTheReaderTakesComesBackThroughASave) {
  struct Case {
    const char* record;
    const char* saved;  // null: the record as it stands
  } cases[] = {
      {"6 200 300 219 420 1 2 0 0", nullptr},
      {"6 200 300 219 420 0 0 3 0", nullptr},              // open, downward
      {"6 200 300 219 301 1 1 2 0", nullptr},              // opening, a pixel tall
      {"6 200 300 219 420 0 3 4 0", nullptr},              // closing
      {"6 200 300 219 420 1 2 9 0", nullptr},              // a colour code outside the table
      {"6 100000 100000 100000 100000 1 2 0 0", nullptr},  // at the limit, no size
      {"6 99981 99880 100000 100000 0 2 1 0", nullptr},
      {"6 -100000 -100000 -99981 -99880 1 2 0 0", nullptr},
      {"6 0 0 0 50 1 2 0 0", nullptr},         // no width
      {"6 300 300 250 250 1 2 0 0", nullptr},  // right and bottom before left and top
      // Read as the door takes them: any direction but 1 is downward, an unknown state is
      // closed, and a door is loaded unlocked.
      {"6 200 300 219 420 7 2 0 0", "6 200 300 219 420 0 2 0 0"},
      {"6 200 300 219 420 1 8 0 0", "6 200 300 219 420 1 2 0 0"},
      {"6 200 300 219 420 1 2 0 1", "6 200 300 219 420 1 2 0 0"},
  };
  StartEditing("800 600\n4 100 100\n-1\n", "start.fly");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    size_t logStart = Log().size();
    std::string saved = std::string("\n") + (c.saved ? c.saved : c.record) + "\n-1\n";
    WriteFile("6.fly", std::string("1000 1000\n4 100 100\n") + c.record + "\n-1\n");
    LoadByName("6");
    ASSERT_EQ(game.levelWidth, 1000);
    ASSERT_EQ(CountOf(kDoor), 1);
    Save("6");
    EXPECT_NE(ReadWhole("6.fly").find(saved), std::string::npos) << ReadWhole("6.fly");
    // Loaded back, and saved again the same; test play and back keeps it too.
    LoadByName("6");
    EXPECT_EQ(CountOf(kDoor), 1);
    EXPECT_NE(game.editor.LevelText("6.fly").find(saved), std::string::npos);
    Frames(1);
    Press(VK_F11);
    ASSERT_FALSE(game.bEditing);
    Frames(3);
    Press(VK_F11);
    ASSERT_TRUE(game.bEditing);
    EXPECT_EQ(CountOf(kDoor), 1);
    EXPECT_NE(game.editor.LevelText("6.fly").find(saved), std::string::npos);
    EXPECT_EQ(Log().find("out of range", logStart), std::string::npos) << Log();
    game.editor.levelHandedToPlay.clear();
  }
}

// The keys that type the text at a prompt, a key every other frame from the frame given (Shift
// with the key where the text asks for it); returns the frame after the last.
int TypeKeys(platform::HeadlessBackend& machine, const std::string& text, int f) {
  for (char c : text) {
    bool bShift = (c >= 'A' && c <= 'Z') || c == '_' || c == '!';
    int vk = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    if (c == '-' || c == '_') vk = VK_OEM_MINUS;
    if (c == '.') vk = VK_OEM_PERIOD;
    if (c == '/') vk = VK_OEM_2;
    if (c == '!') vk = '1';
    if (bShift) machine.PressKey(VK_SHIFT, f);
    machine.PressKey(vk, f);
    f += 2;
  }
  return f;
}

TEST_F(EditorSaves, ANameIsSavedAndLoadedAsTypedOrNotAtAll) {
  const char* const kRule = "A name holds only letters, digits, - and _, at most 100.";
  const std::string kNote =
      "A name holds only letters, digits, - and _, at most 100: Enter cancels.";
  // What the prompt would have made of the refused names by dropping and changing characters.
  const char* const kOtherNames[] = {"a1b.fly", "ab.fly", "a_b.fly", "ab2.fly", "a.fly"};
  struct Case {
    std::string typed;
    const char* file;  // null: refused, nothing saved
  } cases[] = {
      {"Level-2_b", "Level-2_b.fly"},
      {"x9", "x9.fly"},
      {"a!b", nullptr},
      {"a b", nullptr},
      {"a.b", nullptr},
      {"a/b", nullptr},
      {std::string(101, 'a'), nullptr},
  };
  StartEditing("800 600\n4 100 100\n-1\n", "start.fly");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Saved as typed, or not at all, and then said so.
    Frames(1);
    std::string note;
    bool bRuleShown = false;
    machine.onPresent = [&](int, const platform::Surface& image) {
      if (game.Message(10)[0]) note = game.Message(11);
      bRuleShown = bRuleShown || testing::BoxSays(image, kRule);
    };
    int f = machine.Frame();
    machine.PressKey('S', f);
    f = TypeKeys(machine, c.typed, f + 2);
    machine.PressKey(VK_RETURN, f);
    machine.PressKey('N', f + 2);        // keeps an old file, should the save ask
    machine.PressKey(VK_RETURN, f + 4);  // closes "Saved." or the rule
    while (machine.Frame() < f + 6) ASSERT_TRUE(game.RunFrame());
    machine.onPresent = nullptr;
    EXPECT_EQ(bRuleShown, !c.file);
    EXPECT_EQ(note, c.file ? "" : kNote);
    if (c.file) {
      EXPECT_TRUE(std::ifstream(c.file));
    }
    for (const char* other : kOtherNames) EXPECT_FALSE(std::ifstream(other)) << other;
    EXPECT_FALSE(std::ifstream(std::string(100, 'a') + ".fly"));
  }

  // Loaded as typed or not at all: a file under the changed name is not loaded instead.
  WriteFile("a1b.fly", "900 700\n4 200 200\n-1\n");
  WriteFile("Level-2_b.fly", "1000 800\n4 200 200\n-1\n");
  struct Load {
    const char* typed;
    int width;
    bool bRuleShown;
  } loads[] = {{"a!b", 800, true}, {"Level-2_b", 1000, false}};
  for (const Load& l : loads) {
    SCOPED_TRACE(l.typed);
    Frames(1);
    bool bRuleShown = false, bNotFound = false;
    machine.onPresent = [&](int, const platform::Surface& image) {
      bRuleShown = bRuleShown || testing::BoxSays(image, kRule);
      bNotFound = bNotFound || testing::BoxSays(image, "File not found.");
    };
    int f = machine.Frame();
    machine.PressKey('L', f);
    f = TypeKeys(machine, l.typed, f + 2);
    machine.PressKey(VK_RETURN, f);
    machine.PressKey(VK_RETURN, f + 3);
    while (machine.Frame() < f + 5) ASSERT_TRUE(game.RunFrame());
    machine.onPresent = nullptr;
    EXPECT_EQ(game.levelWidth, l.width);
    EXPECT_EQ(bRuleShown, l.bRuleShown);
    EXPECT_FALSE(bNotFound);
  }
}

// L names what keeps a level from loading: "File not found." for a file that is not there, and
// for one that is there but refused, that it cannot be read and why, in a few words.
TEST_F(EditorSaves, ALevelThatIsThereButRefusedIsSaidToBeUnreadableAndWhy) {
  ASSERT_EQ(mkdir("72.fly", 0700), 0);
  ASSERT_EQ(mkfifo("73.fly", 0600), 0);
  WriteFile("74.fly", "");
  ASSERT_EQ(truncate("74.fly", 65 << 20), 0);  // sparse: no disk taken
  struct Case {
    const char* typed;
    const char* said;
  } cases[] = {
      {"71", "File not found."},
      {"72", "Cannot be read: Is a directory."},
      {"73", "Cannot be read: not a regular file."},
      {"74", "Cannot be read: too large for a data file."},
  };
  StartEditing("900 600\n4 100 100\n-1\n", "start.fly");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Frames(1);
    bool bSaid = false;
    machine.onPresent = [&](int, const platform::Surface& image) {
      bSaid = bSaid || testing::BoxSays(image, c.said);
    };
    int f = Prompt('L', c.typed);
    machine.PressKey(VK_RETURN, f);
    machine.PressKey(VK_RETURN, f + 3);
    while (machine.Frame() < f + 5) ASSERT_TRUE(game.RunFrame());
    machine.onPresent = nullptr;
    EXPECT_TRUE(bSaid);
    EXPECT_EQ(game.levelWidth, 900);
  }
}

}  // namespace
}  // namespace lockdown
