#include "lockdown/Keys.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lockdown/Game.h"
#include "lockdown/Input.h"
#include "lockdown/Log.h"
#include "lockdown/Screen.h"
#include "lockdown/platform/Backend.h"
#include "lockdown/platform/KeyText.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {

int keyCounters[256];
bool keyHeldOver[256];
std::vector<platform::PressedKey> frameKeys;

namespace {
// The walk of the frame loop: whether one is going on, and the first press it has not reached.
bool bWalking = false;
size_t walkReached = 0;
}  // namespace

KeyWalk::KeyWalk() {
  bWalking = true;
  walkReached = 0;
}

KeyWalk::~KeyWalk() { bWalking = false; }

bool KeyWalk::Next(int& vk) {
  if (!bWalking || walkReached >= frameKeys.size()) return false;
  vk = frameKeys[walkReached++].vk;
  return true;
}

void UpdateKeyCounters() {
  for (int vk = 0; vk < 256; ++vk) {
    bool bDown = (platform::GetAsyncKeyState(vk) & 0x8000) != 0;
    if (!bDown) keyHeldOver[vk] = false;
    if (bDown && !keyHeldOver[vk])
      ++keyCounters[vk];
    else
      keyCounters[vk] = 0;
  }
  // A modal loop begun during the frame loop's walk: the presses not reached are its own, the
  // first of its frame; every other press of the record had its frame.
  std::vector<platform::PressedKey> presses;
  if (bWalking)
    presses.assign(frameKeys.begin() + std::min(walkReached, frameKeys.size()), frameKeys.end());
  bWalking = false;
  // After the counters: a key pressed since they were read comes with the next frame's presses,
  // never before its counter says so.
  for (const platform::PressedKey& press : platform::TakeKeyPresses()) presses.push_back(press);
  frameKeys = std::move(presses);
}

void ClearKeyCounters() {
  std::memset(keyCounters, 0, sizeof keyCounters);
  frameKeys.clear();
}

void HoldOverKeys() {
  for (int vk = 0; vk < 256; ++vk) keyHeldOver[vk] = keyCounters[vk] != 0;
  ClearKeyCounters();
}

bool PollInput() {
  input.Update();
  UpdateKeyCounters();
  if (keyCounters[VK_ESCAPE] != 0 || game.bCloseRequested) return false;
  game.Draw();
  return true;
}

bool ArrowRepeat() {
  for (int vk : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
    if (keyCounters[vk] % 6 == 1) return true;
  return false;
}

// Names longer than a message line could not be shown or typed back. The rule says the same
// number.
constexpr int kMaxName = 100;
const char* const kNameRule = "letters, digits, - and _, at most 100";

bool NameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

char TypedChar() {
  // A press that types nothing (Shift, an arrow) is taken with the characters around it.
  while (!frameKeys.empty()) {
    char c = frameKeys.front().typed;
    frameKeys.erase(frameKeys.begin());
    if (c) return c;
  }
  return 0;
}

bool EditLine(String& s, bool& bRefused) {
  bool bTyped = false;
  while (char c = TypedChar()) {
    if (c == platform::kEnterTyped || c == platform::kEscapeTyped) {
      // What was typed after the end is no part of the line.
      frameKeys.clear();
      return false;
    }
    bTyped = true;
    if (c == platform::kBackspaceTyped) {
      if (s.Length() > 0) s.DropLast();
    } else if (NameCharacter(c) && s.Length() < kMaxName) {
      s.AppendChar(c);
    } else {
      // Dropped or changed, the character would give a name other than the one typed.
      bRefused = true;
    }
  }
  return bTyped || (keyCounters[VK_RETURN] == 0 && keyCounters[VK_ESCAPE] == 0);
}

bool EditLine(String& s) {
  bool bRefused = false;
  return EditLine(s, bRefused);
}

std::atomic<int> namePromptsOpened{0};

String PromptFileName(const String& suffix, bool* pRefused) {
  ++namePromptsOpened;
  String name;
  bool bRefused = false;
  for (;;) {
    bool bGoesOn = PollInput();
    // Typed before an Escape of the same frame, keys are still part of the name.
    if (!EditLine(name, bRefused) || !bGoesOn) break;
    game.SetMessage(10, Format("Filename: %s", name.CStr()).c_str());
    // On a line of its own: beside a long name it would run off the screen.
    if (bRefused)
      game.SetMessage(11, Format("A name holds only %s: Enter cancels.", kNameRule).c_str());
    FlipScreen();
  }
  game.SetMessage(10, "");
  if (bRefused) game.SetMessage(11, "");
  // A close or a termination ends the entry unconfirmed: nothing is to be written under a
  // half-typed name. A name is what was typed or nothing.
  if (game.bCloseRequested || bRefused) name = "";
  if (pRefused) *pRefused = bRefused;
  EnsureSuffix(name, suffix);
  // Escape or Enter ended the entry and is still down: it answers nothing after it (Escape
  // would otherwise ask to quit on the next frame, as a key newly pressed).
  HoldOverKeys();
  return name;
}

}  // namespace lockdown
