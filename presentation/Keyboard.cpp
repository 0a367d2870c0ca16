#include "presentation/Keyboard.h"

#include "core/Debug.h"
#include "core/Files.h"
#include "game/Console.h"
#include "presentation/InputSource.h"
#include "presentation/Mouse.h"

std::vector<bool> keys(numKeys, false);
std::vector<int> keyCounts(numKeys, 0);
int ctrl = 0;
int shift = 0;
int alt = 0;

namespace {
bool inTable(int key) { return key >= 0 && key < numKeys; }

// A key-down event as SDL gave it: the modifiers down at it and the character it typed.
struct KeyPress {
  int key;
  int mods;
  int character;
};

// The keys that went down this frame, in the order of their events: typing takes them all,
// however many went down in one frame, each with its own case.
std::vector<KeyPress> typedKeys;

// The modifier state before the frame's first key event, then after each one.
std::vector<int> frameMods;

// Every key event of the frame, in order (symbols outside the tables too, so that their
// count matches frameMods).
std::vector<KeyEvent> frameKeyEvents;

// The count a key had when it went up this frame (0 when it did not): a repeat due in that
// frame still counts.
std::vector<int> countsAtRelease(numKeys, 0);

// Whether each key is down by its own events (down since its key-down, until its key-up): the
// modal loop, which reads no key state, counts a key held by this alone, so that a key that
// went down and up within one frame never counts as held.
std::vector<bool> downByEvents(numKeys, false);

bool keyStateDown(int key) { return getInput().isKeyDown(key); }

int modState() { return getInput().getModState(); }

// SDL gives a key-down the state before it (a lock key's already toggled) and a key-up the
// state after it.
void noteKeyEvent(bool bDown, int key, int mods) {
  int before = mods, after = mods;
  if (bDown && key == SDLK_CAPSLOCK)
    before = mods ^ KMOD_CAPS;
  else if (bDown && key == SDLK_NUMLOCK)
    before = mods ^ KMOD_NUM;
  else if (bDown)
    after = mods | modifierBit(key);
  else
    before = mods | modifierBit(key);
  if (frameMods.empty()) frameMods.push_back(before);
  frameMods.push_back(after);
}

void startFrameEvents() {
  typedKeys.clear();
  frameMods.clear();
  frameKeyEvents.clear();
  countsAtRelease.assign(numKeys, 0);
}

// The key's last key-down of the frame, when no key-up of it came since, went up: a tap.
void markTap(int key) {
  for (auto event = frameKeyEvents.rbegin(); event != frameKeyEvents.rend(); ++event) {
    if (event->key != key) continue;
    if (event->bDown) event->bTap = true;
    return;
  }
}

char firstPressedIn(char first, char last) {
  for (int c = first; c <= last; c++)
    if (keys.at(c)) return static_cast<char>(c);
  return 0;
}

// Shift or Caps Lock at the key's own event gives a capital (both still give one); so does a
// capital as the character SDL gave for it.
char letterAsTyped(int key, int mods, int character) {
  char const upper = static_cast<char>(key - 'a' + 'A');
  if ((mods & (KMOD_SHIFT | KMOD_CAPS)) || character == upper) return upper;
  return static_cast<char>(key);
}

char firstLetterPressed() {
  char c = firstPressedIn('a', 'z');
  if (!c) return 0;
  for (KeyPress const& press : typedKeys)
    if (press.key == c) return letterAsTyped(c, press.mods, press.character);
  return letterAsTyped(c, modState(), 0);
}
}  // namespace

int modifierBit(int key) {
  switch (key) {
    case SDLK_LSHIFT:
      return KMOD_LSHIFT;
    case SDLK_RSHIFT:
      return KMOD_RSHIFT;
    case SDLK_LCTRL:
      return KMOD_LCTRL;
    case SDLK_RCTRL:
      return KMOD_RCTRL;
    case SDLK_LALT:
      return KMOD_LALT;
    case SDLK_RALT:
      return KMOD_RALT;
    case SDLK_LMETA:
      return KMOD_LMETA;
    case SDLK_RMETA:
      return KMOD_RMETA;
    case SDLK_MODE:
      return KMOD_MODE;
    default:
      return 0;
  }
}

void updateKeyTables() {
  for (int k = 0; k < numKeys; k++) {
    if (keyStateDown(k)) keyCounts[k]++;
    keys[k] = false;
  }
  startFrameEvents();
}

