#include "lockdown/UnsavedLevel.h"

#include <cstdio>
#include <utility>

#include "lockdown/Log.h"
#include "lockdown/platform/SafeSave.h"

namespace lockdown {

UnsavedLevel unsavedLevel;

void UnsavedLevel::Keep(const std::string& levelFile, std::string levelText) {
  std::lock_guard<std::mutex> lock(mutex);
  if (bSealed) return;
  file = levelFile;
  text = std::move(levelText);
  bWritten = false;
}

void UnsavedLevel::Seal() {
  std::lock_guard<std::mutex> lock(mutex);
  bSealed = true;
}

void UnsavedLevel::Reset() {
  std::lock_guard<std::mutex> lock(mutex);
  file.clear();
  text.clear();
  bWritten = bSealed = false;
}

std::string UnsavedLevel::Text() {
  std::lock_guard<std::mutex> lock(mutex);
  return text;
}

bool UnsavedLevel::WriteRecovery() {
  std::lock_guard<std::mutex> lock(mutex);
  if (text.empty() || bWritten) return false;
  bWritten = true;
  // Beside the level: "4.fly" is kept as "4recovered.fly".
  std::string::size_type slash = file.rfind('/');
  std::string::size_type dot = file.find('.', slash == std::string::npos ? 0 : slash + 1);
  std::string const stem = file.substr(0, dot) + "recovered";
  // The first name of the series that nothing holds: an older recovery file, never loaded yet,
  // stays as it is, and nothing is written through a link ("4recovered-2.fly", then -3 ...).
  constexpr int kMostTries = 1000;
  std::string recovery, why;
  bool bTaken = true;
  for (int number = 1; number <= kMostTries && bTaken; ++number) {
    recovery = stem + (number > 1 ? "-" + std::to_string(number) : "") + ".fly";
    if (platform::SaveNewFile(recovery, text, bTaken, why)) {
      LogMessage("Unsaved level kept in " + recovery);
      return true;
    }
  }
  if (bTaken) why = "every name up to " + recovery + " is taken";
  LogMessage("Error: unsaved level could not be kept in " + recovery + ": " + why);
  // The log may be the very thing that cannot be written: the console is told too.
  std::fprintf(stderr, "lockdown: unsaved work not kept in %s: %s\n", recovery.c_str(),
               why.c_str());
  std::fflush(stderr);
  return false;
}

}  // namespace lockdown
