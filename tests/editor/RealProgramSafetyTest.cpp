// The real program, run in a child process as a user runs it, meeting what an odd run folder or
// an impatient user gives it: a log whose reader goes away, images and sounds that are no
// regular files, a scratch level replaced behind its back, and signals while a frame never
// ends. Whatever it meets, play goes on or the program ends within seconds, the edits kept in
// the recovery file as the designer left them.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/Debug.h"
#include "core/Files.h"
#include "core/Ticks.h"
#include "editor/Editor.h"
#include "game/Console.h"
#include "game/Level.h"
#include "presentation/Sound.h"
#include "presentation/View.h"
#include "support/ChildProcess.h"
#include "support/EditInAChild.h"
#include "support/ScratchRunFolder.h"
#include "support/ScriptedInput.h"
#include "support/SoundBytes.h"
#include "support/TextFiles.h"

// Last: Xlib's macros clash with names in the test framework.
#include "support/FromOutside.h"

namespace {
namespace fs = std::filesystem;

// Child statuses that tell where the child's script broke off.
int const kNotEdited = 90;
int const kWentOn = 91;
// Generous: a child under the sanitizers on a busy machine starts in a few seconds.
int const kDeadline = 120;

// Standard error of the child goes to the pipe.
void sendStandardErrorTo(child::LogPipe const& pipe) {
  int const fd = open(pipe.path().c_str(), O_WRONLY);
  if (fd >= 0) dup2(fd, 2);
}

// The frame loop as the program runs it, for a while; the program should end in it.
int runFrames() {
  for (int i = 0; i < 200; i++) runFrame();
  return kWentOn;
}

// In the child: a post placed in the editor, the level as edited written beside as
// "edited.lev", as the recovery file should hold it.
bool startEditAndNote(ScriptedInput& input) {
  return startAndPlaceAPost(input) &&
         writeLevelFile("edited.lev", worldBounds.getLeft(), worldBounds.getTop(),
                        worldBounds.getRight(), worldBounds.getBottom());
}

void frames(int count) {
  for (int i = 0; i < count; i++) runFrame();
}

// 'l', a name typed one key a frame, Return: a name no level has is logged as a failed load.
void loadByName(ScriptedInput& input, std::string const& name) {
  input.tap('l');
  input.nextFrame();
  for (char c : name) {
    input.tap(c);
    input.nextFrame();
  }
  input.tap(SDLK_RETURN);
  input.nextFrame();
  frames(2 + static_cast<int>(name.size()));
}

// The left button held in play until the gun has fired (its sound asked for), or for a
// generous while: play may begin with the camera's move onto the ship.
void fireHeld(ScriptedInput& input) {
  auto const fired = [] {
    return std::any_of(sounds.begin(), sounds.end(),
                       [](Sound const& sound) { return sound.name == "laser.wav"; });
  };
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  input.pressLeft();
  while (!fired() && std::chrono::steady_clock::now() < deadline) runFrame();
  frames(2);
  input.releaseLeft();
  frames(2);
}

// ']' twice from the first level: the third, crossfire, with its heavy pirates.
void stepToCrossfire(ScriptedInput& input) {
  for (int i = 0; i < 2; i++) {
    input.tap(']');
    input.nextFrame();
    frames(2);
  }
}

class RealProgramSafetyTest : public ScratchRunFolder {
 protected:
  // The recovery file holds the level as edited; both go.
  void expectEditsKept() {
    std::string const recovery = findRecovery();
    ASSERT_FALSE(recovery.empty());
    EXPECT_EQ(readFile(recovery), readFile("edited.lev"));
    std::remove(recovery.c_str());
    std::remove("edited.lev");
  }
  // The names of the scratch levels ("temp-<process>.lev") in the run folder.
  std::string findScratchLevels() const {
    std::string found;
    for (fs::directory_entry const& entry : fs::directory_iterator(scratch)) {
      std::string const name = entry.path().filename().string();
      if (name.rfind("temp-", 0) == 0) found += name + " ";
    }
    return found;
  }
  static child::Options withDeadline() {
    child::Options options;
    options.deadlineSeconds = kDeadline;
    return options;
  }
  // The game's play in a child whose standard error goes to `errors` and whose log is
  // "play.log" of the run folder, begun anew; its status.
  int playLogged(child::LogPipe& errors, std::function<int()> const& play) {
    std::string const log = logName();
    std::remove(log.c_str());
    return child::run(
        [&] {
          sendStandardErrorTo(errors);
          debugFile = log.c_str();
          return play();
        },
        withDeadline());
  }
  std::string logName() const { return (scratch / "play.log").string(); }
  // The run folder's own file back in place of the case's.
  void restoreRunFile(char const* file) const {
    std::remove(file);
    fs::create_symlink(original / file, file);
  }
  static std::string refusedLine(std::string const& file, std::string const& reason) {
    return "Error: data file could not be read: " + file + " (" + reason + ")";
  }
};
}  // namespace

