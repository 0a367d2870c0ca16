#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "presentation/Sound.h"
#include "presentation/SoundFiles.h"
#include "support/LogCapture.h"
#include "support/SoundBytes.h"

namespace {
void writeFile(std::string const& path, std::string const& bytes) {
  std::ofstream(path.c_str(), std::ios::binary) << bytes;
}

std::string readFile(std::string const& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A mono 22050 Hz 16-bit WAV of a quiet tone.
void writeWav(std::string const& path, int samples) { writeFile(path, sound_bytes::wav(samples)); }

// Audio opened as start-up opens it, on the dummy driver, in a scratch folder holding the
// sounds and the music of the run directory.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0);
    Mix_AllocateChannels(48);
    char pattern[] = "/tmp/qorsoundXXXXXX";
    dir = mkdtemp(pattern);
    writeWav(dir + "/shot.wav", 2205);
    writeWav(dir + "/long.wav", 22050 * 5);
    mkdir((dir + "/sub.dir").c_str(), 0700);
    writeWav(dir + "/sub.dir/boom", 2205);
  }
  void TearDown() override {
    Mix_HaltChannel(-1);
    closeMusic();
    Mix_CloseAudio();
    SDL_Quit();
    for (char const* f : {"/shot.wav", "/long.wav", "/sub.dir/boom"})
      std::remove((dir + f).c_str());
    rmdir((dir + "/sub.dir").c_str());
    rmdir(dir.c_str());
  }
  std::string dir;
};
}  // namespace

TEST_F(SoundTest, ASoundIsLoadedOnceWhateverTheExtensionGiven) {
  playSound(dir + "/shot");
  playSound(dir + "/shot.wav");
  playSound(dir + "/shot");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].name, dir + "/shot.wav");
  EXPECT_NE(sounds[0].mixChunk, nullptr);
  EXPECT_GE(Mix_Playing(-1), 1);
}

TEST_F(SoundTest, NamesAreComparedExactly) {
  playSound(dir + "/shot");
  playSound(dir + "/SHOT");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[1].name, dir + "/SHOT.wav");
}

TEST_F(SoundTest, ANameWithADotAnywhereGetsNoExtension) {
  playSound(dir + "/sub.dir/boom");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].name, dir + "/sub.dir/boom");
  EXPECT_NE(sounds[0].mixChunk, nullptr);
}

TEST_F(SoundTest, AnUnreadableFileGetsAnEntryWithoutASampleAndIsNotRetried) {
  LogCapture log;
  playSound(dir + "/missing");
  playSound(dir + "/missing");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].mixChunk, nullptr);
  EXPECT_EQ(Mix_Playing(-1), 0);
  loadSound(dir + "/shot");
  EXPECT_EQ(sounds.size(), 2u);
  EXPECT_EQ(log.text(), "");
}

// A sample whose chunks claim more than the file holds is refused before it is decoded: the
// decoder took memory for what the chunk claimed (3.5 GB for a few forged bytes).
TEST_F(SoundTest, ASampleWhoseChunksDoNotFitItsFileGetsNoSample) {
  struct Case {
    char const* name;
    std::streamoff at;  // the length forged
    uint32_t length;
  } const cases[] = {{"the data longer than the file", 40, 0xD6190000u},
                     {"the format longer than the file", 16, 0x10000000u}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const path = dir + "/forged.wav";
    writeWav(path, 2205);
    {
      std::fstream out(path.c_str(), std::ios::in | std::ios::out | std::ios::binary);
      out.seekp(c.at);
      out.write(reinterpret_cast<char const*>(&c.length), 4);
    }
    LogCapture log;
    loadSound(path);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().mixChunk, nullptr);
    EXPECT_NE(log.text().find("forged.wav"), std::string::npos) << log.text();
    if (sounds.back().mixChunk) Mix_FreeChunk(sounds.back().mixChunk);
    sounds.pop_back();
    std::remove(path.c_str());
  }
}

