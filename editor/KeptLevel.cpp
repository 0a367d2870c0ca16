#include "editor/KeptLevel.h"

#include <utility>

void KeptLevel::keep(std::string const& level, std::string text) {
  std::lock_guard<std::mutex> lock(guard);
  bHeld = true;
  heldLevel = level;
  // The old text goes once the lock is let go: a large level is not freed while held.
  heldText.swap(text);
}

void KeptLevel::drop() {
  std::string old;
  std::lock_guard<std::mutex> lock(guard);
  bHeld = false;
  heldText.swap(old);
}

bool KeptLevel::copy(std::string& level, std::string& text) const {
  std::lock_guard<std::mutex> lock(guard);
  if (!bHeld) return false;
  level = heldLevel;
  text = heldText;
  return true;
}

KeptLevel& keptLevel() {
  // Never destroyed: the watch may still read it while the program ends.
  static KeptLevel* const kept = new KeptLevel;
  return *kept;
}