TEST_F(RealProgramSafetyTest, ALogWhoseReaderGoesAwayLosesLinesNotTheGame) {
  ASSERT_EQ(mkfifo("log.fifo", 0644), 0);
  child::LogPipe errors;
  int const status = child::run(
      [&] {
        sendStandardErrorTo(errors);
        ScriptedInput input;
        if (!startEditAndNote(input)) return kNotEdited;
        // Someone reads the log for a while, then stops.
        int const reader = open("log.fifo", O_RDONLY | O_NONBLOCK);
        debugFile = "log.fifo";
        loadByName(input, "nosuch1");
        char line[256];
        if (read(reader, line, sizeof line) <= 0) return kNotEdited;
        close(reader);
        loadByName(input, "nosuch2");
        loadByName(input, "nosuch3");
        raise(SIGTERM);
        return runFrames();
      },
      withDeadline());
  std::string const told = errors.text();
  EXPECT_EQ(status, 128 + SIGTERM) << told;
  expectEditsKept();
  // Said once, with the log's name.
  std::string const loss = "the debug log \"log.fifo\" cannot be written";
  size_t const first = told.find(loss);
  EXPECT_NE(first, std::string::npos) << told;
  EXPECT_EQ(told.find(loss, first + 1), std::string::npos) << told;
}

// An image, a sound or the font that is a FIFO, a device or too large is refused as a data file
// is, with the log line, and play goes on as without the file.
TEST_F(RealProgramSafetyTest, ImagesAndSoundsThatAreNoRegularFilesAreRefusedAndPlayGoesOn) {
  enum class Kind { Fifo, LinkToZeros, TooLarge };
  enum class Act { Fire, StepToCrossfire };
  struct Case {
    char const* file;
    Kind kind;
    Act act;
    char const* reason;
  };
  std::string const tooLarge =
      "too large for a data file: " + std::to_string(kLargestDataFile + 1) + " bytes, at most " +
      std::to_string(kLargestDataFile);
  Case const cases[] = {
      {"bullet.bmp", Kind::Fifo, Act::Fire, "a FIFO, not a regular file"},
      {"laser.wav", Kind::Fifo, Act::Fire, "a FIFO, not a regular file"},
      {"laser.wav", Kind::LinkToZeros, Act::Fire, "a device, not a regular file"},
      {"bullet.bmp", Kind::TooLarge, Act::Fire, tooLarge.c_str()},
      {"heavy_pirate.bmp", Kind::Fifo, Act::StepToCrossfire, "a FIFO, not a regular file"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.file + std::string(" ") + c.reason);
    std::remove(c.file);
    if (c.kind == Kind::Fifo) {
      ASSERT_EQ(mkfifo(c.file, 0644), 0);
    }
    if (c.kind == Kind::LinkToZeros) {
      ASSERT_EQ(symlink("/dev/zero", c.file), 0);
    }
    if (c.kind == Kind::TooLarge) {
      writeFile(c.file, "");
      ASSERT_EQ(truncate(c.file, kLargestDataFile + 1), 0);
    }
    bool const bEdits = c.act == Act::Fire;
    std::string const log = logName();
    child::LogPipe errors;
    int const status = playLogged(errors, [&] {
      ScriptedInput input;
      if (bEdits) {
        if (!startEditAndNote(input)) return kNotEdited;
        // Back to play with the edits.
        input.tap('t');
        runFrame();
        fireHeld(input);
      } else {
        startQorInAWindow();
        bLockFps = false;
        stepToCrossfire(input);
      }
      raise(SIGTERM);
      return runFrames();
    });
    EXPECT_EQ(status, 128 + SIGTERM) << errors.text();
    if (bEdits) expectEditsKept();
    std::string const line = refusedLine(c.file, c.reason);
    EXPECT_NE(readFile(log).find(line), std::string::npos) << line;
    restoreRunFile(c.file);
  }
}

