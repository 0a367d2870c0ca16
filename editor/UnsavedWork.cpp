#include "editor/UnsavedWork.h"

#include "editor/Editor.h"
#include "game/Level.h"
#include "presentation/Messages.h"
#include "presentation/Mouse.h"

bool askYesNo(std::string const& question) {
  // The box takes its answer from the frame's record.
  bool const bYes = message(question, true);
  mouse.clearClicks();
  return bYes;
}

bool hasUnsavedWork() {
  if (bEdit) return levelChanged();
  // In play the edits live only in the scratch level until the next round trip overwrites it.
  return useTempLev && scratchLevelHoldsEdits();
}

bool mayDropUnsavedWork(std::string const& question) {
  return !hasUnsavedWork() || askYesNo(question);
}
