// The designer's unsaved level as finished text, the same text a recovery file holds, kept by
// the frame loop after each frame that may have edited it. An ending taken outside the frame (a
// signal that a long frame or a blocked read never answers) writes it from another thread,
// without touching the objects the frame is working on.
#pragma once

#include <mutex>
#include <string>

class KeptLevel {
 public:
  // The level (its file name, which names the recovery file) holds unsaved work as `text`.
  void keep(std::string const& level, std::string text);
  // Nothing unsaved.
  void drop();
  // False when nothing unsaved is kept.
  bool copy(std::string& level, std::string& text) const;

 private:
  mutable std::mutex guard;
  bool bHeld = false;
  std::string heldLevel;
  std::string heldText;
};

KeptLevel& keptLevel();
