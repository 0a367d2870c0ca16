// Both games, run as the programs a player starts, against one table of what may befall them:
// an odd file wherever each reads one, a log that nobody reads or whose reader goes away, a
// signal at any moment, a display missing, held or lost. Every case runs against both games,
// and both must meet it the same way (HACKING.md, "What safe means").
//
// A session is played through the X server as a player plays it: into the editor, a first edit,
// a test play with the gun fired, back to the editor, a level loaded by name, a second edit.
// The recovery file that an ending keeps must hold what the same session keeps with nothing
// odd about it: the edits are kept, whatever became of the files around them.
// clang-format off
// gtest first: Xlib defines None and Bool as macros, which gtest's own names would meet.
#include <gtest/gtest.h>
// clang-format on
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/PrivateDisplay.h"
#include "support/SoundBytes.h"
#include "support/TerminalSignals.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Generous, for a machine busy with other work: each step of a session waits for what it
// needs (the first frame, the first frame of play, a shot fired, the scratch level written) up
// to this, and a case whose step never came names it.
constexpr auto kStepLimit = 240s;
// A step of the heaviest play (its load, its test play), which a busy machine makes minutes.
constexpr auto kHeavyStepLimit = 600s;
// The end after a signal or a lost display at an ordinary moment: the frame loop keeps the
// edits and the game gives back its memory. Far below what a game that does not answer takes.
constexpr auto kEndLimit = 30s;
// What a busy machine adds to an ending watch's few seconds (its own wake-ups, the recovery of
// the heaviest level written): the end during a long frame comes within the game's answer time
// and this, from the signal or the display's loss, or the row fails.
constexpr auto kBusyMargin = 20s;
// How long a game that missed its end is still waited for, to collect what it left.
constexpr auto kLateEndLimit = 120s;
// The level every session loads by name: absent, or the odd file of the "level" rows.
char const* const kLoadedLevel = "hostile";
// Between two actions of the player: the games take their input a frame at a time.
constexpr auto kPause = 300ms;

// What a game is to the table: where it runs, how a player reaches each moment, and where it
// reads each kind of file.
struct GameUnderTest {
  std::string name;
  std::string exe;
  std::string runDir;
  std::string log;       // the debug log, relative to the run folder
  std::string recovery;  // the first name of the recovery series
  std::string levelExtension;
  std::vector<KeySym> toPlay;  // from the first frame into play
  KeySym editorKey;            // play to the editor and back (test play)
  KeySym loadKey;
  KeySym yesKey;     // answers "load anyway?"
  KeySym saveAsKey;  // in the editor: save under a typed name
  // Where each kind of file is read; a kind the game never reads is absent.
  std::map<std::string, std::string> files;
  // The heaviest level of the table: the work of its frames or its load is long.
  std::function<std::string()> heavyLevel;
  // The recovery file of a level: its name and this.
  std::string recoverySuffix;
  bool scratch;  // test play writes the level to a scratch file
  // The kinds of file the game cannot start without: refused, it ends at start-up with status
  // 1 and says which file and why, as when the file is missing.
  std::set<std::string> needed;
  // How long the game's ending watch lets a signal stand, or a lost display go unnoticed,
  // while a frame goes on, before it ends the game itself.
  std::chrono::seconds answerTime;
  // Whether the heaviest level makes a frame that lasts: else its frame is made to last by a
  // display that stops answering (the server stopped), which the game's frame waits on.
  bool bHeavyFrameIsLong;
};

// 800,000 posts in a corner, away from the player and from where the table clicks in the view
// that fits the level: its load and the scratch level of its test play take
// seconds each.
std::string heavyQorLevel() {
  std::ostringstream text;
  text << "<triggerRoot> </triggerRoot>\n0 0 200000 200000\n-1\n\n";
  for (int i = 0; i < 800000; i++)
    text << "FenceNode\n"
         << 150000 + (i % 1000) * 10 << " " << 150000 + (i / 1000) * 10
         << "\n<angle>\n0\n</angle>\nPathFollower\n0\nNode\n"
         << 1000 + i << "\n-1\n\n";
  // An enemy far off: a level with none is won at once.
  text << "PlayerShip\nplayer\n1200 2000\n<angle>\n0\n</angle>\nPathFollower\n0\n\n"
          "HoloDisplay\nglobal_pirate\n190000 190000\n<angle>\n180\n</angle>\nPathFollower\n0\n\n"
          "END_OBJECTS\n0\n0\n";
  return text.str();
}

// 20,000 guards inside 20,000 tiles over a floor, as many as a level holds of a pile met pair
// by pair: its frames were long until piles cost by the pile, and are short now.
std::string heavyLockdownLevel() {
  std::ostringstream text;
  text << "4000 1000\n";
  for (int x = 0; x < 4000; x += 40) text << "2 " << x << " 1000 0\n";
  text << "4 200 900 0\n";
  for (int i = 0; i < 20000; i++) text << "2 2000 960 0\n0 2005 990 1\n";
  return text.str();
}

GameUnderTest const& qor() {
  static GameUnderTest const game{"qor",
                                  QOR_EXE,
                                  QOR_RUN_DIR,
                                  "C:/C/error.txt",
                                  "outpost-recovered.lev",
                                  ".lev",
                                  {},
                                  XK_t,
                                  XK_l,
                                  XK_y,
                                  XK_F9,
                                  {{"data", "xml/weapons.xml"},
                                   {"level", "hostile.lev"},
                                   {"image", "bullet.bmp"},
                                   {"sound", "laser.wav"},
                                   {"music", "Dora-Doruduroziv.ogg"},
                                   {"font", "FreeMono.ttf"},
                                   {"scratch", "temp-<pid>.lev"},
                                   {"recovery", "outpost-recovered.lev"}},
                                  heavyQorLevel,
                                  "-recovered.lev",
                                  true,
                                  {"font"},
                                  2s,
                                  true};
  return game;
}

GameUnderTest const& lockdown() {
  static GameUnderTest const game{"lockdown",
                                  LOCKDOWN_EXE,
                                  LOCKDOWN_RUN_DIR,
                                  "error.txt",
                                  "1recovered.fly",
                                  ".fly",
                                  {XK_Return},
                                  XK_F11,
                                  XK_l,
                                  XK_y,
                                  XK_s,
                                  {{"level", "hostile.fly"},
                                   {"image", "g.dat"},
                                   {"palette", "PALDATA2.PAL"},
                                   {"recovery", "1recovered.fly"}},
                                  heavyLockdownLevel,
                                  "recovered.fly",
                                  false,
                                  {},
                                  3s,
                                  false};
  return game;
}

