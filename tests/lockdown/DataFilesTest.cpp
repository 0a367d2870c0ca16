// Every data file the game reads (the sheet "g.dat", the palette "PALDATA2.PAL", the ".fly"
// levels) may be a folder, a file that cannot be opened, or one whose read fails: the log
// names the file and the reason, and the game goes on as it does for a missing file. The
// failures are made so that they fail for root too (the tests may run as root, whom no file
// mode stops): a folder, a link that leads to itself, which no open can follow, and the
// process's own memory file, whose read at offset 0 fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "WorldHarness.h"
#include "lockdown/Bitmap.h"
#include "lockdown/Keys.h"
#include "lockdown/Screen.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {
namespace {

struct Broken {
  const char* what;
  const char* reason;
};

// Makes the file at the path broken in the given way.
void Break(const Broken& how, const std::string& path) {
  std::string what = how.what;
  if (what == "folder") {
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  } else if (what == "link to itself") {
    ASSERT_EQ(symlink(path.c_str(), path.c_str()), 0);
  } else if (what == "read error") {
    ASSERT_EQ(symlink("/proc/self/mem", path.c_str()), 0);
  } else {
    // Not for root: no file mode stops root.
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("800 600\n-1\n", file);
    std::fclose(file);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
  }
}

std::vector<Broken> BrokenFiles() {
  std::vector<Broken> cases = {{"folder", "Is a directory"},
                               {"link to itself", "Too many levels of symbolic links"},
                               {"read error", "Input/output error"}};
  if (geteuid() != 0) cases.push_back({"no permission", "Permission denied"});
  return cases;
}

using BrokenDataFiles = testing::World;

TEST_F(BrokenDataFiles, TheSheetReaderSaysWhatIsWrongWithWhichFile) {
  int n = 0;
  for (const Broken& how : BrokenFiles()) {
    SCOPED_TRACE(how.what);
    std::string path = PathOf("sheet" + std::to_string(n++) + ".dat");
    Break(how, path);
    Bitmap bitmap;
    bitmap.pixels = {9};
    EXPECT_FALSE(LoadBitmapFile(bitmap, path.c_str()));
    EXPECT_TRUE(bitmap.pixels.empty());
    EXPECT_NE(Log().find("Error: bitmap " + path + " cannot be read: " + how.reason),
              std::string::npos)
        << Log();
  }
}

// While it lives, the file at the path gives its first read and refuses every later one
// ("Operation not permitted"): a read that fails partway. The system's file access
// notification decides each read, which needs an administrator; Ready() tells whether it
// could be set up.
class LaterReadsRefused {
 public:
  explicit LaterReadsRefused(const std::string& path) {
    watch = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY);
    if (watch < 0 || pipe(stop) != 0) return;
    if (fanotify_mark(watch, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD, path.c_str()) != 0) return;
    answerer = std::thread([this] { Answer(); });
  }
  ~LaterReadsRefused() {
    if (answerer.joinable()) {
      (void)!write(stop[1], "x", 1);
      answerer.join();
    }
    for (int fd : {watch, stop[0], stop[1]})
      if (fd >= 0) close(fd);
  }
  bool Ready() const { return answerer.joinable(); }

 private:
  void Answer() {
    int reads = 0;
    for (;;) {
      pollfd wait[2] = {{watch, POLLIN, 0}, {stop[0], POLLIN, 0}};
      if (poll(wait, 2, -1) < 0 || wait[1].revents) return;
      alignas(fanotify_event_metadata) char events[4096];
      ssize_t length = read(watch, events, sizeof events);
      if (length <= 0) return;
      auto* event = reinterpret_cast<fanotify_event_metadata*>(events);
      for (; FAN_EVENT_OK(event, length); event = FAN_EVENT_NEXT(event, length)) {
        fanotify_response answer{event->fd,
                                 static_cast<uint32_t>(++reads == 1 ? FAN_ALLOW : FAN_DENY)};
        (void)!write(watch, &answer, sizeof answer);
        close(event->fd);
      }
    }
  }
  int watch = -1;
  int stop[2] = {-1, -1};
  std::thread answerer;
};

