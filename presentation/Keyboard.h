// The polled keyboard: per SDL key symbol, whether the key went down this frame and for how
// many frame starts it has been held. The main module updates the tables once a frame.
#pragma once

#include <string>
#include <vector>

#include "presentation/InputEvents.h"

extern std::vector<bool> keys;
extern std::vector<int> keyCounts;
// Frames for which any Control, Shift or Alt key has been down (read by justPressedModKey).
extern int ctrl, shift, alt;

// Frame start: counts every key the key state shows down, then forgets last frame's presses.
// The frame's record of events starts (presentation/InputEvents.h), with the steps of the
// keys held that fall due in this frame.
void updateKeyTables();
// The same for the modal mini-loop, from the tables and the key events alone: a key counts as
// held from the frame after its key-down event until its key-up event; a key that went down
// and up within one frame is never held.
void updateKeyTablesFromCounts();
// Key events, with the modifier state SDL gave each (keysym.mod) and, for a key-down, its
// character (keysym.unicode, 0 when SDL gives none): the tables take them, and the frame's
// record keeps them in order. A symbol outside the tables is logged and left out.
// Keys typed fast come in one frame with Shift or Control gone up before the frame reads the
// live modifier state: what a key means is taken from its own event.
void handleKeyDown(int key, int mods, int character);
void handleKeyUp(int key, int mods);
// The modifier bit a modifier key sets while down (0 for any other key), as SDL keeps them.
int modifierBit(int key);

bool justPressed(int key);
// The key went down this frame (and nothing cleared it) while a key of the modifier group
// (KMOD_CTRL, KMOD_SHIFT or KMOD_ALT) was down at that key's own event.
bool justPressedWith(int key, int const& mask);
// Also takes the key's presses of the frame from its record: nothing else acts on them.
void clearKey(int key);
bool held(int key, int numCycles);
bool isDown(int key);
// The key is down by its own events as the frame's input left it: its last event was a press
// (one of this frame too). It reads no live key state and no count of frames.
bool isDownByEvents(int key);
bool isPressed(int key);
int getKeycode(char c);
char checkForLetterNum();
char checkForNum();
char checkForCharacter();
bool arrowKey();
// Both read the live modifier state; what an event meant is read from the event's own mods.
bool modKeyDown(int mask);
bool modKey(int const& mask);
bool justPressedModKey(int const& mask);
// A key pressed (held: the frame after its press; a tap: its own frame) or a button released.
bool anyKey();
void clearKeys();
void clearInput();
// One editing step of a text line, taking every key-down of the frame still untaken (all of
// them, those after Return too), in the order they came: letters, digits, spaces and '-' as typed;
// a key that typed another character (Shift+'1', '_') adds nothing, and sets *pRefused when given.
// False when Return or Escape ended the entry.
bool keyboardToString(std::string& text, bool* pRefused = nullptr);
bool keyboardToNum(std::string& text);
// Modal entry of a file name on info line 10, ended by Return or Escape; the extension, when
// given, is added. The key that ended the entry, and every key after it in its frame, is taken
// with the name, so that the frame does not act on it.
// An entry in which a key typed a character a name cannot hold gives the empty name (with the
// extension), and sets *pRefused when given.
std::string keyboardToFilename(std::string const& extension, bool* pRefused = nullptr);
