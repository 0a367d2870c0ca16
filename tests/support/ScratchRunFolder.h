// A scratch run folder of links to the staged one, made the working folder for a test: what a
// child qor writes by plain names lands there and goes with the test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

class ScratchRunFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    original = std::filesystem::current_path();
    char pattern[] = "/tmp/qorscratchXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch = pattern;
    for (std::filesystem::directory_entry const& entry :
         std::filesystem::directory_iterator(original))
      std::filesystem::create_symlink(entry.path(), scratch / entry.path().filename());
    std::filesystem::current_path(scratch);
  }
  void TearDown() override {
    std::filesystem::current_path(original);
    std::filesystem::remove_all(scratch);
  }
  // The only "-recovered.lev" file a child qor left, empty when none.
  std::string findRecovery() const {
    std::string found;
    for (std::filesystem::directory_entry const& entry :
         std::filesystem::directory_iterator(scratch)) {
      std::string const name = entry.path().filename().string();
      if (name.size() > 14 && name.compare(name.size() - 14, 14, "-recovered.lev") == 0)
        found = name;
    }
    return found;
  }
  std::filesystem::path original;
  std::filesystem::path scratch;
};