// The mixer converts every sample to its own rate and layout in a fixed list of steps on the
// stack, one for each doubling between two rates: a sample of no rate, or of 1 Hz, overran it
// and ended the game. Such a sample is refused; the layouts of ordinary sounds still play.
TEST_F(SoundTest, ASampleIsLoadedOnlyInALayoutTheMixerConverts) {
  struct Case {
    char const* name;
    std::uint32_t rate, channels, bits;
    bool bLoaded;
  } const cases[] = {{"8-bit mono at 8000 Hz", 8000, 1, 8, true},
                     {"16-bit stereo at 44100 Hz", 44100, 2, 16, true},
                     {"16-bit stereo at 192000 Hz", 192000, 2, 16, true},
                     {"no rate", 0, 1, 16, false},
                     {"1 Hz", 1, 1, 16, false},
                     {"no channels", 22050, 0, 16, false},
                     {"200 channels", 22050, 200, 16, false},
                     {"3 bits", 22050, 1, 3, false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const path = dir + "/layout.wav";
    writeFile(path, sound_bytes::wav(2205, c.rate, c.channels, c.bits));
    LogCapture log;
    loadSound(path);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().mixChunk != nullptr, c.bLoaded);
    if (!c.bLoaded) {
      EXPECT_NE(log.text().find("layout.wav"), std::string::npos) << log.text();
    }
    if (sounds.back().mixChunk) Mix_FreeChunk(sounds.back().mixChunk);
    sounds.pop_back();
    std::remove(path.c_str());
  }
}

namespace {
// The WAV with a chunk put in at `at`: 12 is before the format chunk, 36 between it and the
// samples.
std::string withChunk(std::string wav, std::size_t at, std::string const& tag,
                      std::string const& body) {
  std::string chunk = tag;
  sound_bytes::putLittle(chunk, static_cast<std::uint32_t>(body.size()), 4);
  chunk += body;
  if (body.size() % 2) chunk += '\0';
  return wav.insert(at, chunk);
}

// The WAV's format tag made `tag`.
std::string withFormatTag(std::string wav, std::uint32_t tag) {
  wav[20] = static_cast<char>(tag);
  return wav;
}
}  // namespace

