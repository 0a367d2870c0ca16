// What the mixer may be given. SDL's WAV reader and the mixer's converters trust the headers of
// a sound: a chunk's length is taken as memory to ask for, a rate far from the mixer's overruns
// the converter's fixed list of steps on the stack, and a sample is converted whole to the
// mixer's own rate and layout on its first play, in the frame that plays it. A sound is checked
// against these before it is decoded.
#pragma once

#include <cstdint>
#include <string>

// The rates the mixer converts from, in Hz.
constexpr long kLowestSoundRate = 4000;
constexpr long kHighestSoundRate = 192000;
// The most a sample may take once converted to the mixer's rate and layout, as much as a data
// file may hold: its conversion is a frame of about a second at most.
constexpr std::uint64_t kLargestConvertedSound = std::uint64_t(64) << 20;

// The mixer's output: its rate in Hz and the bytes of one sample frame (every channel).
struct MixerOutput {
  long rate;
  long frameBytes;
};

// A WAV file as the mixer is given it: the format and the samples alone, in the one layout SDL's
// reader takes (the RIFF header, "fmt ", "data"), whatever other chunks the file held before
// them (a "JUNK" or "LIST" chunk, a chunk of no length), the samples cut to whole frames. When
// the file cannot be played, `refusal` says why and `bytes` is empty.
struct WavForMixer {
  std::string bytes;
  std::string refusal;
};

// Every chunk up to the samples fits the file; the samples are plain PCM of 8 or 16 bits, mono
// or stereo, at a rate the mixer converts, at least one frame long and within
// kLargestConvertedSound once converted for `output`.
WavForMixer prepareWavForMixer(std::string const& bytes, MixerOutput const& output);

// An Ogg Vorbis file whose every part is mono or stereo at a rate the mixer converts.
bool isSoundOgg(std::string const& bytes);
