// The designer's work between the editor and play: test play comes back to the level as
// edited, and nothing drops unsaved changes without a question (keys, Escape in play, the
// window's close); SIGTERM keeps them in a recovery file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "WorldHarness.h"
#include "lockdown/Editor.h"
#include "lockdown/Program.h"
#include "lockdown/Tile.h"
#include "lockdown/UnsavedLevel.h"
#include "lockdown/Zizuzu.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {
namespace {

// A floor, the zizuzu above it and an exit zone to its right; the next level is "next.fly".
const char* const kLevel =
    "800 600\n4 100 300\n2 40 560 0\n2 80 560 0\n2 120 560 0\n9 600 300 760 500\n-1\n\nnext.fly";
const char* const kNext = "900 700\n4 200 200\n-1\n";
const char* const kQuitAnyway = "The level has unsaved changes. Quit anyway?";

int CountBox(const platform::Surface& s) {
  int n = 0;
  for (int y = 150; y < 200; ++y)
    for (int x = 200; x < 600; ++x) n += s.At(x, y) == 5;
  return n;
}

class UnsavedWork : public testing::WorldInItsFolder {
 protected:
  void SetUp() override {
    WorldInItsFolder::SetUp();
    WriteFile("t.fly", kLevel);
    WriteFile("next.fly", kNext);
    game.levelName = "t.fly";
    game.bEditing = false;
    ASSERT_TRUE(game.LoadLevel("t.fly"));
    // A question's box shows on some frame.
    machine.onPresent = [this](int, const platform::Surface& s) {
      if (CountBox(s) > 1000) bAsked = true;
    };
  }
  void TearDown() override {
    machine.onPresent = nullptr;
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    EndCase();
    WorldInItsFolder::TearDown();
  }
  void Press(int vk) {
    machine.PressKey(vk, machine.Frame());
    Frames(1);
  }
  // A case of a table starts from t.fly as the file holds it, nothing handed to play and no
  // recovery file; it ends with no request pending, back in play.
  void StartCase() {
    ASSERT_TRUE(game.LoadLevel("t.fly"));
    game.testLevel.clear();
    game.editor.levelHandedToPlay.clear();
    std::remove("trecovered.fly");
  }
  void EndCase() {
    game.bCloseRequested = false;
    game.bTerminateRequested = false;
    game.terminationSignal = 0;
    if (game.bEditing) game.ToggleEditor();
  }
  // Into the editor, and a tile placed high up, away from everything.
  void EditATile() {
    Frames(1);  // an F11 before let go
    Press(VK_F11);
    ASSERT_TRUE(game.bEditing);
    ASSERT_EQ(TileAt(580, 80), nullptr);
    ClickAt(600, 100);
    Frames(2);
    ASSERT_NE(TileAt(580, 80), nullptr);
  }
  // A key on the next frame and the answer a few frames later, should a box ask; true when
  // the frame went on (the game did not end).
  bool PressAndAnswer(int vk, int answer) {
    bAsked = false;
    int f = machine.Frame();
    machine.PressKey(vk, f);
    machine.PressKey(answer, f + 3);
    bool bGoesOn = game.RunFrame();
    if (bGoesOn) bGoesOn = game.RunFrame();
    return bGoesOn;
  }
  bool CloseAndAnswer(int answer) {
    bAsked = false;
    game.bCloseRequested = true;
    machine.PressKey(answer, machine.Frame() + 3);
    bool bGoesOn = game.RunFrame();
    if (bGoesOn) bGoesOn = game.RunFrame();
    return bGoesOn;
  }
  // What the recovery file holds; empty when there is none.
  static std::string Kept(const std::string& name) {
    std::ifstream in(name);
    std::stringstream kept;
    kept << in.rdbuf();
    return kept.str();
  }
  // Plays from the editor's level into the next one by reaching the exit zone.
  void PlayOnIntoTheNextLevel() {
    Frames(1);
    Press(VK_F11);
    ASSERT_FALSE(game.bEditing);
    MouseTo(680, 400);
    for (int i = 0; i < 100 && game.levelWidth != 900; ++i) Frames(1);
    ASSERT_EQ(game.levelWidth, 900) << "the next level";
  }
  bool bAsked = false;
};

// What comes while "Quit anyway?" shows.
enum class WhileAsked { kYes, kNo, kCloseAgain, kSigterm, kSighup };

TEST_F(UnsavedWork, ClosedAgainOrTerminatedWhileAskedToQuitTheGameEndsAndKeepsTheEdits) {
  struct Case {
    const char* name;
    WhileAsked action;
    bool bInPlay;  // asked in play after test play, else in the editor
    bool bGoesOn;
    bool bKept;
    int signal;  // the termination's signal, 0 for none
  } cases[] = {
      {"yes", WhileAsked::kYes, false, false, false, 0},
      {"no", WhileAsked::kNo, false, true, false, 0},
      {"closed again", WhileAsked::kCloseAgain, false, false, true, 0},
      {"SIGTERM", WhileAsked::kSigterm, false, false, true, SIGTERM},
      {"SIGHUP", WhileAsked::kSighup, false, false, true, SIGHUP},
      {"closed again in play", WhileAsked::kCloseAgain, true, false, true, 0},
      {"SIGTERM in play", WhileAsked::kSigterm, true, false, true, SIGTERM},
  };
  std::signal(SIGTERM, RequestTermination);
  std::signal(SIGHUP, RequestTermination);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartCase();
    EditATile();
    std::string edited = game.editor.LevelText("t.fly");
    if (c.bInPlay) {
      Frames(1);
      Press(VK_F11);
      ASSERT_FALSE(game.bEditing);
    }
    bool bActed = false;
    machine.onPresent = [&](int frame, const platform::Surface& s) {
      if (bActed || CountBox(s) < 1000) return;
      bActed = true;
      bAsked = true;
      switch (c.action) {
        case WhileAsked::kYes:
          machine.PressKey('Y', frame + 1);
          break;
        case WhileAsked::kNo:
          machine.PressKey('N', frame + 1);
          break;
        case WhileAsked::kCloseAgain:
          game.bCloseRequested = true;
          break;
        case WhileAsked::kSigterm:
          std::raise(SIGTERM);
          break;
        case WhileAsked::kSighup:
          std::raise(SIGHUP);
          break;
      }
    };
    bAsked = false;
    game.bCloseRequested = true;
    bool bGoesOn = game.RunFrame();
    machine.onPresent = nullptr;
    EXPECT_TRUE(bAsked);
    EXPECT_EQ(bGoesOn, c.bGoesOn);
    EXPECT_EQ(Kept("trecovered.fly"), c.bKept ? edited : "");
    EXPECT_EQ(game.terminationSignal, c.signal);
    EndCase();
  }
}