namespace {
// Child statuses: whether the gun's sound had a sample when the gun fired.
int const kSoundPlayed = 92;
int const kSoundSilent = 93;

// An 8-bit BMP of `width` by 1 pixels whose palette holds four colours and whose pixels use the
// 201st.
std::string bmpPastItsPalette(int width) {
  std::string bytes = "BM";
  int const rowBytes = (width + 3) / 4 * 4;
  sound_bytes::putLittle(bytes, static_cast<std::uint32_t>(54 + 16 + rowBytes), 4);
  sound_bytes::putLittle(bytes, 0, 4);
  sound_bytes::putLittle(bytes, 54 + 16, 4);
  for (std::uint32_t field : {40u, static_cast<std::uint32_t>(width), 1u})
    sound_bytes::putLittle(bytes, field, 4);
  sound_bytes::putLittle(bytes, 1, 2);
  sound_bytes::putLittle(bytes, 8, 2);
  for (std::uint32_t field : {0u, static_cast<std::uint32_t>(rowBytes), 2835u, 2835u, 4u, 0u})
    sound_bytes::putLittle(bytes, field, 4);
  for (int i = 0; i < 16; i++) bytes += static_cast<char>(i * 16);
  bytes += std::string(static_cast<std::size_t>(rowBytes), static_cast<char>(200));
  return bytes;
}
}  // namespace

// A sound or an image that passes the check on its header and that the game still cannot use is
// named in the log with the true reason, and play goes on: a sound of 64 MiB at 4000 Hz, 8-bit
// mono, which the mixer converted at the first shot into a gigabyte in one frame of many seconds,
// is refused before it plays; an image SDL refuses is named with SDL's reason. A sound in a
// layout sound editors write (a "JUNK" chunk first), which SDL's reader refused, plays.
TEST_F(RealProgramSafetyTest, SoundsAndImagesTheGameCannotUseAreNamedWithTheReasonAndPlayGoesOn) {
  std::uint32_t const kLongest = kLargestDataFile - 44;
  std::string const converted = std::to_string((std::uint64_t(kLongest) * 4 * 22050 + 3999) / 4000);
  std::string junkFirst = sound_bytes::wav(2205);
  junkFirst.insert(12, std::string("JUNK\x1c\0\0\0", 8) + std::string(28, '\0'));
  struct Case {
    char const* file;
    std::string bytes;
    std::string reason;  // empty: nothing is logged about the file
    int status;
  } const cases[] = {
      {"laser.wav", sound_bytes::wav(static_cast<int>(kLongest), 4000, 1, 8),
       "converted for the mixer it would take " + converted + " bytes, at most 67108864",
       kSoundSilent},
      {"laser.wav", junkFirst, "", kSoundPlayed},
      {"bullet.bmp", bmpPastItsPalette(8),
       "A BMP image contains a pixel with a color out of the palette", kSoundPlayed}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.file + (" " + c.reason));
    std::remove(c.file);
    writeFile(c.file, c.bytes);
    std::string const log = logName();
    child::LogPipe errors;
    int const status = playLogged(errors, [&] {
      startQorInAWindow();
      bLockFps = false;
      ScriptedInput input;
      fireHeld(input);
      for (Sound const& sound : sounds)
        if (sound.name == "laser.wav") return sound.mixChunk ? kSoundPlayed : kSoundSilent;
      return kNotEdited;
    });
    EXPECT_EQ(status, c.status) << errors.text();
    std::string const line = refusedLine(c.file, c.reason);
    std::string const logged = readFile(log);
    if (c.reason.empty()) {
      EXPECT_EQ(logged.find(c.file), std::string::npos) << logged;
    } else {
      EXPECT_NE(logged.find(line), std::string::npos) << line << " in\n" << logged;
    }
    restoreRunFile(c.file);
  }
}

