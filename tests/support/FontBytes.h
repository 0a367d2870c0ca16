// TrueType files made in memory for tests, as a forger makes them: a font of one square glyph
// drawn many times its em, and a real font told that its em is a few units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace font_bytes {

inline void putBig(std::string& out, std::uint64_t value, int size) {
  for (int i = size - 1; i >= 0; i--) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A TrueType font of one glyph, a square `side` font units wide, at `unitsPerEm` units an em,
// without a character map: every character is that square. Tables: head, hhea, hmtx, maxp,
// loca, glyf.
inline std::string squareFont(int side = 2600, int unitsPerEm = 16) {
  std::string glyf;
  putBig(glyf, 1, 2);  // one contour
  for (int v : {0, 0, side, side}) putBig(glyf, static_cast<std::uint32_t>(v), 2);
  putBig(glyf, 3, 2);                          // the contour ends at point 3
  putBig(glyf, 0, 2);                          // no instructions
  for (int i = 0; i < 4; i++) glyf += '\x01';  // four points on the curve, 16-bit deltas
  for (int dx : {0, side, 0, -side}) putBig(glyf, static_cast<std::uint32_t>(dx), 2);
  for (int dy : {0, 0, side, 0}) putBig(glyf, static_cast<std::uint32_t>(dy), 2);
  std::string loca;
  putBig(loca, 0, 2);
  putBig(loca, static_cast<std::uint32_t>(glyf.size() / 2), 2);
  std::string head;
  putBig(head, 0x00010000, 4);  // version
  putBig(head, 0x00010000, 4);  // revision
  putBig(head, 0, 4);           // checksum adjustment
  putBig(head, 0x5F0F3CF5, 4);  // magic
  putBig(head, 0, 2);           // flags
  putBig(head, static_cast<std::uint32_t>(unitsPerEm), 2);
  putBig(head, 0, 8);  // created
  putBig(head, 0, 8);  // modified
  for (int v : {0, 0, side, side}) putBig(head, static_cast<std::uint32_t>(v), 2);
  putBig(head, 0, 2);  // style
  putBig(head, 8, 2);  // smallest readable size
  putBig(head, 2, 2);  // direction hint
  putBig(head, 0, 2);  // short offsets in loca
  putBig(head, 0, 2);  // glyph data format
  std::string hhea;
  putBig(hhea, 0x00010000, 4);
  putBig(hhea, static_cast<std::uint32_t>(side), 2);  // ascender
  putBig(hhea, 0, 2);                                 // descender
  putBig(hhea, 0, 2);                                 // line gap
  putBig(hhea, static_cast<std::uint32_t>(side), 2);  // widest advance
  putBig(hhea, 0, 2);
  putBig(hhea, 0, 2);
  putBig(hhea, static_cast<std::uint32_t>(side), 2);
  putBig(hhea, 1, 2);  // caret upright
  putBig(hhea, 0, 2);
  putBig(hhea, 0, 2);
  putBig(hhea, 0, 8);  // reserved
  putBig(hhea, 0, 2);  // metric data format
  putBig(hhea, 1, 2);  // one horizontal metric
  std::string hmtx;
  putBig(hmtx, static_cast<std::uint32_t>(side), 2);
  putBig(hmtx, 0, 2);
  std::string maxp;
  putBig(maxp, 0x00010000, 4);
  putBig(maxp, 1, 2);  // one glyph
  putBig(maxp, 4, 2);  // points
  putBig(maxp, 1, 2);  // contours
  for (int i = 0; i < 4; i++) putBig(maxp, 0, 2);
  putBig(maxp, 1, 2);  // zones
  for (int i = 0; i < 8; i++) putBig(maxp, 0, 2);
  struct Table {
    char const* tag;
    std::string const* body;
  };
  std::vector<Table> const tables = {{"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
                                     {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};
  std::string font;
  putBig(font, 0x00010000, 4);
  putBig(font, static_cast<std::uint32_t>(tables.size()), 2);
  putBig(font, 64, 2);  // search range
  putBig(font, 2, 2);   // entry selector
  putBig(font, static_cast<std::uint32_t>(tables.size() * 16 - 64), 2);
  std::size_t at = 12 + tables.size() * 16;
  std::string bodies;
  for (Table const& table : tables) {
    font += table.tag;
    putBig(font, 0, 4);  // checksum: FreeType does not check it
    putBig(font, static_cast<std::uint32_t>(at + bodies.size()), 4);
    putBig(font, static_cast<std::uint32_t>(table.body->size()), 4);
    bodies += *table.body;
    while (bodies.size() % 4) bodies += '\0';
  }
  return font + bodies;
}

// The font with its head table's units an em set to `units`; empty when it has no head table.
inline std::string withUnitsPerEm(std::string font, std::uint16_t units) {
  if (font.size() < 12) return "";
  std::size_t const tables =
      static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
  for (std::size_t i = 0; i < tables && 12 + i * 16 + 16 <= font.size(); i++) {
    std::size_t const record = 12 + i * 16;
    if (font.compare(record, 4, "head") != 0) continue;
    std::size_t offset = 0;
    for (int b = 0; b < 4; b++)
      offset = offset << 8 | static_cast<unsigned char>(font[record + 8 + b]);
    if (offset + 20 > font.size()) return "";
    font[offset + 18] = static_cast<char>(units >> 8);
    font[offset + 19] = static_cast<char>(units & 0xFF);
    return font;
  }
  return "";
}

}  // namespace font_bytes