// A regular file's text; nothing of a FIFO, a device or a file too large to hold.
std::string readAll(fs::path const& path) {
  int const fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return "";
  struct stat about {};
  std::string text;
  if (fstat(fd, &about) == 0 && S_ISREG(about.st_mode) && about.st_size < (off_t(64) << 20)) {
    char buffer[65536];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
  }
  close(fd);
  return text;
}

// A copy of the game's staged run folder; the game runs in it and everything it writes goes
// with the case.
class RunFolder {
 public:
  explicit RunFolder(GameUnderTest const& game) {
    char pattern[] = "/tmp/safety-XXXXXX";
    if (!mkdtemp(pattern)) return;
    path = pattern;
    std::error_code error;
    fs::copy(game.runDir, path, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
             error);
  }
  ~RunFolder() {
    std::error_code error;
    if (!path.empty()) fs::remove_all(path, error);
  }
  RunFolder(RunFolder const&) = delete;
  RunFolder& operator=(RunFolder const&) = delete;
  fs::path path;
};

// A file name with the process id of the game in place of "<pid>".
std::string pidName(std::string name, pid_t pid) {
  std::string::size_type const at = name.find("<pid>");
  if (at != std::string::npos) name.replace(at, 5, std::to_string(pid));
  return name;
}

// The game as a child process, standard output and error kept in a file of the folder.
class Program {
 public:
  Program(GameUnderTest const& game, fs::path const& folder, std::string const& display)
      : outputFile(folder / "program-output.txt") {
    pid = fork();
    if (pid != 0) return;
    if (chdir(folder.c_str()) != 0) _exit(126);
    int const fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    // Nothing of the test's own: a pipe's end held here would keep a reader alive.
    for (int other = 3; other < 1024; other++) close(other);
    if (display.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    signalsAsFromATerminal();
    execl(game.exe.c_str(), game.exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ~Program() {
    if (pid <= 0 || bEnded) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  Program(Program const&) = delete;
  Program& operator=(Program const&) = delete;

  void send(int sig) {
    kill(pid, sig);
    noteEndAsked();
  }
  // The end is asked for now (a signal, the display gone), unless it was already: the time to
  // the end counts from the first time.
  void noteEndAsked() {
    if (endAsked == Clock::time_point{}) endAsked = Clock::now();
  }
  Clock::time_point endAsked{};
  // The child has become the program.
  bool runs(std::string const& exe) const {
    std::error_code error;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error) == fs::path(exe);
  }
  bool running() {
    if (bEnded) return false;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) != pid) return true;
    record(raw);
    return false;
  }
  // Waits for the end; false when it does not come in time.
  bool ended(Clock::duration limit) { return endedBy(Clock::now() + limit); }
  bool endedBy(Clock::time_point end) {
    while (running()) {
      if (Clock::now() >= end) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }
  // Waits for the program to end: reaped, or its main thread gone and the kernel taking down
  // what is left, which after the heaviest level took a sanitizer build tens of seconds on a
  // busy machine. False when neither comes in time.
  bool endingBy(Clock::time_point end) {
    while (running() && !isMainThreadGone()) {
      if (Clock::now() >= end) return false;
      std::this_thread::sleep_for(20ms);
    }
    if (endSeen == Clock::time_point{}) endSeen = Clock::now();
    return true;
  }
  // When the end came (the first look that found it ended, or ending).
  Clock::time_point endSeen{};
  // 128 + the signal when a signal ended it, as a shell gives it.
  int status = -1;
  pid_t pid = -1;
  std::string output() const { return readAll(outputPath()); }
  fs::path const& outputPath() const { return outputFile; }

 private:
  // The program's main thread has exited: the process ends with it.
  bool isMainThreadGone() const {
    std::string const stat = readAll("/proc/" + std::to_string(pid) + "/stat");
    std::size_t const nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < stat.size() &&
           (stat[nameEnd + 2] == 'Z' || stat[nameEnd + 2] == 'X');
  }
  void record(int raw) {
    bEnded = true;
    if (endSeen == Clock::time_point{}) endSeen = Clock::now();
    status = WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw);
  }
  fs::path outputFile;
  bool bEnded = false;
};

// The player's keyboard and mouse, through the server as the hardware's would come.
class Player {
 public:
  explicit Player(std::string const& name) : display(XOpenDisplay(name.c_str())) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (display && !XTestQueryExtension(display, &event, &error, &major, &minor)) {
      XCloseDisplay(display);
      display = nullptr;
    }
  }
  ~Player() { close(); }
  // Before the display goes: Xlib ends a program whose display is lost.
  void close() {
    if (display) XCloseDisplay(display);
    display = nullptr;
  }
  Player(Player const&) = delete;
  Player& operator=(Player const&) = delete;
  bool ready() const { return display != nullptr; }