TEST_F(UnsavedWork, AfterEveryEditTheLevelIsKeptAsTheTextARecoveryWouldHold) {
  // Kept for an ending taken while the game thread is held in a frame: after each edit it is
  // what the recovery file would hold; after a save or a clear there is nothing to keep.
  WriteFile("k.fly", "800 600\n4 100 100\n2 400 400 0\n0 200 560 1\n-1\n\nnext.fly");
  auto placeATile = [this] {
    ClickAt(600, 100);
    Frames(2);
  };
  auto selectAt = [this](int x, int y) {
    Press('A');
    ClickAt(x, y);
    Frames(2);
  };
  struct Case {
    const char* name;
    std::function<void()> edit;
    bool bUnsaved;
  } cases[] = {
      {"a tile placed", placeATile, true},
      {"a tile laid beside it by an arrow",
       [&] {
         placeATile();
         Press(VK_RIGHT);
         Frames(1);
       },
       true},
      {"a turret dropped on a tile",
       [&] {
         for (int i = 0; i < 3; ++i) {  // stairs, zizuzu, turret
           Press(VK_CONTROL);
           Frames(1);
         }
         ClickAt(420, 420);
         Frames(2);
       },
       true},
      {"a tile deleted",
       [&] {
         RightClickAt(420, 420);
         Frames(2);
       },
       true},
      {"the level widened",
       [&] {
         int f = machine.Frame();
         machine.HoldKey(VK_SHIFT, f, f + 2);
         machine.HoldKey(VK_RIGHT, f, f + 2);
         Frames(4);
       },
       true},
      {"a guard turned",
       [&] {
         selectAt(205, 500);
         Press(VK_SPACE);
         Frames(1);
       },
       true},
      {"a guard switched",
       [&] {
         selectAt(205, 500);
         Press(VK_TAB);
         Frames(1);
       },
       true},
      {"a tile moved",
       [&] {
         selectAt(420, 420);
         Press(VK_RIGHT);
         Frames(1);
       },
       true},
      {"played and back in the editor",
       [&] {
         placeATile();
         Press(VK_F11);
         Frames(2);
         Press(VK_F11);
         Frames(1);
       },
       true},
      {"edited, then saved",
       [&] {
         placeATile();
         int f = machine.Frame();
         machine.PressKey('S', f);
         machine.PressKey('K', f + 1);
         machine.PressKey('2', f + 2);
         machine.PressKey(VK_RETURN, f + 3);
         machine.PressKey(VK_RETURN, f + 5);
         Frames(2);
       },
       false},
      {"edited, then cleared",
       [&] {
         placeATile();
         int f = machine.Frame();
         machine.PressKey('C', f);
         machine.PressKey('Y', f + 3);
         Frames(2);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(game.LoadLevel("k.fly"));
    game.testLevel.clear();
    game.editor.levelHandedToPlay.clear();
    game.editor.command = Editor::kPlace;
    Frames(1);
    Press(VK_F11);
    ASSERT_TRUE(game.bEditing);
    EXPECT_EQ(unsavedLevel.Text(), "");
    c.edit();
    ASSERT_TRUE(game.bEditing);
    ASSERT_EQ(game.editor.Changed(), c.bUnsaved);
    EXPECT_EQ(unsavedLevel.Text(),
              c.bUnsaved ? game.editor.LevelText(game.editor.LevelFile()) : std::string());
    EndCase();
  }
}

TEST_F(UnsavedWork, EndedAtTheSavePromptNothingIsWrittenUnderTheHalfTypedName) {
  std::signal(SIGTERM, RequestTermination);
  struct Case {
    const char* name;
    bool bTerminated;  // else the window is closed, and "N" answers its question
  } cases[] = {{"SIGTERM", true}, {"closed", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartCase();
    // Two objects placed, then S and "4".
    EditATile();
    ClickAt(680, 100);
    Frames(2);
    ASSERT_NE(TileAt(660, 80), nullptr);
    std::string edited = game.editor.LevelText("t.fly");
    bool bEnded = false;
    machine.onPresent = [&](int frame, const platform::Surface& s) {
      if (!bEnded && std::string(game.Message(10)) == "Filename: 4") {
        bEnded = true;
        if (c.bTerminated)
          std::raise(SIGTERM);
        else
          game.bCloseRequested = true;
      }
      if (!c.bTerminated && CountBox(s) > 1000) machine.PressKey('N', frame + 1);
    };
    int f = machine.Frame();
    machine.PressKey('S', f);
    machine.PressKey('4', f + 1);
    bool bGoesOn = game.RunFrame();
    machine.onPresent = nullptr;
    EXPECT_TRUE(bEnded);
    EXPECT_FALSE(std::filesystem::exists("4.fly"));
    EXPECT_EQ(bGoesOn, !c.bTerminated);
    EXPECT_EQ(Kept("trecovered.fly"), c.bTerminated ? edited : "");
    if (!c.bTerminated) {
      EXPECT_TRUE(game.bEditing);
      EXPECT_TRUE(game.editor.Changed());
      EXPECT_NE(game.editor.ghost, nullptr);
    }
    EndCase();
  }
}

TEST_F(UnsavedWork, TheRecoveryFileIsNamedAfterTheLevelWhoseEditsItHolds) {
  // 20.fly goes on into 2.fly.
  std::string twenty = kLevel;
  twenty.replace(twenty.find("next.fly"), 8, "2");
  enum Where { kPlayOn, kPlayOnAndBack, kSavedPlayOnAndEditThere };
  struct Case {
    const char* name;
    Where where;
    const char* file;
  } cases[] = {
      // The edits of 20 are held while play has gone on into 2.fly: they are 20's.
      {"edited 20, in play in 2", kPlayOn, "20recovered.fly"},
      {"edited 20, played into 2, back in the editor on 20", kPlayOnAndBack, "20recovered.fly"},
      // 20 saved and played on into 2.fly; back in the editor (on 20, as handed to play), L
      // loads 2.fly and edits it.
      {"20 saved, played into 2, 2 loaded and edited", kSavedPlayOnAndEditThere, "2recovered.fly"},
  };
  std::signal(SIGTERM, RequestTermination);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* old : {"20recovered.fly", "2recovered.fly", "trecovered.fly"})
      std::remove(old);
    WriteFile("20.fly", twenty);
    WriteFile("2.fly", kNext);
    game.testLevel.clear();
    game.editor.levelHandedToPlay.clear();
    game.levelName = "20.fly";
    ASSERT_TRUE(game.LoadLevel("20.fly"));
    EditATile();
    std::string edited = game.editor.LevelText("20.fly");
    if (c.where == kSavedPlayOnAndEditThere) {
      ASSERT_TRUE(SaveAsTheEditorDoes("20.fly"));
      Frames(1);
    }
    PlayOnIntoTheNextLevel();
    if (c.where != kPlayOn) {
      Frames(1);
      Press(VK_F11);
      ASSERT_TRUE(game.bEditing);
    }
    if (c.where == kSavedPlayOnAndEditThere) {
      ASSERT_EQ(game.levelWidth, 800);
      int f = machine.Frame();
      machine.PressKey('L', f);
      machine.PressKey('2', f + 1);
      machine.PressKey(VK_RETURN, f + 2);
      Frames(4);
      ASSERT_EQ(game.levelWidth, 900);
      ClickAt(600, 100);
      Frames(2);
      ASSERT_NE(TileAt(580, 80), nullptr);
      edited = game.editor.LevelText("2.fly");
    }
    std::raise(SIGTERM);
    EXPECT_FALSE(game.RunFrame());
    EXPECT_EQ(Kept(c.file), edited);
    for (const char* other : {"20recovered.fly", "2recovered.fly", "trecovered.fly"}) {
      if (std::string(other) != c.file) {
        EXPECT_FALSE(std::filesystem::exists(other)) << other;
      }
    }
    EndCase();
  }
}

TEST_F(UnsavedWork, TestPlayComesBackToTheEditedLevelAfterAnExitADeathOrAGameOver) {
  enum Outcome { kExit, kDeath, kGameOver };
  for (Outcome outcome : {kExit, kDeath, kGameOver}) {
    SCOPED_TRACE(outcome);
    ASSERT_TRUE(game.LoadLevel("t.fly"));
    game.testLevel.clear();
    game.editor.levelHandedToPlay.clear();
    EditATile();
    Press(VK_F11);
    ASSERT_FALSE(game.bEditing);
    Zizuzu* z = First<Zizuzu>(kZizuzu);
    ASSERT_NE(z, nullptr);
    if (outcome == kExit) {
      MouseTo(680, 400);
      for (int i = 0; i < 100 && game.levelWidth != 900; ++i) Frames(1);
      ASSERT_EQ(game.levelWidth, 900) << "the next level";
    } else {
      // Flown away from where the level puts the zizuzu, then killed.
      MouseTo(300, 200);
      Frames(20);
      ASSERT_NE(static_cast<int>(z->Get("x")), 100);
      if (outcome == kGameOver) z->lives = 1;
      z->Set("TakeHit", 3);
      Frames(70);
      if (outcome == kGameOver) {
        // Play starts again on the level as edited.
        EXPECT_NE(TileAt(580, 80), nullptr);
      }
    }
    Press(VK_F11);
    ASSERT_TRUE(game.bEditing);
    EXPECT_EQ(game.levelWidth, 800);
    EXPECT_NE(TileAt(580, 80), nullptr);
    ASSERT_NE(game.zizuzu, nullptr);
    EXPECT_EQ(game.zizuzu->Get("x"), 100);
    EXPECT_EQ(game.zizuzu->Get("y"), 300);
    Frames(1);
    Press(VK_F11);
    ASSERT_FALSE(game.bEditing);
  }

  // Saved, the level is no longer held: play goes on from the file.
  Frames(1);
  Press(VK_F11);
  int f = machine.Frame();
  machine.PressKey('S', f);
  machine.PressKey('7', f + 1);
  machine.PressKey(VK_RETURN, f + 2);
  machine.PressKey(VK_RETURN, f + 4);
  Frames(2);
  ASSERT_TRUE(std::ifstream("7.fly"));
  EXPECT_TRUE(game.testLevel.empty());
}

TEST_F(UnsavedWork, F11AtTheEndingAfterTestPlayReturnsToTheEditedLevel) {
  // The level names a next level that is not there: reaching its exit ends the game.
  std::remove("next.fly");
  EditATile();
  Press(VK_F11);
  ASSERT_FALSE(game.bEditing);
  MouseTo(680, 400);
  for (int i = 0; i < 100 && !game.bLevelComplete; ++i) Frames(1);
  ASSERT_TRUE(game.bLevelComplete);
  // F11 while the ending shows. Should it be lost, the keys after it end the test rather
  // than hang it: Escape, "N" to the question (back to the ending), Escape and "Y".
  int f = machine.Frame();
  machine.PressKey(VK_F11, f + 60);
  machine.PressKey(VK_ESCAPE, f + 300);
  machine.PressKey('N', f + 305);
  machine.PressKey(VK_ESCAPE, f + 320);
  machine.PressKey('Y', f + 325);
  for (int i = 0; i < 40 && !game.bEditing; ++i) ASSERT_TRUE(game.RunFrame());
  ASSERT_TRUE(game.bEditing);
  EXPECT_LT(machine.Frame(), f + 300);
  EXPECT_EQ(game.bLevelComplete, 0);
  EXPECT_EQ(game.levelWidth, 800);
  EXPECT_NE(TileAt(580, 80), nullptr);
  ASSERT_NE(game.zizuzu, nullptr);
  EXPECT_EQ(game.zizuzu->Get("x"), 100);
  EXPECT_EQ(game.zizuzu->Get("y"), 300);
  EXPECT_TRUE(game.editor.Changed());
  // And back to play, on the level as edited.
  Frames(1);
  Press(VK_F11);
  ASSERT_FALSE(game.bEditing);
  EXPECT_NE(TileAt(580, 80), nullptr);
  EXPECT_EQ(game.bLevelComplete, 0);
}

TEST_F(UnsavedWork, LoadAndClearAskFirstOnlyWhenTheLevelChanged) {
  WriteFile("4.fly", kNext);
  Press(VK_F11);
  // Unchanged: no question.
  int f = machine.Frame();
  machine.PressKey('L', f);
  machine.PressKey('4', f + 1);
  machine.PressKey(VK_RETURN, f + 2);
  bAsked = false;
  Frames(2);
  EXPECT_FALSE(bAsked);
  EXPECT_EQ(game.levelWidth, 900);
  EXPECT_TRUE(PressAndAnswer('C', 'N'));
  EXPECT_FALSE(bAsked);
  EXPECT_EQ(game.levelWidth, 1000);
  ASSERT_TRUE(game.LoadLevel("t.fly"));
  game.editor.MarkUnchanged();

  // Changed: L with a name and C ask; N keeps the level, Y goes on.
  ClickAt(600, 100);
  Frames(2);
  ASSERT_NE(TileAt(580, 80), nullptr);
  struct Case {
    const char* name;
    int key;
    int answer;
    int width;
  };
  const Case cases[] = {
      {"L, no", 'L', 'N', 800}, {"C, no", 'C', 'N', 800}, {"L, yes", 'L', 'Y', 900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bAsked = false;
    f = machine.Frame();
    machine.PressKey(c.key, f);
    if (c.key == 'L') {
      machine.PressKey('4', f + 1);
      machine.PressKey(VK_RETURN, f + 2);
      machine.PressKey(c.answer, f + 5);
    } else {
      machine.PressKey(c.answer, f + 3);
    }
    Frames(2);
    EXPECT_TRUE(bAsked);
    EXPECT_EQ(game.levelWidth, c.width);
    EXPECT_EQ(TileAt(580, 80) != nullptr, c.width == 800);
  }
  ClickAt(600, 100);
  Frames(2);
  EXPECT_TRUE(PressAndAnswer('C', 'Y'));
  EXPECT_TRUE(bAsked);
  EXPECT_EQ(game.levelWidth, 1000);
}

TEST_F(UnsavedWork, EscapeInPlayAndTheWindowsCloseAskWhenEditsAreUnsaved) {
  // Nothing edited: the close ends the game at once.
  EXPECT_FALSE(CloseAndAnswer('N'));
  EXPECT_FALSE(bAsked);
  game.bCloseRequested = false;

  EditATile();
  // In the editor, the close asks.
  EXPECT_TRUE(CloseAndAnswer('N'));
  EXPECT_TRUE(bAsked);
  EXPECT_TRUE(game.bEditing);
  Frames(1);
  Press(VK_F11);
  ASSERT_FALSE(game.bEditing);
  // In play with the edits unsaved: Escape and the close ask; Y quits.
  ASSERT_FALSE(game.testLevel.empty());
  EXPECT_TRUE(PressAndAnswer(VK_ESCAPE, 'N'));
  EXPECT_TRUE(bAsked);
  EXPECT_TRUE(CloseAndAnswer('N'));
  EXPECT_TRUE(bAsked);
  EXPECT_FALSE(PressAndAnswer(VK_ESCAPE, 'Y'));
  EXPECT_TRUE(bAsked);
  EXPECT_FALSE(CloseAndAnswer('Y'));
}

TEST_F(UnsavedWork, EscapeInTheEditorSaysSoWhenItWouldDropUnsavedEdits) {
  struct Case {
    const char* name;
    bool bEdited;
    int answer;
    const char* question;
    bool bGoesOn;
  } cases[] = {
      {"unchanged, no", false, 'N', "Are you sure you want to quit?", true},
      {"edited, no", true, 'N', "The level has unsaved changes. Quit anyway?", true},
      {"edited, yes", true, 'Y', "The level has unsaved changes. Quit anyway?", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartCase();
    if (c.bEdited) {
      EditATile();
    } else {
      Frames(1);
      Press(VK_F11);
      ASSERT_TRUE(game.bEditing);
    }
    ASSERT_EQ(game.editor.Changed(), c.bEdited);
    std::string shown;
    machine.onPresent = [&](int, const platform::Surface& s) {
      for (const char* q : {"Are you sure you want to quit?", kQuitAnyway})
        if (shown.empty() && testing::BoxSays(s, q)) shown = q;
    };
    EXPECT_EQ(PressAndAnswer(VK_ESCAPE, c.answer), c.bGoesOn);
    machine.onPresent = nullptr;
    EXPECT_EQ(shown, c.question);
    EndCase();
  }
}

TEST_F(UnsavedWork, TheEscapeThatAnswersAQuestionAsksNothingMore) {
  EditATile();
  int quitQuestions = 0;
  machine.onPresent = [&](int, const platform::Surface& s) {
    quitQuestions +=
        testing::BoxSays(s, kQuitAnyway) || testing::BoxSays(s, "Are you sure you want to quit?");
  };
  int f = machine.Frame();
  machine.PressKey('C', f);
  machine.HoldKey(VK_ESCAPE, f + 3, f + 5);  // "N" to "Clear it?"
  machine.PressKey('N', f + 10);             // answers a question, should one come
  while (machine.Frame() < f + 14) ASSERT_TRUE(game.RunFrame());
  machine.onPresent = nullptr;
  EXPECT_EQ(quitQuestions, 0);
  EXPECT_TRUE(game.bEditing);
  EXPECT_NE(TileAt(580, 80), nullptr);
}

TEST_F(UnsavedWork, SaveWithAnEmptyNameCancels) {
  Press(VK_F11);
  int f = machine.Frame();
  machine.PressKey('S', f);
  machine.PressKey(VK_RETURN, f + 1);
  machine.PressKey(VK_RETURN, f + 3);
  bAsked = false;
  Frames(3);
  EXPECT_FALSE(std::filesystem::exists(".fly"));
  EXPECT_FALSE(bAsked);
  EXPECT_NE(game.editor.ghost, nullptr);
}

TEST_F(UnsavedWork, AFailedSaveSaysWhyOnScreen) {
  Press(VK_F11);
  machine.PressKey(VK_RETURN, machine.Frame() + 1);
  EXPECT_FALSE(game.editor.SaveLevel("missing/5.fly"));
  EXPECT_EQ(std::string(game.Message(11)),
            "Not saved: cannot create missing/5.fly: No such file or directory");
}

TEST_F(UnsavedWork, SigtermKeepsTheEditsInARecoveryFileBesideTheLevel) {
  std::signal(SIGTERM, RequestTermination);
  EditATile();
  std::string edited = game.editor.LevelText("t.fly");
  std::raise(SIGTERM);
  EXPECT_FALSE(game.RunFrame());
  std::ifstream in("trecovered.fly");
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), edited);
  EXPECT_NE(Log().find("Unsaved level kept in trecovered.fly"), std::string::npos) << Log();
}

}  // namespace
}  // namespace lockdown
