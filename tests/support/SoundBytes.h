// Sound files made in memory for tests: a WAV of any layout, and an Ogg Vorbis file whose
// header is made to claim another rate with its pages still whole, as a forger would.
#pragma once

#include <cstdint>
#include <string>

namespace sound_bytes {

inline void putLittle(std::string& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; i++) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A WAV of a quiet saw tone, `frames` frames long, as written by any sound editor.
inline std::string wav(int frames, std::uint32_t rate = 22050, std::uint32_t channels = 1,
                       std::uint32_t bits = 16) {
  std::uint32_t const frameSize = channels * bits / 8;
  std::uint32_t const dataSize = frameSize * static_cast<std::uint32_t>(frames);
  std::string out = "RIFF";
  putLittle(out, 36 + dataSize, 4);
  out += "WAVEfmt ";
  putLittle(out, 16, 4);
  putLittle(out, 1, 2);
  putLittle(out, channels, 2);
  putLittle(out, rate, 4);
  putLittle(out, rate * frameSize, 4);
  putLittle(out, frameSize, 2);
  putLittle(out, bits, 2);
  out += "data";
  putLittle(out, dataSize, 4);
  for (std::uint32_t i = 0; i < dataSize; i++) out += static_cast<char>((i % 50) * 3);
  return out;
}

// The checksum of an Ogg page: CRC-32 of polynomial 0x04C11DB7, unreflected, from zero, over
// the page with its checksum field zeroed.
inline std::uint32_t oggChecksum(std::string const& page) {
  std::uint32_t crc = 0;
  for (unsigned char byte : page) {
    crc ^= static_cast<std::uint32_t>(byte) << 24;
    for (int bit = 0; bit < 8; bit++) crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// The Ogg Vorbis file with its identification header (the whole first page) claiming `rate`;
// the page's checksum is made again so that the file reads as a sound one. Empty when the
// file does not start with such a page.
inline std::string oggClaimingRate(std::string ogg, std::uint32_t rate) {
  std::size_t const kSegments = 26, kChecksum = 22, kRateInHeader = 12;
  if (ogg.size() < 27 || ogg.compare(0, 4, "OggS") != 0) return "";
  std::size_t const segments = static_cast<unsigned char>(ogg[kSegments]);
  std::size_t pageSize = 27 + segments;
  if (ogg.size() < pageSize) return "";
  for (std::size_t i = 0; i < segments; i++) pageSize += static_cast<unsigned char>(ogg[27 + i]);
  std::size_t const header = 27 + segments;
  if (ogg.size() < pageSize || ogg.compare(header, 7, "\x01vorbis") != 0) return "";
  for (int i = 0; i < 4; i++)
    ogg[header + kRateInHeader + static_cast<std::size_t>(i)] =
        static_cast<char>((rate >> (8 * i)) & 0xFF);
  for (std::size_t i = 0; i < 4; i++) ogg[kChecksum + i] = 0;
  std::uint32_t const crc = oggChecksum(ogg.substr(0, pageSize));
  for (int i = 0; i < 4; i++)
    ogg[kChecksum + static_cast<std::size_t>(i)] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  return ogg;
}

}  // namespace sound_bytes