void updateKeyTablesFromCounts() {
  for (int k = 0; k < numKeys; k++) {
    if (keyCounts[k] > 0 || (keys[k] && downByEvents[k])) keyCounts[k]++;
    keys[k] = false;
  }
  startFrameEvents();
}

void handleKeyDown(int key, int mods, int character) {
  noteKeyEvent(true, key, mods);
  frameKeyEvents.push_back(KeyEvent{key, true, mods, character, false});
  if (!inTable(key)) {
    recordError("Error: key code outside the key table:", key);
    return;
  }
  keys[key] = true;
  downByEvents[key] = true;
  typedKeys.push_back(KeyPress{key, mods, character});
}

void handleKeyUp(int key, int mods) {
  noteKeyEvent(false, key, mods);
  markTap(key);
  frameKeyEvents.push_back(KeyEvent{key, false, mods, 0, false});
  if (!inTable(key)) {
    recordError("Error: key code outside the key table:", key);
    return;
  }
  countsAtRelease[key] = keyCounts[key];
  keyCounts[key] = 0;
  downByEvents[key] = false;
}

int modsAfterKeyEvents(int count) {
  if (frameMods.empty()) return getInput().getModState();
  if (count < 0) count = 0;
  if (count >= static_cast<int>(frameMods.size())) count = static_cast<int>(frameMods.size()) - 1;
  return frameMods[count];
}

std::vector<KeyEvent> const& getKeyEvents() { return frameKeyEvents; }

int keyEventsThisFrame() { return frameMods.empty() ? 0 : static_cast<int>(frameMods.size()) - 1; }

bool justPressed(int key) { return keys.at(key); }

bool justPressedWith(int key, int const& mask) {
  if (!keys.at(key)) return false;
  for (KeyPress const& press : typedKeys)
    if (press.key == key && (press.mods & mask)) return true;
  return false;
}

void clearKey(int key) {
  keys.at(key) = false;
  keyCounts.at(key) = 0;
  countsAtRelease.at(key) = 0;
}

bool held(int key, int numCycles) {
  // A period below 2 would never fire (or divide by zero).
  if (numCycles < 2) numCycles = 2;
  return keyCounts.at(key) % numCycles == 1 && keyStateDown(key);
}

bool heldStepDue(int key, int numCycles) {
  if (held(key, numCycles)) return true;
  if (numCycles < 2) numCycles = 2;
  return countsAtRelease.at(key) % numCycles == 1;
}

bool isDown(int key) { return keyCounts.at(key) >= 1 && keyStateDown(key); }

bool isPressed(int key) { return isDown(key); }

int getKeycode(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
  return 0;
}

char checkForLetterNum() {
  char c = firstLetterPressed();
  if (c) return c;
  return firstPressedIn('0', '9');
}

char checkForNum() { return firstPressedIn('0', '9'); }

char checkForCharacter() {
  char c = firstLetterPressed();
  if (c) return c;
  return firstPressedIn('!', '@');
}

bool arrowKey() {
  return keys.at(SDLK_UP) || keys.at(SDLK_DOWN) || keys.at(SDLK_LEFT) || keys.at(SDLK_RIGHT);
}

bool modKeyDown(int mask) { return (mask & modState()) != 0; }

bool modKey(int const& mask) {
  int mods = modState();
  if (mask == KMOD_CTRL) {
    debugFunc("testing for control");
    debugFunc((mods & KMOD_LCTRL) != 0, (mods & KMOD_RCTRL) != 0);
    return (mods & (KMOD_LCTRL | KMOD_RCTRL)) != 0;
  }
  if (mask == KMOD_SHIFT) return (mods & (KMOD_LSHIFT | KMOD_RSHIFT)) != 0;
  if (mask == KMOD_ALT) return (mods & (KMOD_LALT | KMOD_RALT)) != 0;
  recordError("Error: non-macro mod key passed to modKey");
  return false;
}

bool justPressedModKey(int const& mask) {
  int mods = modState();
  ctrl = (mods & KMOD_CTRL) ? ctrl + 1 : 0;
  shift = (mods & KMOD_SHIFT) ? shift + 1 : 0;
  alt = (mods & KMOD_ALT) ? alt + 1 : 0;
  if (mask == KMOD_CTRL) return ctrl == 1;
  if (mask == KMOD_SHIFT) return shift == 1;
  if (mask == KMOD_ALT) return alt == 1;
  recordError("Error: Non-Macro KMOD passed to modKey");
  return false;
}