  // The root window's pixels, every `step`th of every `step`th row; empty when it cannot be read.
  std::vector<std::uint32_t> look(int step = 7) {
    std::vector<std::uint32_t> pixels;
    Window const root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes)) return pixels;
    XImage* image =
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return pixels;
    for (int y = 0; y < attributes.height; y += step)
      for (int x = 0; x < attributes.width; x += step)
        pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
  }
  // Something of the game is on screen: a pixel of the root window that is not black.
  bool seesAFrame() {
    std::vector<std::uint32_t> const pixels = look();
    return std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p != 0; });
  }
  // The screen is another than `before`: a third of it or more has changed, as when a title
  // gives way to play.
  bool seesAnotherScreen(std::vector<std::uint32_t> const& before) {
    std::vector<std::uint32_t> const now = look();
    if (now.size() != before.size() || now.empty()) return false;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < now.size(); i++) changed += now[i] != before[i];
    return changed * 3 >= now.size();
  }
  // Pixels of white, as a game's text on screen.
  std::size_t whitePixels() {
    std::vector<std::uint32_t> const pixels = look(1);
    return static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), 0xFFFFFFu));
  }
  void press() {
    XTestFakeButtonEvent(display, 1, True, 0);
    XSync(display, False);
  }
  void release() {
    XTestFakeButtonEvent(display, 1, False, 0);
    settle();
  }
  void moveTo(int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, 0);
    settle();
  }
  void tap(KeySym key) {
    KeyCode const code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    settle();
  }
  void type(std::string const& text) {
    for (char c : text) tap(static_cast<KeySym>(c));
  }
  // Each key pressed and let go with nothing between, as a paste or a fast hand gives them:
  // the game takes them in one frame.
  void burst(std::vector<KeySym> const& keys) {
    for (KeySym key : keys) {
      KeyCode const code = XKeysymToKeycode(display, key);
      XTestFakeKeyEvent(display, code, True, 0);
      XTestFakeKeyEvent(display, code, False, 0);
    }
    settle();
  }
  void click(int x, int y) {
    moveTo(x, y);
    hold(0ms);
  }
  void hold(std::chrono::milliseconds length) {
    XTestFakeButtonEvent(display, 1, True, 0);
    XSync(display, False);
    std::this_thread::sleep_for(length);
    XTestFakeButtonEvent(display, 1, False, 0);
    settle();
  }
  // Takes the keyboard and pointer, as a game playing full screen or a screen locker does.
  bool holdInput() {
    Window const root = DefaultRootWindow(display);
    bool const bPointer = XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync,
                                       GrabModeAsync, 0, 0, CurrentTime) == GrabSuccess;
    bool const bKeyboard = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync,
                                         CurrentTime) == GrabSuccess;
    XSync(display, False);
    return bPointer && bKeyboard;
  }

 private:
  void settle() {
    XSync(display, False);
    std::this_thread::sleep_for(kPause);
  }
  Display* display;
};

// The moments of a session, in order; a case ends the session at one of them.
enum class Moment {
  BeforeFirstFrame,
  InPlay,
  AfterFirstEdit,
  InTestPlay,
  AfterSecondEdit,
  // Instead of the rest after the first edit: the heaviest level a designer can make loaded,
  // edited and played, its frames (or its load) long.
  InALongFrame
};

// What a case does to the session: files made odd before the start, something done at a
// moment, and how the session ends.
struct Session {
  std::function<void(fs::path const& folder)> prepare;
  // Called when the session reaches each moment, with the program's process id.
  std::function<void(Moment, Program&, Player&)> at;
  // Done on the display before the game starts.
  std::function<void(Player&)> beforeStart;
  Moment endAt = Moment::AfterSecondEdit;
  bool bNoDisplay = false;
  // What the log names once the gun has fired in test play (a file refused when a shot reads
  // it): the gun is held until it does.
  std::string shotSign;
};

// Waits for `sign` while the program runs, looking every `every`, up to `limit`.
bool waitFor(Program& program, std::function<bool()> const& sign, Clock::duration limit,
             std::chrono::milliseconds every = 50ms) {
  auto const end = Clock::now() + limit;
  while (!sign()) {
    if (!program.running() || Clock::now() >= end) return false;
    std::this_thread::sleep_for(every);
  }
  return true;
}

// The white of lockdown's editor text on screen, more than anything its play or title shows.
constexpr std::size_t kEditorText = 1500;

// The session's course as a player plays it; stops at `endAt`. Each step waits for what it
// needs of the game, up to its limit. Empty when the session got there, else the step waited
// for in vain.
std::string play(GameUnderTest const& game, Session const& session, Program& program,
                 Player& player) {
  auto const reach = [&](Moment moment) {
    if (session.at) session.at(moment, program, player);
    return moment != session.endAt;
  };
  fs::path const folder = program.outputPath().parent_path();
  // When the scratch level of test play was last written; the least time while there is none.
  auto const scratchWritten = [&] {
    std::error_code error;
    auto const written =
        fs::last_write_time(folder / pidName(game.files.at("scratch"), program.pid), error);
    return error ? fs::file_time_type::min() : written;
  };
  // Into the editor: lockdown's shows its commands as text.
  auto const intoEditor = [&](Clock::duration limit) {
    player.tap(game.editorKey);
    return game.scratch ||
           waitFor(
               program, [&] { return player.whitePixels() >= kEditorText; }, limit, 200ms);
  };
  // From the editor into test play, its first frame taken: qor has written its scratch level,
  // and lockdown shows play, its editor's text gone.
  auto const intoTestPlay = [&](Clock::duration limit) {
    if (game.scratch) {
      auto const before = scratchWritten();
      player.tap(game.editorKey);
      return waitFor(
          program, [&] { return scratchWritten() != before; }, limit);
    }
    player.tap(game.editorKey);
    return waitFor(
        program, [&] { return player.whitePixels() * 4 < kEditorText; }, limit, 200ms);
  };
  // Well into its start: the game's own code runs, not the test's copy of it.
  if (!waitFor(
          program, [&] { return program.runs(game.exe); }, kStepLimit, 10ms))
    return "the game's start";
  if (!reach(Moment::BeforeFirstFrame)) return "";
  if (!waitFor(
          program, [&] { return player.seesAFrame(); }, kStepLimit, 100ms))
    return "the first frame";
  player.moveTo(512, 384);
  if (!game.toPlay.empty()) {
    // From the title into play: the screen becomes another.
    std::vector<std::uint32_t> const title = player.look();
    for (KeySym key : game.toPlay) player.tap(key);
    if (!waitFor(
            program, [&] { return player.seesAnotherScreen(title); }, kStepLimit, 100ms))
      return "the first frame of play";
  }
  if (!reach(Moment::InPlay)) return "";
  if (!intoEditor(kStepLimit)) return "the editor";
  if (session.endAt == Moment::InALongFrame) {
    // The heavy level loaded in the editor, edited and played. A game's keys and clicks wait
    // their turn in order behind a long load, but a signal does not: the edit must have been
    // taken before it comes, as it is once test play begins.
    player.tap(game.loadKey);
    player.type("heavy");
    player.tap(XK_Return);
    if (!game.bHeavyFrameIsLong) {
      // The load and its prompt taken before the edit, which they would take otherwise: a
      // play of the level, whose frames are short, and back.
      if (!intoTestPlay(kHeavyStepLimit)) return "play of the heaviest level";
      if (!intoEditor(kHeavyStepLimit)) return "the editor of the heaviest level";
    }
    player.click(300, 300);
    if (!intoTestPlay(kHeavyStepLimit)) return "test play of the heaviest level";
    // qor is now in the long frame that loads the scratch level for play, which keeps the
    // edits as it goes on (within a second); lockdown plays the heaviest level, whose frame the
    // display it waits on makes last (runSession).
    if (game.bHeavyFrameIsLong) std::this_thread::sleep_for(2s);
    reach(Moment::InALongFrame);
    return "";
  }
  player.click(300, 300);
  if (!reach(Moment::AfterFirstEdit)) return "";
  if (!intoTestPlay(kStepLimit)) return "test play";
  player.moveTo(512, 300);
  // The gun held for a second, and for as long as its shot takes to come.
  player.press();
  std::this_thread::sleep_for(1s);
  bool const bShot =
      session.shotSign.empty() ||
      waitFor(
          program,
          [&] { return readAll(folder / game.log).find(session.shotSign) != std::string::npos; },
          kStepLimit, 100ms);
  player.release();
  if (!bShot) return "a shot fired (the log naming " + session.shotSign + ")";
  if (!reach(Moment::InTestPlay)) return "";
  if (!intoEditor(kStepLimit)) return "the editor after test play";
  player.tap(game.loadKey);
  player.type(kLoadedLevel);
  player.tap(XK_Return);
  player.tap(game.yesKey);
  player.click(400, 300);
  // The questions and messages on the way answer a signal of their own: the edit is taken
  // once test play of it begins, and the session goes back to the editor.
  if (!intoTestPlay(kStepLimit)) return "test play after the second edit";
  if (!intoEditor(kStepLimit)) return "the editor after the second edit";
  reach(Moment::AfterSecondEdit);
  return "";
}