// The layouts sound editors write are played: a "JUNK" chunk before the format (SDL's reader
// refused it as too complex) or a chunk of no length (SDL's reader failed on it): the shot was
// silent and nothing said why. A WAV that cannot be played is named in the log with the true
// reason, whoever refuses it.
TEST_F(SoundTest, AWavInTheLayoutsEditorsWriteIsPlayedAndAnyOtherIsRefusedWithTheTrueReason) {
  // Five seconds: still playing when asked, however long a busy machine holds the test back.
  std::string const plain = sound_bytes::wav(22050 * 5);
  std::string halfAFrame = sound_bytes::wav(1);
  halfAFrame.pop_back();
  halfAFrame[40] = 1;
  struct Case {
    char const* name;
    std::string bytes;
    std::string refusal;  // empty: played
  } const cases[] = {
      {"a JUNK chunk before the format", withChunk(plain, 12, "JUNK", std::string(28, '\0')), ""},
      {"a LIST chunk of no length first", withChunk(plain, 12, "LIST", ""), ""},
      {"a fact chunk of no length before the samples", withChunk(plain, 36, "fact", ""), ""},
      {"a chunk of odd length, padded", withChunk(plain, 12, "note", "odd"), ""},
      {"2000 Hz mono", sound_bytes::wav(2205, 2000), "a rate of 2000 Hz, not 4000 to 192000"},
      {"no samples", sound_bytes::wav(0), "no whole sample frame"},
      {"half a sample frame", halfAFrame, "no whole sample frame"},
      {"ADPCM", withFormatTag(plain, 2), "not PCM (format 2)"},
      {"24-bit samples", sound_bytes::wav(2205, 22050, 1, 24), "24-bit samples, not 8 or 16"},
      {"3 channels", sound_bytes::wav(2205, 22050, 3), "3 channels, not mono or stereo"},
      {"no samples chunk", plain.substr(0, 36), "no samples (no \"data\" chunk)"},
      {"samples before the format",
       withChunk(std::string("RIFF\0\0\0\0WAVE", 12), 12, "data", "abcd"),
       "no format chunk before the samples"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const path = dir + "/editor.wav";
    writeFile(path, c.bytes);
    LogCapture log;
    playSound(path);
    ASSERT_EQ(sounds.size(), 1u);
    if (c.refusal.empty()) {
      EXPECT_NE(sounds[0].mixChunk, nullptr);
      EXPECT_GE(Mix_Playing(-1), 1);
      EXPECT_EQ(log.text(), "");
    } else {
      EXPECT_EQ(sounds[0].mixChunk, nullptr);
      EXPECT_EQ(log.lines(), std::vector<std::string>{"Error: data file could not be read: " +
                                                      path + " (" + c.refusal + ")"});
    }
    Mix_HaltChannel(-1);
    if (sounds[0].mixChunk) Mix_FreeChunk(sounds[0].mixChunk);
    sounds.clear();
    std::remove(path.c_str());
  }
}

// The mixer converts a sample whole to its own rate and layout (here 22050 Hz, 16-bit stereo) on
// its first play, in that frame: 64 MiB at 4000 Hz, 8-bit mono, within every bound of the file,
// became a gigabyte and a frame of 19 s. A sample that would take more than 64 MiB converted is
// refused with the figure; one just under it plays.
TEST_F(SoundTest, ASampleThatWouldTakeMoreThan64MiBOnceConvertedIsRefused) {
  struct Case {
    int frames;
    bool bPlayed;
  } const cases[] = {{3000000, true}, {3100000, false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.frames);
    std::string const path = dir + "/slow.wav";
    writeFile(path, sound_bytes::wav(c.frames, 4000, 1, 8));
    LogCapture log;
    playSound(path);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].mixChunk != nullptr, c.bPlayed);
    std::uint64_t const converted = (std::uint64_t(c.frames) * 4 * 22050 + 3999) / 4000;
    if (c.bPlayed) {
      EXPECT_EQ(log.text(), "");
    } else {
      EXPECT_EQ(log.lines(),
                std::vector<std::string>{"Error: data file could not be read: " + path +
                                         " (converted for the mixer it would "
                                         "take " +
                                         std::to_string(converted) + " bytes, at most 67108864)"});
    }
    Mix_HaltChannel(-1);
    if (sounds[0].mixChunk) Mix_FreeChunk(sounds[0].mixChunk);
    sounds.clear();
    std::remove(path.c_str());
  }
}

