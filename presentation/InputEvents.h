// The one record of a frame's input: every key and button event, in the order SDL gave them,
// recorded where the frame loop handles SDL's events. The key tables, the mouse's clicks, typed
// names and the frame loop's walk over the frame's keys and clicks all read it.
// What takes an event marks it in the record (takeEvent), the one mark of "taken": the walk
// passes over it, and the key table `keys` (Keyboard.h) shows a key pressed this frame only
// while the record holds a press of it that nothing took.
#pragma once

#include <cstddef>
#include <vector>

// Every key symbol lies below this.
const int numKeys = 323;
// A key that repeats while held steps in the frame after it went down and every this many
// frames after that.
const int keyRepeatPeriod = 4;

struct InputEvent {
  enum Kind {
    KeyDown,
    KeyUp,
    // A repeating key's step while held (the frame after its press, then every
    // keyRepeatPeriod frames), given at the start of the frame it falls due in.
    KeyRepeat,
    ButtonDown,
    ButtonUp
  };
  Kind kind;
  // The SDL key symbol, or the SDL button number (a turn of the wheel is a press and release
  // of SDL_BUTTON_WHEELUP or SDL_BUTTON_WHEELDOWN).
  int code;
  // The modifier keys down at the event.
  int mods;
  // A key-down's character as SDL gave it (0 when none).
  int character;
  // A button's window pixel, and the world point under it through the camera of the poll that
  // took it up.
  int pixelX, pixelY;
  int x, y;
  bool bMapped;
  // A key-down whose key went up again within the frame: it never counts as held.
  bool bUpInFrame;
  // Something took it: nothing after acts on it. Set by takeEvent alone.
  bool bTaken;
  // Made by a poll of the mouse from a change of the button state that no event gave.
  bool bPolled;

  bool isKey() const { return kind == KeyDown || kind == KeyUp || kind == KeyRepeat; }
  bool isButton() const { return kind == ButtonDown || kind == ButtonUp; }
  bool isKeyDown(int key) const { return kind == KeyDown && code == key; }
  // A repeating key's step, the one place steps are counted: its repeat while held, or its
  // press when it went up within the frame (never held, it steps once, there).
  bool isStep() const { return kind == KeyRepeat || (kind == KeyDown && bUpInFrame); }
};

// The frame's events, in the order they came.
std::vector<InputEvent>& getFrameEvents();

// Frame start: the events of the frame before go, except those that its walk (FrameEventWalk)
// had not reached when a modal loop began inside it: they came while the modal loop was
// current, so they are its first frame's (the keys after F9 are the name prompt's): their
// presses are this frame's.
void startFrameEvents();
// Empties the record, with no walk left over.
void clearFrameEvents();

void recordKeyEvent(bool bDown, int key, int mods, int character);
void recordKeyRepeat(int key, int mods);
// A button event carries no modifiers: it takes those of the key events around it.
void recordButtonEvent(int button, bool bPressed, int pixelX, int pixelY, int liveMods);

// A change of the button state that no event gave, found by a poll of the mouse, at the world
// point of the poll; it stands until the next poll.
void recordPolledButtonEdge(int button, bool bPressed, int x, int y, int liveMods);
// A poll drops the edges the poll before it found.
void dropPolledButtonEdges();

// The frame loop's walk over the frame's events: one at a time, in the order they came. One
// walk at a time; a modal loop that begins while it walks takes the events it has not reached
// into its first frame.
class FrameEventWalk {
 public:
  FrameEventWalk();
  ~FrameEventWalk();
  FrameEventWalk(FrameEventWalk const&) = delete;
  FrameEventWalk& operator=(FrameEventWalk const&) = delete;
  // False when none is left, or when a modal loop began meanwhile.
  bool next(InputEvent& event);
  // The event last handed out was taken (its handler said so).
  void takeLast();
  // Every event handed out so far was taken: they were the state's that is no longer current.
  void takeReached();
  // The events not reached yet (none once the record started afresh).
  std::vector<InputEvent> rest() const;
  bool walksThisFrame() const;

 private:
  int frame;
  std::size_t cursor;
};

// Marks the event of the frame taken; a key-down's key then no longer counts as pressed this
// frame, unless another press of it is still untaken.
void takeEvent(InputEvent& event);
// Takes the frame's presses of the key; true when there was one untaken.
bool takePresses(int key);
// Takes every untaken step (InputEvent::isStep) of the keys in the frame: gives the first of
// the keys, in the order given, that had one, 0 when none had.
int takeFirstStepOf(std::vector<int> const& keysInOrder);
// Whether the frame holds an untaken press (or release) of the button.
bool hasUntakenButtonEvent(int button, bool bPressed);
