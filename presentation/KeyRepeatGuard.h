// Keeps keys typed at machine speed apart from a held key's repeats under X. SDL takes a key's
// release followed within 2 ms by a press of the same key for the server's auto-repeat and
// drops both: a double letter typed that fast ("abba", "1122", Shift+z then z) loses one.
// With detectable auto-repeat the server sends a held key no releases, so every release is
// real: a press right after one is moved to 2 ms after it and reaches SDL as typed.
#pragma once

// Turns the guard on for SDL's connection to the display, once the screen is set. Changes
// nothing when SDL runs on no X display or the server cannot detect auto-repeat.
void guardKeyRepeat();