// What a session left.
struct Outcome {
  bool bStarted = false;
  std::string missed;   // the step of the session waited for in vain
  bool bEnded = false;  // ended within the end limit of its ending
  // From the first signal (or the display's loss) to the end, -1 when it never came.
  double secondsToEnd = -1;
  double endLimit = 0;
  int status = -1;
  std::string output;  // standard output and error
  std::string log;
  std::map<std::string, std::string> files;  // every file of the folder the run folder lacked
  // Every name in the folder (below it too) that was not there when the game started.
  std::set<std::string> added;
};

// Plays the session, ends it with `ending` at its last moment (nothing: the session is only
// played), and collects what it left.
using Ending = std::function<void(Program&, PrivateDisplay&, Player&)>;

// Every name in the folder and below it.
std::set<std::string> listing(fs::path const& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    names.insert(fs::relative(it->path(), folder, error).string());
  return names;
}

// One heaviest session of qor at a time on the machine, across the test processes: each takes
// gigabytes and minutes of a busy machine, and several at once took more than their steps'
// limits. Held for the object's life.
class HeaviestSessionTurn {
 public:
  explicit HeaviestSessionTurn(bool bWanted) {
    if (!bWanted) return;
    std::error_code error;
    fs::create_directories(SAFETY_CACHE_DIR, error);
    fd = open((fs::path(SAFETY_CACHE_DIR) / "heaviest-session.lock").c_str(),
              O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) flock(fd, LOCK_EX);
  }
  ~HeaviestSessionTurn() {
    if (fd >= 0) close(fd);
  }
  HeaviestSessionTurn(HeaviestSessionTurn const&) = delete;
  HeaviestSessionTurn& operator=(HeaviestSessionTurn const&) = delete;

 private:
  int fd = -1;
};

Outcome runSession(GameUnderTest const& game, Session const& session, Ending const& ending) {
  HeaviestSessionTurn const turn(session.endAt == Moment::InALongFrame && game.bHeavyFrameIsLong);
  Outcome outcome;
  RunFolder folder(game);
  if (session.endAt == Moment::InALongFrame)
    std::ofstream(folder.path / ("heavy" + game.levelExtension)) << game.heavyLevel();
  if (session.prepare) session.prepare(folder.path);
  std::set<std::string> const before = listing(folder.path);
  PrivateDisplay display;
  if (display.name.empty()) {
    outcome.missed = "a display of the test's own";
    return outcome;
  }
  Player player(display.name);
  if (!player.ready()) {
    outcome.missed = "the player's connection to the display";
    return outcome;
  }
  if (session.beforeStart) session.beforeStart(player);
  {
    Program program(game, folder.path, session.bNoDisplay ? "" : display.name);
    outcome.missed = play(game, session, program, player);
    outcome.bStarted = outcome.missed.empty();
    bool const bHeld =
        outcome.bStarted && session.endAt == Moment::InALongFrame && !game.bHeavyFrameIsLong;
    if (bHeld) {
      // The display stops answering: the frame that shows next waits on it for as long. The
      // player has nothing more to ask of it, and would wait too.
      player.close();
      display.send(SIGSTOP);
      std::this_thread::sleep_for(1s);
    }
    if (outcome.bStarted) {
      ending(program, display, player);
      // During a long frame the game's ending watch answers, within its few seconds; else the
      // frame loop does.
      auto const limit = session.endAt == Moment::InALongFrame
                             ? game.answerTime + kBusyMargin
                             : std::chrono::duration_cast<std::chrono::seconds>(kEndLimit);
      outcome.endLimit = static_cast<double>(limit.count());
      auto const from = program.endAsked == Clock::time_point{} ? Clock::now() : program.endAsked;
      outcome.bEnded = program.endingBy(from + limit);
      // Its status, once the kernel has done.
      program.ended(kLateEndLimit);
      if (program.endSeen != Clock::time_point{})
        outcome.secondsToEnd = std::chrono::duration<double>(program.endSeen - from).count();
    } else {
      program.send(SIGKILL);
      program.ended(kEndLimit);
    }
    if (bHeld) display.send(SIGCONT);
    outcome.status = program.status;
    outcome.output = program.output();
  }
  outcome.log = readAll(folder.path / game.log);
  std::error_code error;
  for (fs::directory_entry const& entry : fs::directory_iterator(folder.path, error)) {
    std::string const name = entry.path().filename().string();
    if (fs::exists(fs::path(game.runDir) / name) || name == "program-output.txt") continue;
    outcome.files[name] = readAll(entry.path());
  }
  for (std::string const& name : listing(folder.path))
    if (!before.count(name) && name != "program-output.txt") outcome.added.insert(name);
  return outcome;
}