bool anyKey() {
  // A key held answers in the frame after its press; a tap, down and up within one frame,
  // answers in its own frame, since it never gets a count.
  for (int k = 0; k < numKeys; k++)
    if (keyCounts[k] == 1 || (keys[k] && !downByEvents[k])) return true;
  return mouse.leftReleased() || mouse.rightReleased();
}

void clearKeys() {
  for (int k = 0; k < numKeys; k++) {
    keys[k] = false;
    keyCounts[k] = 0;
    downByEvents[k] = false;
  }
  startFrameEvents();
}

void clearInput() {
  clearKeys();
  mouse.clearClicks();
}

namespace {
// The keys typed this frame, in order, that nothing has cleared since (a cleared key was
// taken by something else). Each is handed out once.
std::vector<KeyPress> takeTypedKeys() {
  std::vector<KeyPress> taken;
  for (KeyPress const& press : typedKeys)
    if (keys.at(press.key)) taken.push_back(press);
  typedKeys.clear();
  return taken;
}

// What a digit, minus or space key typed, when that is its own character; 0 when it typed
// another (Shift+'1' types '!', Shift+'-' types '_'), which a name must not turn into this
// one. Without a character from SDL, Shift is taken to give the other character, except on
// the space bar.
char ownCharacterTyped(KeyPress const& press) {
  char const own = static_cast<char>(press.key);
  if (press.character != 0) return press.character == own ? own : 0;
  if (press.key != SDLK_SPACE && (press.mods & KMOD_SHIFT)) return 0;
  return own;
}

// The character a key typed into a text line, 0 for none: letters, digits, space and '-'.
char typedTextCharacter(KeyPress const& press) {
  int const key = press.key;
  if (key >= 'a' && key <= 'z') return letterAsTyped(key, press.mods, press.character);
  if ((key >= '0' && key <= '9') || key == SDLK_MINUS || key == SDLK_SPACE)
    return ownCharacterTyped(press);
  return 0;
}

// A key that typed a visible character, or would have, as its key symbol says.
bool typesCharacter(KeyPress const& press) {
  if (press.character != 0) return press.character > ' ' && press.character != 127;
  return press.key >= '!' && press.key <= '~';
}
}  // namespace

bool keyboardToString(std::string& text, bool* pRefused) {
  for (KeyPress const& press : takeTypedKeys()) {
    int const key = press.key;
    if (char c = typedTextCharacter(press)) {
      text += c;
    } else if (key == SDLK_BACKSPACE) {
      if (!text.empty()) text.erase(text.size() - 1);
    } else if (key == SDLK_RETURN || key == SDLK_ESCAPE) {
      // Escape keeps what was typed, like Return; keys after it are not part of the entry.
      return false;
    } else if (pRefused && typesCharacter(press)) {
      *pRefused = true;
    }
  }
  return true;
}

bool keyboardToNum(std::string& text) {
  for (KeyPress const& press : takeTypedKeys()) {
    int const key = press.key;
    if (key >= '0' && key <= '9') {
      char const c = static_cast<char>(key);
      if (text == "0")
        text = std::string(1, c);
      else if (text == "-0")
        text = std::string("-") + c;
      else
        text += c;
    } else if (key == SDLK_MINUS) {
      if (text.empty()) text += '-';
    } else if (key == SDLK_PERIOD) {
      if (text.find('.') == std::string::npos) text += '.';
    } else if (key == SDLK_BACKSPACE) {
      if (!text.empty()) text.erase(text.size() - 1);
    } else if (key == SDLK_RETURN || key == SDLK_ESCAPE) {
      return false;
    }
  }
  return true;
}

namespace {
char const* const refusedNote = "   (only letters, digits, spaces and -: Return cancels)";
}  // namespace

std::string keyboardToFilename(std::string const& extension, bool* pRefused) {
  std::string name;
  // A name is what was typed or nothing: a character it cannot hold voids the entry.
  bool bRefused = false;
  for (;;) {
    miniLoop(nullptr);
    if (!keyboardToString(name, &bRefused)) break;
    printInfo("Filename: " + name + (bRefused ? refusedNote : ""), 10);
  }
  printInfo(" ", 10);
  if (bRefused) name.clear();
  if (pRefused) *pRefused = bRefused;
  if (!extension.empty()) addExtension(name, extension);
  // Escape must not also end the program from the frame loop.
  for (int k = 0; k < 256; k++) keys[k] = false;
  return name;
}
