#include "presentation/Sound.h"

#include <cstddef>
#include <cstdint>

#include "core/Debug.h"
#include "core/Files.h"

std::vector<Sound>& sounds = *new std::vector<Sound>;
Mix_Music* music = nullptr;

namespace {
// Names are looked up exactly, after the default extension has been added.
std::string withWavExtension(std::string name) {
  if (!hasExtension(name)) name += ".wav";
  return name;
}

// The bytes read, for SDL to read from; null when there are none.
SDL_RWops* openMemory(FileText const& file) {
  if (!file.bRead) return nullptr;
  return SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size()));
}

// The music's file, which SDL_mixer reads from as it plays.
std::string& musicBytes() {
  static std::string& bytes = *new std::string;
  return bytes;
}

std::uint32_t littleEndian32(std::string const& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; i--)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// Whether the bytes are a WAV file whose every chunk fits the file: the decoder takes memory
// for the length a chunk claims before it reads it, so a few forged bytes asked for gigabytes.
bool isSoundWav(std::string const& bytes) {
  std::size_t const kChunkHeader = 8;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return false;
  std::size_t at = 12;
  bool bHasData = false;
  while (at + kChunkHeader <= bytes.size()) {
    std::uint64_t const length = littleEndian32(bytes, at + 4);
    if (at + kChunkHeader + length > bytes.size()) return false;
    bHasData = bHasData || bytes.compare(at, 4, "data") == 0;
    at += kChunkHeader + static_cast<std::size_t>(length) + (length & 1);
  }
  return bHasData;
}

Sound* findSound(std::string const& name) {
  for (size_t i = 0; i < sounds.size(); i++)
    if (sounds[i].name == name) return &sounds[i];
  return nullptr;
}
}  // namespace

void loadSound(std::string name) {
  name = withWavExtension(name);
  Sound sound;
  sound.name = name;
  // An unreadable file still gets its entry, so that it is not retried every time. The sample
  // is decoded from memory: a FIFO or a device in its place never holds the frame.
  FileText const file = readContentFile(name);
  if (file.bRead && !isSoundWav(file.text)) {
    recordError("Error: data file could not be read: " + name +
                " (not a WAV file whose chunks fit it)");
  } else if (SDL_RWops* const memory = openMemory(file)) {
    sound.mixChunk = Mix_LoadWAV_RW(memory, 1);
  }
  sounds.push_back(sound);
}

void playSound(std::string name) {
  name = withWavExtension(name);
  Sound* sound = findSound(name);
  if (!sound) {
    loadSound(name);
    sound = &sounds.back();
  }
  // The mixer refuses an empty sample, and drops the sound when every channel is busy.
  if (sound->mixChunk) Mix_PlayChannelTimed(-1, sound->mixChunk, 0, -1);
}

void loadMusic(std::string const& name) {
  closeMusic();
  FileText file = readContentFile(name);
  if (file.bMissing) Mix_SetError("Couldn't open '%s'", name.c_str());
  if (!file.bRead) {
    if (!file.bMissing) Mix_SetError("%s", file.failure.c_str());
  } else {
    musicBytes() = std::move(file.text);
    SDL_RWops* const memory =
        SDL_RWFromConstMem(musicBytes().data(), static_cast<int>(musicBytes().size()));
    // The music owns the reader from here and frees it with itself.
    if (memory) music = Mix_LoadMUSType_RW(memory, MUS_NONE, 1);
  }
  if (!music) {
    musicBytes() = std::string();
    recordError("Unable to load Ogg file:", Mix_GetError());
  }
}

void playMusic() {
  if (Mix_PlayMusic(music, -1) == -1) recordError("Unable to play Ogg file:", Mix_GetError());
}

void closeMusic() {
  Mix_HaltMusic();
  if (music) Mix_FreeMusic(music);
  music = nullptr;
  musicBytes() = std::string();
}
