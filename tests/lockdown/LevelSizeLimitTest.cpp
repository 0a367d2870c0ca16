// A level file is read only up to 64 MiB: a larger one, a huge sparse file too, is refused
// before anything of it is read, and the editor saves no level it could not read back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "WorldHarness.h"
#include "lockdown/DataFile.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {
namespace {

constexpr std::uint64_t kLimit = 64ull << 20;

// A level as the editor writes it, made exactly `size` bytes long by its next level's name.
std::string LevelOfSize(std::uint64_t size) {
  const std::string start = "960 600\n4 100 100\n-1\n\n";
  const std::string suffix = ".fly";
  return start + std::string(size - start.size() - suffix.size(), 'n') + suffix;
}

class LevelSizeLimit : public testing::WorldInItsFolder {
 protected:
  void SetUp() override {
    WorldInItsFolder::SetUp();
    WriteFile("t.fly", "800 600\n4 200 200\n2 40 560 0\n-1\n\nnext.fly");
    ASSERT_TRUE(game.LoadLevel("t.fly"));
    Frames(1);
    Press(VK_F11);
    ASSERT_TRUE(game.bEditing);
  }
  void Press(int vk) {
    machine.PressKey(vk, machine.Frame());
    Frames(1);
  }
  // S or L, the name typed and Return, then Return for the message that follows, if any.
  void Prompt(int key, const std::string& name) {
    int f = machine.Frame();
    machine.PressKey(key, f);
    for (char c : name) machine.PressKey(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c, ++f);
    machine.PressKey(VK_RETURN, ++f);
    machine.PressKey(VK_RETURN, f + 2);
    Frames(2);
    // The second Return is spent when no message took it.
    while (machine.Frame() <= f + 2) Frames(1);
  }
  static std::uint64_t SizeOf(const std::string& name) {
    struct stat info {};
    return stat(name.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  }
};

TEST_F(LevelSizeLimit, ALevelLargerThanTheLimitIsRefusedBeforeItIsRead) {
  struct Case {
    const char* name;
    std::uint64_t size;
    bool bSparse;  // the level's text, then nothing but a hole
    bool bLoaded;
  } cases[] = {
      {"atlimit", kLimit, false, true},
      {"overlimit", kLimit + 1, false, false},
      {"sparse", 4ull << 30, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.name) + ".fly";
    if (c.bSparse) {
      WriteFile(file, "1200 600\n4 100 100\n-1\n\n2.fly");
      ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(c.size)), 0);
    } else {
      WriteFile(file, LevelOfSize(c.size));
    }
    ASSERT_EQ(SizeOf(file), c.size);
    ASSERT_TRUE(game.LoadLevel("t.fly"));
    game.editor.MarkUnchanged();
    Prompt('L', c.name);
    EXPECT_EQ(game.levelWidth, c.bLoaded ? 960 : 800);
    const std::string said =
        "Error: level " + file +
        " cannot be read: too large for a data file: " + std::to_string(c.size) +
        " bytes, at most " + std::to_string(kLimit);
    EXPECT_EQ(Log().find(said) != std::string::npos, !c.bLoaded) << Log();
    std::remove(file.c_str());
  }
}

TEST_F(LevelSizeLimit, ASaveThatCouldNotBeReadBackIsRefusedAndKeepsTheOldFile) {
  // The level of the limit's size, one digit wider: one byte too many to read back.
  WriteFile("edge.fly", LevelOfSize(kLimit));
  Prompt('L', "edge");
  ASSERT_EQ(game.levelWidth, 960);
  int f = machine.Frame();
  machine.HoldKey(VK_SHIFT, f, f);
  machine.HoldKey(VK_RIGHT, f, f);
  Frames(2);
  ASSERT_EQ(game.levelWidth, 1000);
  const std::string said = "too large to be read back: " + std::to_string(kLimit + 1) +
                           " bytes, at most " + std::to_string(kLimit);
  struct Case {
    const char* name;
    bool bExists;  // asked to overwrite, answered yes
  } cases[] = {{"fresh", false}, {"edge", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.name) + ".fly";
    f = machine.Frame();
    machine.PressKey('S', f);
    for (const char* p = c.name; *p; ++p) machine.PressKey(*p - 'a' + 'A', ++f);
    machine.PressKey(VK_RETURN, ++f);
    if (c.bExists) machine.PressKey('Y', f += 2);
    machine.PressKey(VK_RETURN, f + 2);
    Frames(2);
    EXPECT_EQ(SizeOf(file), c.bExists ? kLimit : 0u);
    EXPECT_NE(Log().find("Error: level " + file + " could not be saved: " + said),
              std::string::npos)
        << Log().substr(0, 2000);
    EXPECT_EQ(std::string(game.Message(11)), "Not saved: " + said);
    EXPECT_TRUE(game.editor.Changed());
  }
}

}  // namespace
}  // namespace lockdown
