// Keys typed at machine speed under X, kept apart from a held key's repeats. SDL 1.2 takes a
// key's release followed within 2 ms by a press of the same key for the server's auto-repeat
// and drops both, so a double letter typed that fast ("abba", "1122") loses one. With the
// server's detectable auto-repeat a held key sends no releases, so every release is real: a
// press that close after one is moved to 2 ms after it, and reaches SDL as typed.
#pragma once

namespace lockdown::platform {

// Turns the guard on for SDL's connection to the display once the screen is set (main thread).
// Changes nothing when SDL is on no X display or the server cannot detect auto-repeat.
void GuardKeyRepeat();

}  // namespace lockdown::platform