// The edits in play live in the scratch level; whatever becomes of its file, the recovery file
// holds the level as the designer left it.
TEST_F(RealProgramSafetyTest, TheRecoveryKeepsTheEditsWhateverBecameOfTheScratchLevel) {
  enum class Fate { Fifo, LinkToZeros, Removed, OtherText };
  struct Case {
    char const* name;
    Fate fate;
  };
  Case const cases[] = {{"a FIFO", Fate::Fifo},
                        {"a link to /dev/zero", Fate::LinkToZeros},
                        {"removed", Fate::Removed},
                        {"other text", Fate::OtherText}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    child::LogPipe errors;
    int const status = child::run(
        [&] {
          sendStandardErrorTo(errors);
          ScriptedInput input;
          if (!startEditAndNote(input)) return kNotEdited;
          input.tap('t');
          runFrame();
          std::string const scratchLevel = getScratchLevelName();
          std::remove(scratchLevel.c_str());
          if (c.fate == Fate::Fifo) mkfifo(scratchLevel.c_str(), 0644);
          if (c.fate == Fate::LinkToZeros) symlink("/dev/zero", scratchLevel.c_str());
          if (c.fate == Fate::OtherText) writeFile(scratchLevel, "another level\n");
          raise(SIGTERM);
          return runFrames();
        },
        withDeadline());
    EXPECT_EQ(status, 128 + SIGTERM) << errors.text();
    expectEditsKept();
  }
}

