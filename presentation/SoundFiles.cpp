#include "presentation/SoundFiles.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "presentation/LittleEndian.h"

namespace {
// The rates the mixer converts to its own 22050 Hz in a few steps: a step is taken for each
// doubling between the two rates, and the converter holds only ten.
constexpr long kLowestRate = 4000;
constexpr long kHighestRate = 192000;

bool isMixableLayout(long channels, long rate) {
  return (channels == 1 || channels == 2) && rate >= kLowestRate && rate <= kHighestRate;
}

// The format chunk's body: tag, channels, rate, bytes a second, block size, bits.
bool isMixableWavFormat(std::string const& bytes, std::size_t at, std::uint64_t length) {
  std::uint32_t const kPcm = 1;
  if (length < 16) return false;
  std::uint32_t const bits = littleEndian(bytes, at + 14, 2);
  return littleEndian(bytes, at, 2) == kPcm && (bits == 8 || bits == 16) &&
         isMixableLayout(littleEndian(bytes, at + 2, 2), littleEndian(bytes, at + 4, 4));
}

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

bool isSoundWav(std::string const& bytes) {
  // The chunks are walked as SDL's reader walks them, to the samples and no further: chunk
  // after chunk, with no padding between them.
  std::size_t const kChunkHeader = 8;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return false;
  bool bFormatSeen = false;
  for (std::size_t at = 12; at + kChunkHeader <= bytes.size();) {
    std::uint64_t const length = littleEndian(bytes, at + 4, 4);
    if (at + kChunkHeader + length > bytes.size()) return false;
    if (bytes.compare(at, 4, "data") == 0) return bFormatSeen;
    if (!bFormatSeen && bytes.compare(at, 4, "fmt ") == 0) {
      if (!isMixableWavFormat(bytes, at + kChunkHeader, length)) return false;
      bFormatSeen = true;
    }
    at += kChunkHeader + static_cast<std::size_t>(length);
  }
  return false;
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