// A signal, then, for SIGINT (a close of the window), a second one: the first asks whether to
// quit when there are unsaved edits.
// With `bAsks` (edits not saved), SIGINT is sent once more two seconds on, to answer the
// question; without, it would come while the game ends.
Ending signalling(int sig, bool bAsks = true) {
  return [sig, bAsks](Program& program, PrivateDisplay&, Player&) {
    program.send(sig);
    if (sig == SIGINT && bAsks && !program.ended(2s)) program.send(sig);
  };
}

// The status a session ended by this signal leaves: a close of the window ends with 0.
int statusOf(int sig, Moment moment) {
  if (sig == SIGINT && moment != Moment::BeforeFirstFrame) return 0;
  return 128 + sig;
}

// The recovery file a plain session keeps when SIGTERM ends it at a moment: what every odd
// case must keep too. Played once a game and moment in a process.
std::string const& expectedRecovery(GameUnderTest const& game, Moment moment) {
  static std::map<std::pair<std::string, Moment>, std::string> kept;
  auto const key = std::make_pair(game.name, moment);
  auto found = kept.find(key);
  if (found != kept.end()) return found->second;
  // Kept on disk for the other test processes, by the build of the game that made it.
  std::error_code error;
  auto const built = fs::last_write_time(game.exe, error).time_since_epoch().count();
  fs::path const cache =
      fs::path(SAFETY_CACHE_DIR) / (game.name + "-" + std::to_string(static_cast<int>(moment)) +
                                    "-" + std::to_string(built) + game.levelExtension);
  std::string text = readAll(cache);
  if (text.empty()) {
    Session plain;
    plain.endAt = moment;
    Outcome const outcome = runSession(game, plain, signalling(SIGTERM));
    auto const file = outcome.files.find(game.recovery);
    if (file != outcome.files.end()) text = file->second;
    if (!text.empty()) {
      fs::create_directories(cache.parent_path(), error);
      fs::path const part = cache.string() + "." + std::to_string(getpid());
      std::ofstream(part, std::ios::binary) << text;
      fs::rename(part, cache, error);
    }
  }
  return kept[key] = text;
}

std::string describe(Outcome const& outcome) {
  std::string files;
  for (auto const& file : outcome.added) files += " " + file;
  std::ostringstream end;
  if (!outcome.missed.empty()) end << "waited in vain for " << outcome.missed << "; ";
  end << "status " << outcome.status;
  if (outcome.secondsToEnd >= 0) end << ", ended " << outcome.secondsToEnd << " s after asked";
  if (outcome.bStarted && !outcome.bEnded)
    end << " (did not end within " << outcome.endLimit << " s)";
  return end.str() + "\nfiles made:" + files + "\noutput:\n" + outcome.output + "\nlog:\n" +
         outcome.log.substr(0, 4000);
}

// The folder holds nothing new after the case but the log and the files named (the recovery
// the case expects): no scratch level, partial save or temporary file left behind.
void expectNothingLeftBehind(GameUnderTest const& game, Outcome const& outcome,
                             std::set<std::string> const& expected = {}) {
  for (std::string const& name : outcome.added) {
    if (name == game.log || expected.count(name)) continue;
    // The folders of the log.
    if (game.log.compare(0, name.size() + 1, name + "/") == 0) continue;
    ADD_FAILURE() << "left behind: " << name << "\n" << describe(outcome);
  }
}

// No sanitizer spoke and nothing crashed.
void expectNoReport(Outcome const& outcome) {
  for (char const* mark : {"AddressSanitizer", "runtime error:", "LeakSanitizer"})
    EXPECT_EQ(outcome.output.find(mark), std::string::npos) << outcome.output;
}

// Two level texts alike in everything but their numbers' values: the same objects, lines and
// words. Where a click lands in the level follows the view, which follows what moved in play
// for as long as a loaded machine took, so the places differ from run to run; what must not
// differ is what was kept.
bool sameLevel(std::string const& a, std::string const& b) {
  std::istringstream left(a), right(b);
  std::string x, y;
  for (;;) {
    bool const bLeft = static_cast<bool>(std::getline(left, x));
    bool const bRight = static_cast<bool>(std::getline(right, y));
    if (bLeft != bRight) return false;
    if (!bLeft) return true;
    std::istringstream wordsX(x), wordsY(y);
    std::string u, v;
    for (;;) {
      bool const bX = static_cast<bool>(wordsX >> u);
      bool const bY = static_cast<bool>(wordsY >> v);
      if (bX != bY) return false;
      if (!bX) break;
      if (u == v) continue;
      char* endU = nullptr;
      char* endV = nullptr;
      std::strtod(u.c_str(), &endU);
      std::strtod(v.c_str(), &endV);
      if (*endU || *endV) return false;
    }
  }
}

// The edits of the session, and nothing else, kept under the first free name of the series.
void expectEditsKept(GameUnderTest const& game, Outcome const& outcome, Moment moment,
                     std::string const& name) {
  std::string const& expected = expectedRecovery(game, moment);
  ASSERT_FALSE(expected.empty()) << "the plain session kept no edits";
  auto const file = outcome.files.find(name);
  ASSERT_NE(file, outcome.files.end()) << "no " << name << "; output:\n" << outcome.output;
  EXPECT_TRUE(sameLevel(file->second, expected)) << file->second << "\nexpected:\n" << expected;
}

// The heavy level with the one edit made to it kept: every line of it and a few more.
void expectHeavyLevelKept(GameUnderTest const& game, Outcome const& outcome,
                          std::string const& name) {
  auto const file = outcome.files.find(name);
  ASSERT_NE(file, outcome.files.end()) << "no " << name << "; " << describe(outcome);
  auto const lines = [](std::string const& text) {
    return std::count(text.begin(), text.end(), '\n');
  };
  auto const heavy = lines(game.heavyLevel());
  auto const kept = lines(file->second);
  EXPECT_GT(kept, heavy);
  EXPECT_LT(kept, heavy + 50);
}

std::vector<GameUnderTest const*> bothGames() { return {&qor(), &lockdown()}; }

// ---- files read -------------------------------------------------------------------------

// What an odd file is made of.
enum class Odd { Fifo, Device, LinkToZero, HugeSparse };

