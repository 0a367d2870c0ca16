#include "presentation/InputEvents.h"

#include <SDL.h>

#include <algorithm>

#include "presentation/Keyboard.h"

namespace {
std::vector<InputEvent> frameEvents;
// Bumped whenever the record starts afresh, so that a walk knows its frame is gone.
int generation = 0;
FrameEventWalk* activeWalk = nullptr;
// The modifiers after the frame's last key event; before the first, button events take the
// live state, and then, once a key event shows what it was, the state before that event.
bool bKeySeen = false;
int modsNow = 0;
// Events a modal loop took over from the frame that opened it: they keep their modifiers.
size_t carriedCount = 0;

bool hasUntakenPress(int key) {
  for (InputEvent const& event : frameEvents)
    if (!event.bTaken && event.isKeyDown(key)) return true;
  return false;
}

// The key table shows what the record holds: a key is pressed this frame while a press of it
// is untaken. Nothing else writes the table's flags.
void showPressOf(int key) { keys.at(key) = hasUntakenPress(key); }

void startAfresh(std::vector<InputEvent> carried) {
  frameEvents = std::move(carried);
  carriedCount = frameEvents.size();
  generation++;
  bKeySeen = false;
  std::fill(keys.begin(), keys.end(), false);
  for (InputEvent const& event : frameEvents)
    if (event.kind == InputEvent::KeyDown) keys.at(event.code) = true;
}

// SDL gives a key-down the state before it (a lock key's already toggled) and a key-up the
// state after it.
void modsAround(bool bDown, int key, int mods, int& before, int& after) {
  before = after = mods;
  if (bDown && key == SDLK_CAPSLOCK)
    before = mods ^ KMOD_CAPS;
  else if (bDown && key == SDLK_NUMLOCK)
    before = mods ^ KMOD_NUM;
  else if (bDown)
    after = mods | modifierBit(key);
  else
    before = mods | modifierBit(key);
}

// The key's last press of the frame, when no release of it came since, went up: it is never
// held.
void markUpInFrame(int key) {
  for (auto event = frameEvents.rbegin(); event != frameEvents.rend(); ++event) {
    if (event->code != key ||
        (event->kind != InputEvent::KeyDown && event->kind != InputEvent::KeyUp))
      continue;
    if (event->kind == InputEvent::KeyDown) event->bUpInFrame = true;
    return;
  }
}

InputEvent makeEvent(InputEvent::Kind kind, int code, int mods) {
  InputEvent event{};
  event.kind = kind;
  event.code = code;
  event.mods = mods;
  return event;
}
}  // namespace

std::vector<InputEvent>& getFrameEvents() { return frameEvents; }

void startFrameEvents() {
  std::vector<InputEvent> carried;
  if (activeWalk) carried = activeWalk->rest();
  startAfresh(carried);
}

void clearFrameEvents() { startAfresh({}); }

void recordKeyEvent(bool bDown, int key, int mods, int character) {
  int before = 0, after = 0;
  modsAround(bDown, key, mods, before, after);
  if (!bKeySeen)
    for (size_t i = carriedCount; i < frameEvents.size(); i++)
      if (frameEvents[i].isButton() && !frameEvents[i].bPolled) frameEvents[i].mods = before;
  bKeySeen = true;
  modsNow = after;
  if (!bDown) markUpInFrame(key);
  InputEvent event = makeEvent(bDown ? InputEvent::KeyDown : InputEvent::KeyUp, key, mods);
  event.character = bDown ? character : 0;
  frameEvents.push_back(event);
  if (bDown) showPressOf(key);
}

void recordKeyRepeat(int key, int mods) {
  frameEvents.push_back(makeEvent(InputEvent::KeyRepeat, key, mods));
}

void recordButtonEvent(int button, bool bPressed, int pixelX, int pixelY, int liveMods) {
  InputEvent event = makeEvent(bPressed ? InputEvent::ButtonDown : InputEvent::ButtonUp, button,
                               bKeySeen ? modsNow : liveMods);
  event.pixelX = pixelX;
  event.pixelY = pixelY;
  frameEvents.push_back(event);
}

void recordPolledButtonEdge(int button, bool bPressed, int x, int y, int liveMods) {
  InputEvent event = makeEvent(bPressed ? InputEvent::ButtonDown : InputEvent::ButtonUp, button,
                               bKeySeen ? modsNow : liveMods);
  event.x = x;
  event.y = y;
  event.bMapped = true;
  event.bPolled = true;
  frameEvents.push_back(event);
}

void dropPolledButtonEdges() {
  // A poll comes before the frame loop's walk: one while it walks (a test's) leaves the
  // walked record as it is.
  if (activeWalk && activeWalk->walksThisFrame()) return;
  auto const polled = [](InputEvent const& event) { return event.bPolled; };
  carriedCount -= std::count_if(frameEvents.begin(),
                                frameEvents.begin() + static_cast<long>(carriedCount), polled);
  frameEvents.erase(std::remove_if(frameEvents.begin(), frameEvents.end(), polled),
                    frameEvents.end());
}

FrameEventWalk::FrameEventWalk() : frame(generation), cursor(0) { activeWalk = this; }

FrameEventWalk::~FrameEventWalk() {
  if (activeWalk == this) activeWalk = nullptr;
}

bool FrameEventWalk::walksThisFrame() const { return frame == generation; }

bool FrameEventWalk::next(InputEvent& event) {
  while (frame == generation && cursor < frameEvents.size()) {
    InputEvent const& next = frameEvents[cursor++];
    // Taken (a box's answer, the keys of a typed name): nothing acts on it again.
    if (next.bTaken) continue;
    event = next;
    return true;
  }
  return false;
}

void FrameEventWalk::takeLast() {
  if (frame == generation && cursor > 0) takeEvent(frameEvents[cursor - 1]);
}

void FrameEventWalk::takeReached() {
  if (frame != generation) return;
  for (std::size_t i = 0; i < cursor; i++)
    if (!frameEvents[i].bTaken) takeEvent(frameEvents[i]);
}

std::vector<InputEvent> FrameEventWalk::rest() const {
  std::vector<InputEvent> events;
  if (frame != generation) return events;
  for (size_t i = cursor; i < frameEvents.size(); i++)
    if (!frameEvents[i].bTaken && frameEvents[i].kind != InputEvent::KeyRepeat)
      events.push_back(frameEvents[i]);
  return events;
}

void takeEvent(InputEvent& event) {
  event.bTaken = true;
  if (event.kind == InputEvent::KeyDown) showPressOf(event.code);
}

bool takePresses(int key) {
  bool bTook = false;
  for (InputEvent& event : frameEvents) {
    if (event.bTaken || !event.isKeyDown(key)) continue;
    takeEvent(event);
    bTook = true;
  }
  return bTook;
}

int takeFirstStepOf(std::vector<int> const& keysInOrder) {
  std::size_t first = keysInOrder.size();
  for (InputEvent& event : frameEvents) {
    if (event.bTaken || !event.isStep()) continue;
    auto const at = std::find(keysInOrder.begin(), keysInOrder.end(), event.code);
    if (at == keysInOrder.end()) continue;
    first = std::min(first, static_cast<std::size_t>(at - keysInOrder.begin()));
    takeEvent(event);
  }
  return first < keysInOrder.size() ? keysInOrder[first] : 0;
}

bool hasUntakenButtonEvent(int button, bool bPressed) {
  InputEvent::Kind const kind = bPressed ? InputEvent::ButtonDown : InputEvent::ButtonUp;
  for (InputEvent const& event : frameEvents)
    if (!event.bTaken && event.kind == kind && event.code == button) return true;
  return false;
}
