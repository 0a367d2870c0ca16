// What the keys type. A name is typed by key presses in the order they come, however many come
// between two frames: the backends keep the characters of the presses, with Shift as it was at
// each, until the game takes them.
#pragma once

#include <string>

namespace lockdown::platform {

// Backspace, Enter and Escape edit and end a typed line: they type these.
constexpr char kBackspaceTyped = '\b', kEnterTyped = '\r', kEscapeTyped = '\x1b';

// The character of the key by its place on the keyboard, with Shift or without; 0 for a key that
// types none.
char TypedCharacter(int vk, bool bShift);

// The characters typed since they were last taken, in the order typed.
class TypedKeys {
 public:
  void Press(int vk, bool bShift);
  std::string Take();
  void Clear() { typed.clear(); }

 private:
  // Far more than a frame's typing: a frame that never comes does not make it grow for ever.
  static constexpr size_t kMostKept = 4096;
  std::string typed;
};

}  // namespace lockdown::platform
