// What the keys type. Keys act in the order they are pressed, however many come between two
// frames: the backends keep every press, with Shift as it was at each, until the game takes them.
#pragma once

#include <cstddef>
#include <vector>

namespace lockdown::platform {

// Backspace, Enter and Escape edit and end a typed line: they type these.
constexpr char kBackspaceTyped = '\b', kEnterTyped = '\r', kEscapeTyped = '\x1b';

// The character of the key by its place on the keyboard, with Shift or without; 0 for a key that
// types none.
char TypedCharacter(int vk, bool bShift);

// One press of a key: its virtual-key code and the character it types (0 for none).
struct PressedKey {
  int vk = 0;
  char typed = 0;
};

// The presses since they were last taken, in the order pressed.
class KeyPresses {
 public:
  void Press(int vk, bool bShift);
  std::vector<PressedKey> Take();
  void Clear() { presses.clear(); }

 private:
  // Far more than a frame's typing: a frame that never comes does not make it grow for ever.
  static constexpr std::size_t kMostKept = 4096;
  std::vector<PressedKey> presses;
};

}  // namespace lockdown::platform
