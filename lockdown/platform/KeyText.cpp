/*
 * Maps a virtual-key code and the Shift state to the character it types, and collects presses with
 * those characters in order. Letters and digits are worked out from their codes, numpad digits
 * ignore Shift, and the other typing keys come from a table. KeyPresses keeps at most kMostKept
 * presses until Take hands them all over and starts empty.
 */
#include "lockdown/platform/KeyText.h"

#include <utility>

#include "lockdown/platform/VirtualKeys.h"

namespace lockdown::platform {
namespace {
// The keys besides letters and digits that type a character, without and with Shift.
struct KeyCharacters {
  int vk;
  char plain, shifted;
};
constexpr KeyCharacters kKeyCharacters[] = {
    {VK_SPACE, ' ', ' '},
    {VK_OEM_1, ';', ':'},
    {VK_OEM_PLUS, '=', '+'},
    {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'},
    {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'},
    {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},
    {VK_OEM_7, '\'', '"'},
    {VK_MULTIPLY, '*', '*'},
    {VK_ADD, '+', '+'},
    {VK_SUBTRACT, '-', '-'},
    {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},
    {VK_BACK, kBackspaceTyped, kBackspaceTyped},
    {VK_RETURN, kEnterTyped, kEnterTyped},
    {VK_ESCAPE, kEscapeTyped, kEscapeTyped},
};
}  // namespace

char TypedCharacter(int vk, bool bShift) {
  // Letter codes are their capitals: 'Q' types 'q', with Shift 'Q'.
  if (vk >= 'A' && vk <= 'Z') return static_cast<char>(bShift ? vk : vk - 'A' + 'a');
  // Shift with '2' indexes 2 and types '@'.
  if (vk >= '0' && vk <= '9') return bShift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<char>('0' + vk - VK_NUMPAD0);
  for (const KeyCharacters& k : kKeyCharacters)
    if (k.vk == vk) return bShift ? k.shifted : k.plain;
  return 0;
}

void KeyPresses::Press(int vk, bool bShift) {
  // Codes of 0 or less are not kept; past the cap the latest presses are dropped and the earliest
  // stay.
  if (vk > 0 && presses.size() < kMostKept) presses.push_back({vk, TypedCharacter(vk, bShift)});
}

std::vector<PressedKey> KeyPresses::Take() { return std::exchange(presses, {}); }

}  // namespace lockdown::platform