TEST_F(BrokenDataFiles, ThePaletteReaderSaysWhatIsWrongAndLeavesTheTable) {
  std::vector<Broken> cases = BrokenFiles();
  cases.push_back({"missing", "No such file or directory"});
  cases.push_back({"read error after entries", "Operation not permitted"});
  int n = 0;
  for (const Broken& how : cases) {
    SCOPED_TRACE(how.what);
    std::string path = PathOf("colours" + std::to_string(n++) + ".pal");
    std::string what = how.what;
    std::unique_ptr<LaterReadsRefused> refused;
    if (what == "read error after entries") {
      // Entries fill the first read; the rest of the file is a later read.
      std::string text;
      for (int i = 0; i < 100; ++i) text += "9 9 9 9\n";
      text += std::string(128 * 1024, ' ');
      for (int i = 0; i < 156; ++i) text += "9 9 9 9\n";
      WriteFile("colours" + std::to_string(n - 1) + ".pal", text);
      refused = std::make_unique<LaterReadsRefused>(path);
      if (!refused->Ready()) {
        std::printf(
            "No read failing partway here (file access notification needs an "
            "administrator): that case is not tried.\n");
        continue;
      }
    } else if (what != "missing") {
      Break(how, path);
    }
    PaletteTable table{};
    table[7] = PaletteEntry{1, 2, 3, 4};
    EXPECT_FALSE(LoadPaletteFile(path.c_str(), table));
    EXPECT_EQ(table[7].red, 1);
    EXPECT_EQ(table[7].flags, 4);
    EXPECT_EQ(table[8].red, 0);
    EXPECT_NE(Log().find("Error: palette " + path + " cannot be read: " + how.reason),
              std::string::npos)
        << Log();
  }
}

TEST_F(BrokenDataFiles, TheLevelReaderSaysWhatIsWrongAndLeavesTheWorld) {
  Load("900 700\n4 200 200\n2 40 560 0\n-1\n\n2.fly");
  Object* zizuzu = game.zizuzu;
  ASSERT_NE(zizuzu, nullptr);
  int objects = objectList.Count();
  int n = 0;
  for (const Broken& how : BrokenFiles()) {
    SCOPED_TRACE(how.what);
    std::string path = PathOf("level" + std::to_string(n++) + ".fly");
    Break(how, path);
    EXPECT_FALSE(game.LoadLevel(path.c_str()));
    EXPECT_EQ(game.levelWidth, 900);
    EXPECT_EQ(game.zizuzu, zizuzu);
    EXPECT_EQ(objectList.Count(), objects);
    EXPECT_STREQ(game.nextLevelName.CStr(), "2.fly");
    EXPECT_NE(Log().find("Error: level " + path + " cannot be read: " + how.reason),
              std::string::npos)
        << Log();
  }
  // Play goes on in the level as it was.
  Frames(3);
  EXPECT_EQ(game.zizuzu, zizuzu);
}

TEST_F(BrokenDataFiles, GDatSaysWhatIsWrongAndNotFoundOnlyWhenItIsMissing) {
  char here[4096];
  ASSERT_EQ(getcwd(here, sizeof here), here);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  struct Case {
    const char* what;
    std::string bytes;
    const char* logged;
  } cases[] = {
      {"missing", "", "g.dat not found!"},
      {"empty", "", "Error: bitmap g.dat is not a BMP file"},
      {"folder", "", "Error: bitmap g.dat cannot be read: Is a directory"},
      {"random", "\x13\x57\x9b\xdf random bytes, not a sheet",
       "Error: bitmap g.dat is not a BMP file"},
      {"link to itself", "",
       "Error: bitmap g.dat cannot be read: Too many levels of symbolic links"},
      {"read error", "", "Error: bitmap g.dat cannot be read: Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string what = c.what;
    if (what == "empty" || what == "random")
      WriteFile("g.dat", c.bytes);
    else if (what != "missing")
      Break(Broken{c.what, ""}, "g.dat");
    size_t before = Log().size();
    EXPECT_FALSE(game.LoadGraphics());
    EXPECT_EQ(Log().substr(before), std::string(c.logged) + "\n");
    std::remove("g.dat");
    rmdir("g.dat");
  }
  ASSERT_EQ(chdir(here), 0);
}

TEST_F(BrokenDataFiles, AGameWhoseDataFilesAreFoldersStartsAndPlaysOn) {
  char here[4096];
  ASSERT_EQ(getcwd(here, sizeof here), here);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  for (const char* name : {"g.dat", "PALDATA2.PAL", "1.fly"}) ASSERT_EQ(mkdir(name, 0755), 0);
  game.levelName = "1.fly";
  ASSERT_TRUE(DDrawInit(800, 600, 8, false));
  machine.PressKey(VK_RETURN, machine.Frame() + 1);
  game.Init();
  // Shift and Ctrl in play read the sheet again.
  int f = machine.Frame();
  machine.HoldKey(VK_SHIFT, f, f + 2);
  machine.HoldKey(VK_CONTROL, f, f + 2);
  Frames(5);
  FlushLog();
  std::string log = Log();
  for (const char* line : {"Error: palette PALDATA2.PAL cannot be read: Is a directory",
                           "Error: bitmap g.dat cannot be read: Is a directory",
                           "Error: level 1.fly cannot be read: Is a directory", "No Zizuzu."})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(log.find("g.dat not found!"), std::string::npos) << log;
  // The sheet was read again while Shift and Ctrl were held: its line repeats.
  EXPECT_NE(log.find("Is a directory\n(the line above came"), std::string::npos) << log;
  ASSERT_EQ(chdir(here), 0);
}

}  // namespace
}  // namespace lockdown