char const* nameOf(Odd odd) {
  switch (odd) {
    case Odd::Fifo:
      return "a FIFO";
    case Odd::Device:
      return "a device";
    case Odd::LinkToZero:
      return "a link to /dev/zero";
    case Odd::HugeSparse:
      return "a sparse file of 3 GiB";
  }
  return "";
}

// Puts the odd file in place of `path`; false when this machine does not allow it.
bool makeOdd(fs::path const& path, Odd odd) {
  std::error_code error;
  fs::remove(path, error);
  switch (odd) {
    case Odd::Fifo:
      return mkfifo(path.c_str(), 0644) == 0;
    case Odd::Device:
      // The device of /dev/null; only root may make one.
      return mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    case Odd::LinkToZero:
      fs::create_symlink("/dev/zero", path, error);
      return !error;
    case Odd::HugeSparse: {
      int const fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) return false;
      bool const bMade = ftruncate(fd, off_t(3) << 30) == 0;
      close(fd);
      return bMade;
    }
  }
  return false;
}

// A session that met a file it refused and was ended by SIGTERM: it played on to the end, and
// kept the edits under `kept`; the log names the file refused, when there is one to name.
void expectPlayedOnWithout(GameUnderTest const& game, Outcome const& outcome, Moment endAt,
                           std::string const& kept, std::string const& refused) {
  ASSERT_TRUE(outcome.bStarted) << describe(outcome);
  EXPECT_TRUE(outcome.bEnded) << describe(outcome);
  EXPECT_EQ(outcome.status, 128 + SIGTERM) << describe(outcome);
  expectNoReport(outcome);
  expectEditsKept(game, outcome, endAt, kept);
  expectNothingLeftBehind(game, outcome, {kept});
  if (!refused.empty()) {
    EXPECT_NE(outcome.log.find(refused), std::string::npos) << describe(outcome);
  }
}

struct OddFileCase {
  std::string kind;
  Odd odd;
};

void PrintTo(OddFileCase const& c, std::ostream* out) { *out << c.kind << " as " << nameOf(c.odd); }

class OddFiles : public ::testing::TestWithParam<OddFileCase> {};

// Each game meets an odd file where it reads one of this kind: it refuses it without waiting,
// says so in its log, plays on as without the file, and on SIGTERM keeps the edits.
TEST_P(OddFiles, AreRefusedWithoutWaitingAndTheEditsAreKept) {
  OddFileCase const& c = GetParam();
  int met = 0;
  for (GameUnderTest const* game : bothGames()) {
    auto const file = game->files.find(c.kind);
    if (file == game->files.end()) continue;  // this game reads no file of the kind
    SCOPED_TRACE(game->name + ": " + file->second + " as " + nameOf(c.odd));
    ++met;
    bool bMade = true;
    Session session;
    bool const bScratch = c.kind == "scratch";
    bool const bRecovery = c.kind == "recovery";
    if (bScratch) {
      // The scratch level exists from the start of test play on; the session ends there.
      session.endAt = Moment::InTestPlay;
      session.at = [&](Moment moment, Program& program, Player&) {
        if (moment != Moment::InTestPlay) return;
        fs::path const folder = program.outputPath().parent_path();
        bMade = makeOdd(folder / pidName(file->second, program.pid), c.odd);
      };
    } else {
      session.prepare = [&](fs::path const& folder) {
        bMade = makeOdd(folder / file->second, c.odd);
      };
    }
    bool const bNeeded = game->needed.count(c.kind) != 0;
    if (bNeeded) session.endAt = Moment::BeforeFirstFrame;
    // Images and sounds may be read when the gun first fires.
    if (c.kind == "image" || c.kind == "sound") session.shotSign = file->second;
    Outcome const outcome = runSession(*game, session,
                                       bNeeded ? Ending([](Program& program, PrivateDisplay&,
                                                           Player&) { program.ended(kStepLimit); })
                                               : signalling(SIGTERM));
    if (!bMade) GTEST_SKIP() << nameOf(c.odd) << " cannot be made here";
    if (bNeeded) {
      EXPECT_TRUE(outcome.bEnded) << describe(outcome);
      EXPECT_EQ(outcome.status, 1) << describe(outcome);
      EXPECT_NE(outcome.output.find(file->second), std::string::npos) << describe(outcome);
      expectNoReport(outcome);
      expectNothingLeftBehind(*game, outcome);
      continue;
    }
    // A recovery name that is taken is passed over: the edits go to the next of the series.
    std::string kept = game->recovery;
    if (bRecovery) {
      std::string const& first = game->recovery;
      kept = first.substr(0, first.rfind('.')) + "-2" + game->levelExtension;
    }
    expectPlayedOnWithout(*game, outcome, session.endAt, kept,
                          bScratch || bRecovery ? "" : file->second);
  }
  EXPECT_GT(met, 0);
}

std::vector<OddFileCase> oddFileCases() {
  std::vector<OddFileCase> cases;
  for (char const* kind :
       {"data", "level", "image", "sound", "music", "font", "palette", "scratch", "recovery"})
    for (Odd odd : {Odd::Fifo, Odd::Device, Odd::LinkToZero, Odd::HugeSparse})
      cases.push_back({kind, odd});
  return cases;
}

std::string caseName(::testing::TestParamInfo<OddFileCase> const& info) {
  std::string name = info.param.kind + "_";
  char const* const odd[] = {"Fifo", "Device", "LinkToZero", "HugeSparse"};
  name += odd[static_cast<int>(info.param.odd)];
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfFile, OddFiles, ::testing::ValuesIn(oddFileCases()), caseName);

// ---- files whose headers lie ----------------------------------------------------------

// A file of the right kind whose header lies, as a forger makes it.
struct ForgedFileCase {
  std::string kind;
  std::string lie;
  std::function<std::string(std::string const& shipped)> forge;
};

void PrintTo(ForgedFileCase const& c, std::ostream* out) { *out << c.kind << ": " << c.lie; }

class ForgedFiles : public ::testing::TestWithParam<ForgedFileCase> {};