// A frame that never ends (held here by a clock that never moves on, as a long frame or a
// blocked read holds it) never reads the flag a signal sets, nor learns from Xlib that the
// display is gone: the program still ends within seconds, with the edits kept and the status
// the frame loop gives.
TEST_F(RealProgramSafetyTest, ASignalDuringAFrameThatNeverEndsEndsTheProgramWithTheEditsKept) {
  struct Case {
    char const* name;
    int signalNumber;
    int status;
    bool bInPlay;
    bool bEventsUnread;
  };
  // A signal of 0: the display's connection is killed from outside instead, with or without
  // events the program has not read in front of the end of the connection.
  Case const cases[] = {{"SIGTERM in the editor", SIGTERM, 128 + SIGTERM, false, false},
                        {"SIGHUP in play", SIGHUP, 128 + SIGHUP, true, false},
                        {"SIGINT in the editor", SIGINT, 0, false, false},
                        {"SIGTERM in play", SIGTERM, 128 + SIGTERM, true, false},
                        {"the display lost in the editor", 0, 1, false, false},
                        {"the display lost in play", 0, 1, true, false},
                        {"the display lost behind unread events", 0, 1, false, true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    child::Options options = withDeadline();
    options.signalWhenReady = c.signalNumber;
    child::LogPipe errors;
    int const status = child::run(
        [&] {
          sendStandardErrorTo(errors);
          ScriptedInput input;
          if (!startEditAndNote(input)) return kNotEdited;
          if (c.bInPlay) {
            input.tap('t');
            runFrame();
          }
          // The next frame waits for a tick that never comes.
          bLockFps = true;
          setTickSource([] { return 0u; });
          setTickWait([&c](uint32_t) {
            if (c.signalNumber == 0)
              endFromOutside(c.bEventsUnread ? Outside::KillConnectionBehindEvents
                                             : Outside::KillConnection);
            child::ready();
            for (;;) pause();
          });
          return runFrames();
        },
        options);
    EXPECT_EQ(status, c.status) << errors.text();
    expectEditsKept();
    // The scratch level goes with the process, as at any other end.
    EXPECT_EQ(findScratchLevels(), "");
    for (fs::directory_entry const& entry : fs::directory_iterator(scratch))
      if (entry.path().filename().string().rfind("temp-", 0) == 0) fs::remove(entry.path());
  }
}

// A level near the readers' limit, loaded by name and edited, its save refused as too large:
// whether the frame loop or the watch ends the program, the edits are kept in a recovery file
// that loads again, or, when the level as edited is over the limit, standard error says why no
// recovery was written.
struct NearTheLimitCase {
  char const* name;
  // Bytes under the limit before the edits: two posts take the level over 100 bytes.
  long long room;
  bool bFrameNeverEnds;
};
void PrintTo(NearTheLimitCase const& c, std::ostream* out) { *out << c.name; }

class LevelNearTheLimit : public RealProgramSafetyTest,
                          public testing::WithParamInterface<NearTheLimitCase> {};

TEST_P(LevelNearTheLimit, IsKeptAsARecoveryThatLoadsOrTheEndSaysWhyNot) {
  NearTheLimitCase const& c = GetParam();
  std::string const head = "<triggerRoot> <note> ";
  std::string const tail = " </note> </triggerRoot>\n0 0 2400 2400\n-1\n\nEND_OBJECTS\n0\n0\n";
  writeFile("huge.lev",
            head + std::string(kLargestDataFile - c.room - head.size() - tail.size(), 'a') + tail);
  bool const bOver = c.room < 1000;
  child::Options options = withDeadline();
  // Each edit and save of a 64 MiB level makes its text anew: minutes on a busy machine.
  options.deadlineSeconds = 2 * kDeadline;
  options.signalWhenReady = c.bFrameNeverEnds ? SIGTERM : 0;
  child::LogPipe errors;
  int const status = child::run(
      [&] {
        sendStandardErrorTo(errors);
        startQorInAWindow();
        bLockFps = false;
        ScriptedInput input;
        input.moveTo(getWindowWidth() / 2, getWindowHeight() / 2);
        input.tap('t');
        runFrame();
        loadByName(input, "huge");
        if (getCurrLevel() != "huge.lev") return kNotEdited;
        input.tap(SDLK_F6);
        runFrame();
        for (int x : {-100, 100}) {
          input.moveTo(getWindowWidth() / 2 + x, getWindowHeight() / 2);
          input.pressLeft();
          runFrame();
          input.releaseLeft();
          runFrame();
        }
        if (bOver) {
          input.setMods(KMOD_LCTRL);
          input.tap('s');
          runFrame();
          input.setMods(0);
          if (getEditorNotice().rfind("Save failed!", 0) != 0) return kNotEdited;
        } else if (!writeLevelFile("edited.lev", worldBounds.getLeft(), worldBounds.getTop(),
                                   worldBounds.getRight(), worldBounds.getBottom())) {
          return kNotEdited;
        }
        if (!levelChanged()) return kNotEdited;
        if (!c.bFrameNeverEnds) {
          raise(SIGTERM);
          return runFrames();
        }
        bLockFps = true;
        setTickSource([] { return 0u; });
        setTickWait([](uint32_t) {
          child::ready();
          for (;;) pause();
        });
        return runFrames();
      },
      options);
  std::string const told = errors.text();
  EXPECT_EQ(status, 128 + SIGTERM) << told;
  if (bOver) {
    EXPECT_EQ(findRecovery(), "");
    EXPECT_NE(told.find("unsaved work not kept in huge-recovered.lev"), std::string::npos) << told;
    EXPECT_NE(told.find("could not be loaded again"), std::string::npos) << told;
  } else {
    std::string const recovery = findRecovery();
    ASSERT_FALSE(recovery.empty()) << told;
    // What 'l' reads.
    EXPECT_TRUE(readFileText(recovery).bRead);
    expectEditsKept();
  }
  std::remove(findRecovery().c_str());
  std::remove("huge.lev");
}

// One case a test: each takes a good part of ctest's limit for one test on a busy machine.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelNearTheLimit,
    testing::Values(NearTheLimitCase{"OverTheLimitAFrameThatNeverEnds", 100, true},
                    NearTheLimitCase{"OverTheLimitEndedByTheFrameLoop", 100, false},
                    NearTheLimitCase{"WithinTheLimitAFrameThatNeverEnds", 4096, true}),
    [](testing::TestParamInfo<NearTheLimitCase> const& info) { return info.param.name; });
