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

// Whether each key is down by its own events (down since its key-down, until its key-up): the
// modal loop, which reads no key state, counts a key held by this alone, so that a key that
// went down and up within one frame never counts as held.
std::vector<bool> downByEvents(numKeys, false);

bool keyStateDown(int key) { return getInput().isKeyDown(key); }

int modState() { return getInput().getModState(); }

// A key-down of the frame that nothing took yet.
bool isUntakenPress(InputEvent const& event) {
  return event.kind == InputEvent::KeyDown && !event.bTaken;
}

// The keys that went down in the frame, taken since or not.
std::vector<bool> wentDownThisFrame() {
  std::vector<bool> wentDown(keys);
  for (InputEvent const& event : getFrameEvents())
    if (event.kind == InputEvent::KeyDown) wentDown.at(event.code) = true;
  return wentDown;
}

// The frame's record starts (and with it the key table's presses: those a modal loop took
// over from the frame that opened it count as this frame's), and each key held whose step
// falls due now steps.
void startFrame() {
  startFrameEvents();
  int const mods = modState();
  for (int k = 0; k < numKeys; k++)
    if (keyCounts[k] % keyRepeatPeriod == 1) recordKeyRepeat(k, mods);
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
  for (InputEvent const& event : getFrameEvents())
    if (isUntakenPress(event) && event.code == c)
      return letterAsTyped(c, event.mods, event.character);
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
  for (int k = 0; k < numKeys; k++)
    if (keyStateDown(k)) keyCounts[k]++;
  startFrame();
}

void updateKeyTablesFromCounts() {
  // A press something took (a letter of a typed name) still went down: held, it counts.
  std::vector<bool> const wentDown = wentDownThisFrame();
  for (int k = 0; k < numKeys; k++)
    if (keyCounts[k] > 0 || (wentDown[k] && downByEvents[k])) keyCounts[k]++;
  startFrame();
}

void handleKeyDown(int key, int mods, int character) {
  if (!inTable(key)) {
    recordError("Error: key code outside the key table:", key);
    return;
  }
  downByEvents[key] = true;
  recordKeyEvent(true, key, mods, character);
}

void handleKeyUp(int key, int mods) {
  if (!inTable(key)) {
    recordError("Error: key code outside the key table:", key);
    return;
  }
  keyCounts[key] = 0;
  downByEvents[key] = false;
  recordKeyEvent(false, key, mods, 0);
}

bool justPressed(int key) { return keys.at(key); }

bool justPressedWith(int key, int const& mask) {
  if (!keys.at(key)) return false;
  for (InputEvent const& event : getFrameEvents())
    if (isUntakenPress(event) && event.code == key && (event.mods & mask)) return true;
  return false;
}

void clearKey(int key) {
  takePresses(key);
  keyCounts.at(key) = 0;
}

bool held(int key, int numCycles) {
  // A period below 2 would never fire (or divide by zero).
  if (numCycles < 2) numCycles = 2;
  return keyCounts.at(key) % numCycles == 1 && keyStateDown(key);
}

bool isDown(int key) { return keyCounts.at(key) >= 1 && keyStateDown(key); }

bool isPressed(int key) { return isDown(key); }

bool isDownByEvents(int key) { return downByEvents.at(key); }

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
    keyCounts[k] = 0;
    downByEvents[k] = false;
  }
  // With the record go the presses it held.
  clearFrameEvents();
}

void clearInput() {
  clearKeys();
  mouse.clearClicks();
}

namespace {
// The key-downs of the frame, in order, that nothing has taken since; each is taken as it is
// handed out.
std::vector<InputEvent> takeTypedKeys() {
  std::vector<InputEvent> taken;
  for (InputEvent& event : getFrameEvents()) {
    if (!isUntakenPress(event)) continue;
    taken.push_back(event);
    takeEvent(event);
  }
  return taken;
}

// What a digit, minus or space key typed, when that is its own character; 0 when it typed
// another (Shift+'1' types '!', Shift+'-' types '_'), which a name must not turn into this
// one. Without a character from SDL, Shift is taken to give the other character, except on
// the space bar.
char ownCharacterTyped(InputEvent const& press) {
  char const own = static_cast<char>(press.code);
  if (press.character != 0) return press.character == own ? own : 0;
  if (press.code != SDLK_SPACE && (press.mods & KMOD_SHIFT)) return 0;
  return own;
}

// The character a key typed into a text line, 0 for none: letters, digits, space and '-'.
char typedTextCharacter(InputEvent const& press) {
  int const key = press.code;
  if (key >= 'a' && key <= 'z') return letterAsTyped(key, press.mods, press.character);
  if ((key >= '0' && key <= '9') || key == SDLK_MINUS || key == SDLK_SPACE)
    return ownCharacterTyped(press);
  return 0;
}

// A key that typed a visible character, or would have, as its key symbol says.
bool typesCharacter(InputEvent const& press) {
  if (press.character != 0) return press.character > ' ' && press.character != 127;
  return press.code >= '!' && press.code <= '~';
}
}  // namespace

bool keyboardToString(std::string& text, bool* pRefused) {
  for (InputEvent const& press : takeTypedKeys()) {
    int const key = press.code;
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
  for (InputEvent const& press : takeTypedKeys()) {
    int const key = press.code;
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
  // The key that ended the entry, and those after it in its frame, were taken with the name:
  // Escape does not also end the program from the frame loop.
  return name;
}