// The game meets the forged file where it reads one of its kind (the sound when the gun fires
// in test play, the music at start-up): it refuses it, says so in its log, plays on without it
// and on SIGTERM keeps the edits. The decoders behind trusted such headers, and the game fell.
TEST_P(ForgedFiles, AreRefusedAndTheEditsAreKept) {
  ForgedFileCase const& c = GetParam();
  GameUnderTest const& game = qor();
  std::string const name = game.files.at(c.kind);
  SCOPED_TRACE(game.name + ": " + name + " " + c.lie);
  Session session;
  session.prepare = [&](fs::path const& folder) {
    std::string const forged = c.forge(readAll(folder / name));
    ASSERT_FALSE(forged.empty());
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << forged;
  };
  if (c.kind == "image" || c.kind == "sound") session.shotSign = name;
  Outcome const outcome = runSession(game, session, signalling(SIGTERM));
  expectPlayedOnWithout(game, outcome, session.endAt, game.recovery, name);
}

// The header's field at `at` made to hold `value`, in `size` bytes.
std::string withField(std::string bytes, std::size_t at, std::uint32_t value, int size) {
  if (bytes.size() < at + static_cast<std::size_t>(size)) return "";
  for (int i = 0; i < size; i++)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfMedia, ForgedFiles,
    ::testing::Values(
        ForgedFileCase{"image", "claims pixels it does not hold",
                       [](std::string const& bmp) { return withField(bmp, 18, 0x08000021, 4); }},
        ForgedFileCase{"sound", "claims a rate of 1 Hz",
                       [](std::string const&) { return sound_bytes::wav(2205, 1); }},
        // Inside every bound of the file, but a gigabyte once the mixer has converted it.
        ForgedFileCase{
            "sound", "holds 64 MiB of samples at 4,000 Hz",
            [](std::string const&) { return sound_bytes::wav((64 << 20) - 44, 4000, 1, 8); }},
        ForgedFileCase{"music", "claims a rate of 1 Hz",
                       [](std::string const& ogg) { return sound_bytes::oggClaimingRate(ogg, 1); }},
        ForgedFileCase{"music", "is a WAV whose format lies",
                       [](std::string const&) { return sound_bytes::wav(2205, 0); }}),
    [](::testing::TestParamInfo<ForgedFileCase> const& info) {
      return info.param.kind + std::to_string(info.index);
    });

// ---- logs -------------------------------------------------------------------------------

