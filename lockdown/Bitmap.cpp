/*
 * Loads an uncompressed 8-bit BMP into a Bitmap. The file header and the fixed part of the info
 * header are read first and checked against the file's size; then the palette is read, then the
 * pixel rows in pieces, dropping each row's padding. Bottom-up files are flipped top-down at the
 * end. Every refusal goes through Fail, which empties the bitmap and logs why, so a false return
 * always leaves an empty bitmap.
 */
#include "lockdown/Bitmap.h"

#include <algorithm>
#include <cstring>

#include "lockdown/DataFile.h"
#include "lockdown/Log.h"

namespace lockdown {
namespace {

// Little-endian; the top byte is widened before its shift by 24, which would otherwise overflow a
// signed int for values of 128 and above.
uint32_t Read32(const uint8_t* d) {
  return d[0] | (d[1] << 8) | (d[2] << 16) | (static_cast<uint32_t>(d[3]) << 24);
}
uint16_t Read16(const uint8_t* d) { return static_cast<uint16_t>(d[0] | (d[1] << 8)); }

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kMinInfoHeaderSize = 40;
// No sheet of this game comes near; larger sizes are taken for damage.
constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;
// Pixels are read in pieces of about this size, whole rows each.
constexpr size_t kReadPiece = 1 << 20;

// Returns false so that each refusal can be written as one return statement.
bool Fail(Bitmap& bitmap, const std::string& message) {
  UnloadBitmapFile(bitmap);
  LogMessage(message);
  return false;
}

}  // namespace

// The headers are read and checked first, against the file's size: a damaged or hostile file
// is refused before its rest is read, and what is read is what the headers promise.
bool LoadBitmapFile(Bitmap& bitmap, const char* name) {
  DataFile file(name);
  if (file.Missing()) return Fail(bitmap, Format("%s not found!", name));
  auto unreadable = [&] {
    return Fail(bitmap,
                Format("Error: bitmap %s cannot be read: %s", name, file.Failure().c_str()));
  };
  if (!file.Failure().empty()) return unreadable();
  // 54 bytes: every field read below lies inside them, the last being the colour count at offsets
  // 46 to 49.
  uint8_t header[kFileHeaderSize + kMinInfoHeaderSize];
  size_t got = file.ReadAt(0, header, sizeof header);
  if (!file.Failure().empty()) return unreadable();
  // The signature is checked before the length, so a short file that is not a BMP is reported as
  // such.
  if (got < 2 || header[0] != 'B' || header[1] != 'M')
    return Fail(bitmap, Format("Error: bitmap %s is not a BMP file", name));
  if (got < sizeof header)
    return Fail(bitmap,
                Format("Error: bitmap %s is too short for its headers: %zu bytes", name, got));
  const uint64_t fileSize = file.Size();

  uint32_t pixelOffset = Read32(header + 10);
  uint32_t infoSize = Read32(header + 14);
  // The lower bound keeps the fields read from the info header inside what was read.
  if (infoSize < kMinInfoHeaderSize || kFileHeaderSize + infoSize > fileSize)
    return Fail(bitmap, Format("Error: bitmap %s has a bad info header size: %u", name, infoSize));
  int32_t width = static_cast<int32_t>(Read32(header + 18));
  int32_t height = static_cast<int32_t>(Read32(header + 22));
  uint16_t bitCount = Read16(header + 28);
  uint32_t compression = Read32(header + 30);
  uint32_t coloursUsed = Read32(header + 46);
  if (bitCount != 8)
    return Fail(bitmap, Format("Error: bitmap %s is not 8 bits per pixel: %u", name, bitCount));
  if (compression != 0)
    return Fail(bitmap, Format("Error: bitmap %s is compressed: %u", name, compression));
  // A negative height marks top-down rows; its size is taken in 64 bits, so negating the least
  // int32 cannot overflow.
  int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
  if (width <= 0 || rows == 0 || static_cast<int64_t>(width) * rows > kMaxPixels)
    return Fail(bitmap, Format("Error: bitmap %s has a bad size: %d by %d", name, width, height));

  // The palette follows the info header, whatever that header's size.
  uint64_t paletteAt = kFileHeaderSize + infoSize;
  // A count of 0, or one over 256, is read as a full palette of 256.
  size_t colours = coloursUsed == 0 || coloursUsed > 256 ? 256 : coloursUsed;
  uint64_t paletteEnd = paletteAt + colours * 4;
  // Rows are padded to a multiple of four bytes: a width of 10 takes 12.
  size_t rowBytes = (static_cast<size_t>(width) + 3) & ~static_cast<size_t>(3);
  // An offset of zero means the pixels follow the palette.
  uint64_t start = pixelOffset != 0 ? pixelOffset : paletteEnd;
  // The last row needs no padding: width 10 over 3 rows needs 12 * 2 + 10 = 34 bytes.
  uint64_t needed = rowBytes * (rows - 1) + width;
  auto endsInsidePixels = [&](uint64_t there) {
    return Fail(bitmap, Format("Error: bitmap %s ends inside its pixels: %llu bytes of %llu", name,
                               static_cast<unsigned long long>(there),
                               static_cast<unsigned long long>(needed)));
  };
  if (paletteEnd > fileSize)
    return Fail(bitmap, Format("Error: bitmap %s ends inside its palette", name));
  // The first test comes first, so that fileSize - start cannot wrap around.
  if (start > fileSize || fileSize - start < needed)
    return endsInsidePixels(start > fileSize ? 0 : fileSize - start);

  uint8_t palette[256 * 4];
  if (file.ReadAt(paletteAt, palette, colours * 4) < colours * 4) {
    if (!file.Failure().empty()) return unreadable();
    return Fail(bitmap, Format("Error: bitmap %s ends inside its palette", name));
  }
  // Entries past the palette's count stay zeroed.
  bitmap.palette = platform::PaletteTable{};
  for (size_t i = 0; i < colours; ++i) {
    const uint8_t* bgr = &palette[i * 4];
    // The file stores each colour as blue, green, red; the entry takes them as red, green, blue.
    bitmap.palette[i] = platform::PaletteEntry{bgr[2], bgr[1], bgr[0], 4};
  }

  bitmap.pixels.assign(static_cast<size_t>(width) * rows, 0);
  // With 12-byte rows a piece holds 1048576 / 12 = 87381 rows; a row wider than a piece still gets
  // one.
  const int64_t rowsPerPiece = std::max<int64_t>(1, static_cast<int64_t>(kReadPiece / rowBytes));
  std::vector<uint8_t> piece;
  for (int64_t r = 0; r < rows; r += rowsPerPiece) {
    int64_t pieceRows = std::min(rowsPerPiece, rows - r);
    // Like needed, a piece leaves out its last row's padding, so the final piece never reads past
    // what was checked.
    size_t pieceBytes = rowBytes * (pieceRows - 1) + width;
    piece.resize(pieceBytes);
    size_t read = file.ReadAt(start + r * rowBytes, piece.data(), pieceBytes);
    if (!file.Failure().empty()) return unreadable();
    // The file grew shorter since its size was taken.
    if (read < pieceBytes) return endsInsidePixels(r * rowBytes + read);
    // Each row's width bytes are copied, leaving its padding behind.
    for (int64_t i = 0; i < pieceRows; ++i)
      std::memcpy(&bitmap.pixels[(r + i) * width], &piece[i * rowBytes], width);
  }
  bitmap.width = width;
  bitmap.height = static_cast<int>(rows);
  bitmap.bitsPerPixel = 8;
  // A positive height stores the bottom row first.
  if (height > 0) FlipBitmap(bitmap.pixels.data(), width, bitmap.height);
  return true;
}

void UnloadBitmapFile(Bitmap& bitmap) {
  bitmap.pixels.clear();
  // Frees the pixels' memory; the palette is left as it was.
  bitmap.pixels.shrink_to_fit();
  bitmap.width = bitmap.height = bitmap.bitsPerPixel = 0;
}

void FlipBitmap(uint8_t* pixels, int bytesPerRow, int rows) {
  if (!pixels || bytesPerRow <= 0) return;
  // Swaps rows from the outside inward; with fewer than two rows nothing is done.
  for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels + static_cast<size_t>(top) * bytesPerRow,
                     pixels + static_cast<size_t>(top + 1) * bytesPerRow,
                     pixels + static_cast<size_t>(bottom) * bytesPerRow);
}

}  // namespace lockdown
