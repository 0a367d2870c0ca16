#include "presentation/SoundFiles.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "presentation/LittleEndian.h"

namespace {
bool isMixableLayout(long channels, long rate) {
  return (channels == 1 || channels == 2) && rate >= kLowestSoundRate && rate <= kHighestSoundRate;
}

// Why the format chunk's body (tag, channels, rate, bytes a second, block size, bits) is not one
// the mixer takes; empty when it is.
std::string describeWavFormat(std::string const& bytes, std::size_t at, std::uint64_t length) {
  std::uint32_t const kPcm = 1;
  if (length < 16) return "a format chunk of " + std::to_string(length) + " bytes, not 16";
  std::uint32_t const tag = littleEndian(bytes, at, 2);
  std::uint32_t const channels = littleEndian(bytes, at + 2, 2);
  std::uint32_t const rate = littleEndian(bytes, at + 4, 4);
  std::uint32_t const bits = littleEndian(bytes, at + 14, 2);
  if (tag != kPcm) return "not PCM (format " + std::to_string(tag) + ")";
  if (bits != 8 && bits != 16) return std::to_string(bits) + "-bit samples, not 8 or 16";
  if (channels != 1 && channels != 2)
    return std::to_string(channels) + " channels, not mono or stereo";
  if (!isMixableLayout(channels, rate))
    return "a rate of " + std::to_string(rate) + " Hz, not " + std::to_string(kLowestSoundRate) +
           " to " + std::to_string(kHighestSoundRate);
  return "";
}

void putLittleEndian(std::string& out, std::uint32_t value, int length) {
  for (int i = 0; i < length; i++) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

WavForMixer refuseWav(std::string const& reason) { return WavForMixer{std::string(), reason}; }

// The Ogg file read from memory, for the Vorbis reader.
struct OggBytes {
  std::string const* bytes;
  std::size_t at;
};

std::size_t readOgg(void* into, std::size_t size, std::size_t count, void* source) {
  OggBytes& ogg = *static_cast<OggBytes*>(source);
  std::size_t const wanted = size * count;
  std::size_t const taken = std::min(wanted, ogg.bytes->size() - ogg.at);
  if (taken) std::memcpy(into, ogg.bytes->data() + ogg.at, taken);
  ogg.at += taken;
  return size ? taken / size : 0;
}

int seekOgg(void* source, ogg_int64_t offset, int whence) {
  OggBytes& ogg = *static_cast<OggBytes*>(source);
  ogg_int64_t const size = static_cast<ogg_int64_t>(ogg.bytes->size());
  ogg_int64_t const base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg.at : size;
  if (offset < -base || offset > size - base) return -1;
  ogg.at = static_cast<std::size_t>(base + offset);
  return 0;
}

long tellOgg(void* source) { return static_cast<long>(static_cast<OggBytes*>(source)->at); }
}  // namespace

WavForMixer prepareWavForMixer(std::string const& bytes, MixerOutput const& output) {
  // The chunks are walked to the samples and no further, each padded to an even length as RIFF
  // lays them out; only the first format chunk counts, as for SDL's reader.
  std::size_t const kChunkHeader = 8;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return refuseWav("not a RIFF WAVE file");
  std::size_t formatAt = 0;
  for (std::size_t at = 12; at + kChunkHeader <= bytes.size();) {
    std::uint64_t const length = littleEndian(bytes, at + 4, 4);
    std::size_t const body = at + kChunkHeader;
    if (body + length > bytes.size())
      return refuseWav("its chunk \"" + bytes.substr(at, 4) + "\" claims " +
                       std::to_string(length) + " bytes, more than the file holds");
    if (bytes.compare(at, 4, "data") == 0) {
      if (!formatAt) return refuseWav("no format chunk before the samples");
      std::uint32_t const channels = littleEndian(bytes, formatAt + 2, 2);
      std::uint32_t const rate = littleEndian(bytes, formatAt + 4, 4);
      std::uint32_t const bits = littleEndian(bytes, formatAt + 14, 2);
      std::uint64_t const frameBytes = channels * bits / 8;
      std::uint64_t const frames = length / frameBytes;
      if (frames == 0) return refuseWav("no whole sample frame");
      // As the mixer converts it on its first play: every frame in the mixer's layout, as many
      // frames as its rate makes of them.
      std::uint64_t const converted = (frames * static_cast<std::uint64_t>(output.frameBytes) *
                                           static_cast<std::uint64_t>(output.rate) +
                                       rate - 1) /
                                      rate;
      if (converted > kLargestConvertedSound)
        return refuseWav("converted for the mixer it would take " + std::to_string(converted) +
                         " bytes, at most " + std::to_string(kLargestConvertedSound));
      std::uint32_t const samplesLength = static_cast<std::uint32_t>(frames * frameBytes);
      WavForMixer wav;
      wav.bytes.reserve(44 + samplesLength);
      wav.bytes += "RIFF";
      putLittleEndian(wav.bytes, 36 + samplesLength, 4);
      wav.bytes += "WAVEfmt ";
      putLittleEndian(wav.bytes, 16, 4);
      putLittleEndian(wav.bytes, 1, 2);
      putLittleEndian(wav.bytes, channels, 2);
      putLittleEndian(wav.bytes, rate, 4);
      putLittleEndian(wav.bytes, static_cast<std::uint32_t>(rate * frameBytes), 4);
      putLittleEndian(wav.bytes, static_cast<std::uint32_t>(frameBytes), 2);
      putLittleEndian(wav.bytes, bits, 2);
      wav.bytes += "data";
      putLittleEndian(wav.bytes, samplesLength, 4);
      wav.bytes.append(bytes, body, samplesLength);
      return wav;
    }
    if (!formatAt && bytes.compare(at, 4, "fmt ") == 0) {
      std::string const why = describeWavFormat(bytes, body, length);
      if (!why.empty()) return refuseWav(why);
      formatAt = body;
    }
    at = body + static_cast<std::size_t>(length) + (length & 1);
  }
  return refuseWav(formatAt ? "no samples (no \"data\" chunk)" : "no format chunk");
}

bool isSoundOgg(std::string const& bytes) {
  if (bytes.compare(0, 4, "OggS") != 0) return false;
  // The mixer's own Vorbis reader, which reads every part of a chained file as it opens it: the
  // layout it finds here is the one the mixer will convert from.
  OggBytes source{&bytes, 0};
  ov_callbacks const callbacks{readOgg, seekOgg, nullptr, tellOgg};
  OggVorbis_File file;
  if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return false;
  bool bMixable = ov_streams(&file) > 0;
  for (long part = 0; bMixable && part < ov_streams(&file); part++) {
    vorbis_info const* const info = ov_info(&file, static_cast<int>(part));
    bMixable = info && isMixableLayout(info->channels, info->rate);
  }
  ov_clear(&file);
  return bMixable;
}
