// Keys by Windows virtual-key code: per-key counters of held frames, and the small
// modal input helpers built on them.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "lockdown/String.h"
#include "lockdown/platform/KeyText.h"

namespace lockdown {

// 0 while the key is up, else the number of frames it has been held (1 on the first).
extern int keyCounters[256];
// Keys held through the end of a modal loop: their counters stay 0 until they are let go, so
// that the key that ended the loop does not act again as a new press.
extern bool keyHeldOver[256];
// The one record of the frame's key presses, in the order pressed, each with the character it
// types (platform/KeyText.h; Backspace, Enter and Escape type one too). What takes a press
// removes it. The frame loop walks it (KeyWalk), handing each press to what is current at its
// moment; a modal loop (a prompt, a question) that begins during the walk takes the presses the
// walk has not reached into its first frame, ahead of those that come later.
extern std::vector<platform::PressedKey> frameKeys;

// The key counters, and the frame's presses: those a walk had not reached, then the new ones.
void UpdateKeyCounters();
void ClearKeyCounters();
// A modal loop ended on a key (Escape, Enter): the keys down now have done their part, and
// act again only when pressed anew.
void HoldOverKeys();
// One frame of a modal loop: mouse and keys, then the game's frame is drawn. False once
// Escape is held or the window was asked to close.
bool PollInput();
bool ArrowRepeat();

// The frame loop's walk over the frame's presses, one at a time in the order pressed. One walk at
// a time; it ends when a modal loop polls the input meanwhile (that loop takes the rest).
class KeyWalk {
 public:
  KeyWalk();
  ~KeyWalk();
  KeyWalk(const KeyWalk&) = delete;
  KeyWalk& operator=(const KeyWalk&) = delete;
  // The next press's key; false when none is left or a modal loop took the rest.
  bool Next(int& vk);
};
// The next character typed this frame (the key's by its place on the keyboard, with Shift as it
// was when the key went down), taken; 0 when none is left.
char TypedChar();
// What a typed file name may hold: it is a file in the run folder and a word of a level file
// (no '/', '.' or blank).
extern const char* const kNameRule;
bool NameCharacter(char c);
// One frame of typing a name: every key typed in the frame, in order: a character a name holds
// is added, any other sets bRefused; Backspace drops the last; Enter or Escape ends the line
// (false), and what was typed after it is dropped. False too while either is down.
bool EditLine(String& s, bool& bRefused);
// The same, where what was refused is not asked.
bool EditLine(String& s);
// The typed name with the suffix; the suffix alone when the entry was refused (a character
// no name holds was typed: bRefused tells) or ended by the window's close or a termination.
String PromptFileName(const String& suffix, bool* pRefused = nullptr);
// Name prompts opened so far: a test driving the real program from another thread waits on it
// before it types.
extern std::atomic<int> namePromptsOpened;

}  // namespace lockdown
