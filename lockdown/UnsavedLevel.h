// The designer's unsaved level as finished text, kept by the game thread after each edit, so
// that an ending taken on another thread (a signal or a lost display while the game thread is
// held in a long frame) keeps the edits without touching the world.
#pragma once

#include <mutex>
#include <string>

namespace lockdown {

class UnsavedLevel {
 public:
  // The edits of the level loaded from or saved as `levelFile`, as its recovery file would
  // hold them; an empty text when there is nothing to keep. Ignored once the ending has been
  // taken (Seal).
  void Keep(const std::string& levelFile, std::string text);
  // Writes what is kept to a new recovery file beside its level, the first free name of its
  // series ("4recovered.fly", "4recovered-2.fly" ...), once: a second call, from another
  // thread too, writes nothing more. When no file can be written, the log and standard error
  // say why. True when this call wrote the file.
  bool WriteRecovery();
  // The ending is taken: what is kept stays as it is.
  void Seal();
  // Nothing kept, nothing written, not sealed.
  void Reset();
  // What Keep was last given.
  std::string Text();

 private:
  std::mutex mutex;
  std::string file, text;
  bool bWritten = false;
  bool bSealed = false;
};

extern UnsavedLevel unsavedLevel;

}  // namespace lockdown