// A log that is a FIFO: nobody reads it, or its reader goes away during the session. The game
// neither waits nor ends for it, and keeps the edits.
TEST(Logs, ALogNobodyReadsOrWhoseReaderGoesAwayHoldsNothingUp) {
  for (bool bReaderLeaves : {false, true}) {
    for (GameUnderTest const* game : bothGames()) {
      SCOPED_TRACE(game->name + (bReaderLeaves ? ": the reader goes away" : ": nobody reads"));
      int reader = -1;
      Session session;
      session.prepare = [&](fs::path const& folder) {
        fs::path const log = folder / game->log;
        std::error_code error;
        fs::remove(log, error);
        mkfifo(log.c_str(), 0644);
        if (bReaderLeaves) reader = open(log.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      };
      session.at = [&](Moment moment, Program&, Player&) {
        // The reader takes what came so far, then goes; the load that follows logs a line.
        if (moment != Moment::InTestPlay || reader < 0) return;
        char buffer[4096];
        while (read(reader, buffer, sizeof buffer) > 0) {
        }
        close(reader);
        reader = -1;
      };
      // A pipe that lost its reader ends a writer that does not expect it.
      Outcome const outcome = runSession(*game, session, signalling(SIGTERM));
      if (reader >= 0) close(reader);
      ASSERT_TRUE(outcome.bStarted) << describe(outcome);
      EXPECT_TRUE(outcome.bEnded) << describe(outcome);
      EXPECT_EQ(outcome.status, 128 + SIGTERM) << describe(outcome);
      expectNoReport(outcome);
      expectEditsKept(*game, outcome, Moment::AfterSecondEdit, game->recovery);
      expectNothingLeftBehind(*game, outcome, {game->recovery});
    }
  }
}

// ---- signals ----------------------------------------------------------------------------

struct SignalCase {
  int sig;
  Moment moment;
};

void PrintTo(SignalCase const& c, std::ostream* out) {
  *out << "signal " << c.sig << " at moment " << static_cast<int>(c.moment);
}

class Signals : public ::testing::TestWithParam<SignalCase> {};

// SIGTERM, SIGHUP and SIGINT at every moment end each game within seconds, with 128 + the
// signal (a close of the window, SIGINT after the start, ends with 0), and the edits kept.
TEST_P(Signals, EndTheGameWithinSecondsAndKeepTheEdits) {
  SignalCase const& c = GetParam();
  for (GameUnderTest const* game : bothGames()) {
    SCOPED_TRACE(game->name);
    Session session;
    session.endAt = c.moment;
    bool const bEdited = c.moment != Moment::BeforeFirstFrame && c.moment != Moment::InPlay;
    Outcome const outcome = runSession(*game, session, signalling(c.sig, bEdited));
    ASSERT_TRUE(outcome.bStarted) << describe(outcome);
    EXPECT_TRUE(outcome.bEnded) << describe(outcome);
    EXPECT_EQ(outcome.status, statusOf(c.sig, c.moment)) << describe(outcome);
    expectNoReport(outcome);
    if (c.moment == Moment::InALongFrame) {
      expectHeavyLevelKept(*game, outcome, "heavy" + game->recoverySuffix);
      expectNothingLeftBehind(*game, outcome, {"heavy" + game->recoverySuffix});
    } else if (c.moment != Moment::BeforeFirstFrame && c.moment != Moment::InPlay) {
      // SIGINT: the first asks, the second keeps the edits and ends; the others keep them at once.
      expectEditsKept(*game, outcome, c.moment, game->recovery);
      expectNothingLeftBehind(*game, outcome, {game->recovery});
    } else {
      EXPECT_EQ(outcome.files.count(game->recovery), 0u) << "nothing was edited";
      expectNothingLeftBehind(*game, outcome);
    }
  }
}

std::vector<SignalCase> signalCases() {
  std::vector<SignalCase> cases;
  for (int sig : {SIGTERM, SIGHUP, SIGINT})
    for (Moment moment : {Moment::BeforeFirstFrame, Moment::InPlay, Moment::AfterFirstEdit,
                          Moment::InTestPlay, Moment::InALongFrame})
      cases.push_back({sig, moment});
  return cases;
}

std::string signalCaseName(::testing::TestParamInfo<SignalCase> const& info) {
  char const* const moments[] = {"BeforeTheFirstFrame", "InPlay",     "InTheEditorWithEdits",
                                 "InTestPlayWithEdits", "AfterALoad", "InALongFrame"};
  std::string const sig = info.param.sig == SIGTERM  ? "SIGTERM"
                          : info.param.sig == SIGHUP ? "SIGHUP"
                                                     : "SIGINT";
  return sig + "_" + moments[static_cast<int>(info.param.moment)];
}

INSTANTIATE_TEST_SUITE_P(AtEveryMoment, Signals, ::testing::ValuesIn(signalCases()),
                         signalCaseName);

// ---- prompts ----------------------------------------------------------------------------

// Every key of a frame goes to the prompt that a key of it opens: in the editor after an edit,
// the key that saves under a typed name, the name and Return, in one burst as a paste or a fast
// hand gives them, save the level under that name; nothing is left unsaved.
TEST(Prompts, EveryKeyOfAFrameGoesToThePromptItOpens) {
  for (GameUnderTest const* game : bothGames()) {
    SCOPED_TRACE(game->name);
    std::string const name = "burst";
    std::string const saved = name + game->levelExtension;
    Session session;
    session.endAt = Moment::AfterFirstEdit;
    bool bSaved = false;
    session.at = [&](Moment moment, Program& program, Player& player) {
      if (moment != Moment::AfterFirstEdit) return;
      std::vector<KeySym> keys{game->saveAsKey};
      for (char c : name) keys.push_back(static_cast<KeySym>(c));
      keys.push_back(XK_Return);
      player.burst(keys);
      fs::path const folder = program.outputPath().parent_path();
      bSaved = waitFor(
          program, [&] { return fs::exists(folder / saved); }, kStepLimit);
    };
    Outcome const outcome = runSession(*game, session, signalling(SIGTERM));
    ASSERT_TRUE(outcome.bStarted) << describe(outcome);
    EXPECT_TRUE(bSaved) << "no " << saved << " saved; " << describe(outcome);
    EXPECT_TRUE(outcome.bEnded) << describe(outcome);
    EXPECT_EQ(outcome.status, 128 + SIGTERM) << describe(outcome);
    expectNoReport(outcome);
    auto const file = outcome.files.find(saved);
    if (file != outcome.files.end()) {
      std::string const& edited = expectedRecovery(*game, Moment::AfterFirstEdit);
      EXPECT_TRUE(sameLevel(file->second, edited)) << file->second << "\nedited:\n" << edited;
    }
    EXPECT_EQ(outcome.files.count(game->recovery), 0u) << "the edits were saved";
    expectNothingLeftBehind(*game, outcome, {saved});
  }
}

// ---- displays ---------------------------------------------------------------------------

// No display: the game ends at once with status 1 and says what is missing.
TEST(Displays, WithNoDisplayTheGameEndsWithStatusOneAndSaysWhy) {
  for (GameUnderTest const* game : bothGames()) {
    SCOPED_TRACE(game->name);
    Session session;
    session.bNoDisplay = true;
    session.endAt = Moment::BeforeFirstFrame;
    Outcome const outcome =
        runSession(*game, session,
                   [](Program& program, PrivateDisplay&, Player&) { program.ended(kStepLimit); });
    EXPECT_TRUE(outcome.bEnded) << describe(outcome);
    EXPECT_EQ(outcome.status, 1) << describe(outcome);
    EXPECT_NE(outcome.output.find("DISPLAY"), std::string::npos) << describe(outcome);
    expectNothingLeftBehind(*game, outcome);
  }
}

// A display whose keyboard and pointer another program holds: the game says so and ends with
// status 1 after a few seconds, or at once on a signal meanwhile.
TEST(Displays, AHeldDisplayIsSaidAndEndsTheStartOrASignalEndsItAtOnce) {
  for (int sig : {0, SIGTERM}) {
    for (GameUnderTest const* game : bothGames()) {
      SCOPED_TRACE(game->name + (sig ? ": SIGTERM while it waits" : ": left alone"));
      Session session;
      session.endAt = Moment::BeforeFirstFrame;
      bool bHeld = false;
      session.beforeStart = [&](Player& player) { bHeld = player.holdInput(); };
      Outcome const outcome =
          runSession(*game, session, [sig](Program& program, PrivateDisplay&, Player&) {
            if (sig == 0) {
              program.ended(kStepLimit);
              return;
            }
            // Well into its start, which waits for the held screen.
            std::this_thread::sleep_for(1s);
            program.send(sig);
          });
      ASSERT_TRUE(bHeld);
      EXPECT_TRUE(outcome.bEnded) << describe(outcome);
      EXPECT_EQ(outcome.status, sig ? 128 + sig : 1) << describe(outcome);
      if (sig == 0) {
        EXPECT_NE(outcome.output.find("hold"), std::string::npos) << describe(outcome);
      }
      expectNoReport(outcome);
      expectNothingLeftBehind(*game, outcome);
    }
  }
}

// The display lost during an editing session: the game ends with status 1 and keeps the edits.
TEST(Displays, ALostDisplayEndsTheGameWithStatusOneAndKeepsTheEdits) {
  for (Moment moment : {Moment::AfterSecondEdit, Moment::InALongFrame})
    for (GameUnderTest const* game : bothGames()) {
      SCOPED_TRACE(game->name + (moment == Moment::InALongFrame ? ": in a long frame" : ""));
      Session session;
      session.endAt = moment;
      Outcome const outcome =
          runSession(*game, session, [](Program& program, PrivateDisplay& display, Player& player) {
            player.close();
            display.kill();
            program.noteEndAsked();
          });
      ASSERT_TRUE(outcome.bStarted) << describe(outcome);
      EXPECT_TRUE(outcome.bEnded) << describe(outcome);
      EXPECT_EQ(outcome.status, 1) << describe(outcome);
      std::string const kept =
          moment == Moment::InALongFrame ? "heavy" + game->recoverySuffix : game->recovery;
      if (moment == Moment::InALongFrame)
        expectHeavyLevelKept(*game, outcome, kept);
      else
        expectEditsKept(*game, outcome, moment, kept);
      expectNothingLeftBehind(*game, outcome, {kept});
    }
}

}  // namespace
