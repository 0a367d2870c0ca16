// What the mixer may be given. SDL's WAV reader and the mixer's converters trust the headers of
// a sound: a chunk's length is taken as memory to ask for, and a rate far from the mixer's
// overruns the converter's fixed list of steps on the stack. A sound is checked against these
// before it is decoded.
#pragma once

#include <string>

// A WAV file the mixer reads safely: every chunk up to the samples fits the file, and the
// samples are plain PCM of 8 or 16 bits, mono or stereo, at a rate the mixer converts.
bool isSoundWav(std::string const& bytes);

// An Ogg Vorbis file whose every part is mono or stereo at a rate the mixer converts.
bool isSoundOgg(std::string const& bytes);
