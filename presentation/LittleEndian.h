// A field of a file's header as the file formats of images and sounds store it: the low byte
// first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The `length` bytes (at most 4) at `at`; the caller has checked that they are there.
inline std::uint32_t littleEndian(std::string const& bytes, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int i = length - 1; i >= 0; i--)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}
