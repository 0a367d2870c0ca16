#include "lockdown/Keys.h"

#include <cstring>
#include <string>

#include "lockdown/Game.h"
#include "lockdown/Input.h"
#include "lockdown/Log.h"
#include "lockdown/Screen.h"
#include "lockdown/platform/Backend.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {

int keyCounters[256];
bool keyHeldOver[256];

void UpdateKeyCounters() {
  for (int vk = 0; vk < 256; ++vk) {
    bool bDown = (platform::GetAsyncKeyState(vk) & 0x8000) != 0;
    if (!bDown) keyHeldOver[vk] = false;
    if (bDown && !keyHeldOver[vk])
      ++keyCounters[vk];
    else
      keyCounters[vk] = 0;
  }
}

void ClearKeyCounters() { std::memset(keyCounters, 0, sizeof keyCounters); }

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

namespace {
// The keys besides letters and digits that type a character (by their place on the keyboard),
// without and with Shift.
struct KeyText {
  int vk;
  char plain, shifted;
};
constexpr KeyText kKeyTexts[] = {
    {VK_SPACE, ' ', ' '},     {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},
    {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'},
    {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
    {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},
    {VK_DECIMAL, '.', '.'},   {VK_DIVIDE, '/', '/'},
};
}  // namespace

// Names longer than a message line could not be shown or typed back. The rule says the same
// number.
constexpr int kMaxName = 100;
const char* const kNameRule = "letters, digits, - and _, at most 100";

bool NameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

char TypedChar() {
  bool bShift = keyCounters[VK_SHIFT] != 0;
  for (int vk = 'A'; vk <= 'Z'; ++vk)
    if (keyCounters[vk] == 1) return static_cast<char>(bShift ? vk : vk - 'A' + 'a');
  for (int vk = '0'; vk <= '9'; ++vk)
    if (keyCounters[vk] == 1) return bShift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
  for (int vk = VK_NUMPAD0; vk <= VK_NUMPAD0 + 9; ++vk)
    if (keyCounters[vk] == 1) return static_cast<char>('0' + vk - VK_NUMPAD0);
  for (const KeyText& k : kKeyTexts)
    if (keyCounters[k.vk] == 1) return bShift ? k.shifted : k.plain;
  return 0;
}

bool EditLine(String& s, bool& bRefused) {
  if (char c = TypedChar()) {
    // Dropped or changed, the character would give a name other than the one typed.
    if (NameCharacter(c) && s.Length() < kMaxName)
      s.AppendChar(c);
    else
      bRefused = true;
    return true;
  }
  if (keyCounters[VK_BACK] == 1 && s.Length() > 0) {
    s.DropLast();
    return true;
  }
  return keyCounters[VK_RETURN] == 0 && keyCounters[VK_ESCAPE] == 0;
}

String PromptFileName(const String& suffix, bool* pRefused) {
  String name;
  bool bRefused = false;
  while (PollInput() && EditLine(name, bRefused)) {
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