TEST_F(SoundTest, WithEveryChannelBusyASoundIsDroppedSilently) {
  LogCapture log;
  Mix_AllocateChannels(2);
  playSound(dir + "/long");
  playSound(dir + "/long");
  playSound(dir + "/long");
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_EQ(sounds.size(), 1u);
  EXPECT_EQ(log.text(), "");
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of the bytes allocated and not yet freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {
// Buffers the mixer has mixed, and whether the music has ended, counted on its own thread.
std::atomic<int> buffersMixed{0};
std::atomic<bool> bMusicEnded{false};
void countBuffer(void*, Uint8*, int) { buffersMixed++; }
void noteMusicEnded() { bMusicEnded = true; }
}  // namespace

TEST_F(SoundTest, TheShippedMusicLoadsAndPlays) {
  LogCapture log;
  loadMusic("Dora-Doruduroziv.ogg");
  ASSERT_NE(music, nullptr);
  playMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  closeMusic();
  EXPECT_EQ(music, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(log.text(), "");
}

TEST_F(SoundTest, TheMusicLoopsUntilClosed) {
  LogCapture log;
  // A track of 10 ms: played once, or twice, it is over within a buffer of the mixer.
  writeFile(dir + "/short.raw", sound_bytes::wav(220).substr(44));
  std::string const encode = "oggenc -Q --raw --raw-rate=22050 --raw-chan=1 -o '" + dir +
                             "/short.ogg' '" + dir + "/short.raw'";
  ASSERT_EQ(std::system(encode.c_str()), 0) << encode;
  loadMusic(dir + "/short.ogg");
  ASSERT_NE(music, nullptr);
  buffersMixed = 0;
  bMusicEnded = false;
  Mix_HookMusicFinished(noteMusicEnded);
  Mix_SetPostMix(countBuffer, nullptr);
  playMusic();
  // Twenty buffers of 1024 samples are about a second of sound: a hundred times the track.
  for (int wait = 0; wait < 500 && buffersMixed < 20 && !bMusicEnded; wait++) SDL_Delay(10);
  EXPECT_GE(buffersMixed, 20);
  EXPECT_FALSE(bMusicEnded);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HookMusicFinished(nullptr);
  closeMusic();
  EXPECT_EQ(music, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(log.text(), "");
  std::remove((dir + "/short.raw").c_str());
  std::remove((dir + "/short.ogg").c_str());
}

// The check opens a track with libvorbisfile, every link of a chained one, and clears each open
// that succeeded. The library's own loss on a chain cut short is kept from the leak checker by
// the library's name (tests/lsan.supp), which would hide a clear missing here: the memory is
// counted instead.
TEST_F(SoundTest, CheckingAChainedTrackKeepsNoMemory) {
#if defined(__SANITIZE_ADDRESS__)
  std::string chained;
  for (char const* rate : {"22050", "8000"}) {
    writeFile(dir + "/link.raw", sound_bytes::wav(800).substr(44));
    std::string const encode = std::string("oggenc -Q --raw --raw-rate=") + rate +
                               " --raw-chan=1 -o '" + dir + "/link.ogg' '" + dir + "/link.raw'";
    ASSERT_EQ(std::system(encode.c_str()), 0) << encode;
    chained += readFile(dir + "/link.ogg");
  }
  std::remove((dir + "/link.raw").c_str());
  std::remove((dir + "/link.ogg").c_str());
  ASSERT_TRUE(isSoundOgg(chained));
  std::size_t const before = __sanitizer_get_current_allocated_bytes();
  for (int i = 0; i < 20; i++) isSoundOgg(chained);
  std::size_t const after = __sanitizer_get_current_allocated_bytes();
  EXPECT_LE(after, before + 1024) << after - before << " bytes kept by 20 checks";
#else
  GTEST_SKIP() << "counted by the address sanitizer's allocator";
#endif
}

TEST_F(SoundTest, MissingMusicIsLoggedAndTheGameGoesOnSilently) {
  LogCapture log;
  loadMusic(dir + "/none.ogg");
  EXPECT_EQ(music, nullptr);
  playMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("Unable to load Ogg file: ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("Unable to play Ogg file: ", 0), 0u) << lines[1];
  closeMusic();
}

// The music is an Ogg Vorbis track the mixer can convert, and nothing else: the mixer's other
// readers, reached by a WAV under the track's name, fell over forged headers (a double free, a
// read past the samples, gigabytes asked for), and a track claiming 1 Hz overran the converter
// as it began to play. Each is refused with the reason, and the game goes on silently.
TEST_F(SoundTest, MusicThatIsNotAnOggTheMixerConvertsIsRefused) {
  std::string const shipped = readFile("Dora-Doruduroziv.ogg");
  ASSERT_FALSE(shipped.empty());
  struct Case {
    char const* name;
    std::string bytes;
  } const cases[] = {{"a WAV", sound_bytes::wav(2205)},
                     {"a WAV of no rate", sound_bytes::wav(2205, 0)},
                     {"an Ogg claiming 1 Hz", sound_bytes::oggClaimingRate(shipped, 1)},
                     {"an Ogg claiming 1 GHz", sound_bytes::oggClaimingRate(shipped, 1000000000)}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    std::string const path = dir + "/track.ogg";
    writeFile(path, c.bytes);
    LogCapture log;
    loadMusic(path);
    EXPECT_EQ(music, nullptr);
    playMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    std::vector<std::string> const lines = log.lines();
    ASSERT_EQ(lines.size(), 3u) << log.text();
    EXPECT_EQ(lines[0], "Error: data file could not be read: " + path +
                            " (not a mono or stereo Ogg Vorbis file)");
    EXPECT_EQ(lines[1].rfind("Unable to load Ogg file: ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("Unable to play Ogg file: ", 0), 0u) << lines[2];
    closeMusic();
    std::remove(path.c_str());
  }
}
