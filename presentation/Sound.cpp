#include "presentation/Sound.h"

#include "core/Debug.h"
#include "core/Files.h"
#include "presentation/SoundFiles.h"

std::vector<Sound>& sounds = *new std::vector<Sound>;
Mix_Music* music = nullptr;

namespace {
// Names are looked up exactly, after the default extension has been added.
std::string withWavExtension(std::string name) {
  if (!hasExtension(name)) name += ".wav";
  return name;
}

// The layout the mixer converts every sample to: the device as it was opened, or as start-up
// opens it while none is.
MixerOutput getMixerOutput() {
  int rate = 22050, channels = 2;
  Uint16 format = AUDIO_S16LSB;
  if (!Mix_QuerySpec(&rate, &format, &channels)) return MixerOutput{22050, 4};
  return MixerOutput{rate, (format & 0xFF) / 8 * channels};
}

// The music's file, which SDL_mixer reads from as it plays.
std::string& musicBytes() {
  static std::string& bytes = *new std::string;
  return bytes;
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
  if (file.bRead) {
    WavForMixer const wav = prepareWavForMixer(file.text, getMixerOutput());
    if (!wav.refusal.empty()) {
      recordUnreadableDataFile(name, wav.refusal);
    } else {
      SDL_RWops* const memory =
          SDL_RWFromConstMem(wav.bytes.data(), static_cast<int>(wav.bytes.size()));
      if (memory) sound.mixChunk = Mix_LoadWAV_RW(memory, 1);
      // Refused by the mixer after the check: named all the same, with the mixer's reason.
      if (!sound.mixChunk) recordUnreadableDataFile(name, Mix_GetError());
    }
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
  } else if (!isSoundOgg(file.text)) {
    char const* const kNotOgg = "not a mono or stereo Ogg Vorbis file";
    recordUnreadableDataFile(name, kNotOgg);
    Mix_SetError("%s", kNotOgg);
  } else {
    musicBytes() = std::move(file.text);
    SDL_RWops* const memory =
        SDL_RWFromConstMem(musicBytes().data(), static_cast<int>(musicBytes().size()));
    // The music owns the reader from here and frees it with itself.
    if (memory) music = Mix_LoadMUSType_RW(memory, MUS_OGG, 1);
    if (!music) recordUnreadableDataFile(name, Mix_GetError());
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
