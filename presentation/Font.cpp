#include "presentation/Font.h"

#include <GL/glu.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include FT_GLYPH_H
#include FT_OUTLINE_H

#include "core/Debug.h"
#include "core/Files.h"
#include "game/Console.h"

namespace {
const int numChars = 128;

// The lines of a text, each cut to the bytes that have a glyph.
std::vector<std::string> drawableLines(char const* text) {
  std::vector<std::string> lines(1);
  for (char const* c = text; *c; c++) {
    unsigned char byte = static_cast<unsigned char>(*c);
    if (byte == '\n')
      lines.push_back("");
    else if (byte < numChars)
      lines.back() += *c;
  }
  return lines;
}

float lineHeight(font_data const& font) { return font.h / 0.63f; }

// The pen advance in whole pixels of the widest glyph, for glyphs that fail to load.
int fallbackAdvance(FT_Face face) {
  if (!face->size) return 0;
  return static_cast<int>(face->size->metrics.max_advance >> 6);
}
}  // namespace

int next_p2(int a) {
  int rval = 1;
  while (rval < a) rval <<= 1;
  return rval;
}

// Height of a capital above the baseline in whole pixels, from the face's 'H'; measured by
// init for the face it is building, before its characters are made.
static int capitalTopOf(FT_Face face) {
  FT_UInt index = FT_Get_Char_Index(face, 'H');
  if (!index || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT)) return 0;
  return static_cast<int>((face->glyph->metrics.horiBearingY + 32) >> 6);
}

FontGlyph advanceOnlyGlyph(int advance) {
  FontGlyph glyph;
  glyph.advance = advance;
  return glyph;
}

namespace {
// A glyph's coverage, rows top to bottom, one byte a pixel.
struct GlyphImage {
  FontGlyph glyph;
  std::vector<unsigned char> coverage;
};

// Pixels from a 26.6 position down (or up) to the whole pixel, as the renderer fits outlines.
std::int64_t floorPixel(std::int64_t at) { return at >= 0 ? at / 64 : -((-at + 63) / 64); }
std::int64_t ceilPixel(std::int64_t at) { return -floorPixel(-at); }

// The glyph loaded in the slot, in whole pixels as it would be rendered, found before any
// memory is taken for its image; an image of a kind that is not measured ahead gives 0 by 0.
void measureLoadedGlyph(FT_GlyphSlot slot, std::int64_t& width, std::int64_t& rows) {
  width = rows = 0;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    width = ceilPixel(box.xMax) - floorPixel(box.xMin);
    rows = ceilPixel(box.yMax) - floorPixel(box.yMin);
  } else if (slot->format == FT_GLYPH_FORMAT_BITMAP) {
    width = slot->bitmap.width;
    rows = slot->bitmap.rows;
  }
}

// Why a glyph of that size is beyond the font's use; empty when it is not.
std::string describeTooLargeGlyph(unsigned char code, std::int64_t width, std::int64_t rows,
                                  int largest) {
  if (width <= largest && rows <= largest) return "";
  return "the glyph of character " + std::to_string(code) + " is " + std::to_string(width) +
         " by " + std::to_string(rows) + " pixels, at most " + std::to_string(largest) +
         " on a side";
}

// A glyph larger than `largest` pixels on a side is not rendered: its image and the font's
// texture would take gigabytes. The refusal is said in `tooLarge`.
GlyphImage renderGlyph(FT_Face face, unsigned char code, int capitalTop, int largest,
                       std::string& tooLarge) {
  GlyphImage image;
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_DEFAULT)) {
    recordError("Error: FT_Load_Glyph failed");
    image.glyph = advanceOnlyGlyph(fallbackAdvance(face));
    return image;
  }
  std::int64_t width = 0, rows = 0;
  measureLoadedGlyph(face->glyph, width, rows);
  tooLarge = describeTooLargeGlyph(code, width, rows, largest);
  if (!tooLarge.empty()) return image;
  FT_Glyph glyph;
  if (FT_Get_Glyph(face->glyph, &glyph)) {
    recordError("Error: FT_Get_Glyph failed");
    image.glyph = advanceOnlyGlyph(fallbackAdvance(face));
    return image;
  }
  int advance = static_cast<int>(face->glyph->advance.x >> 6);
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
    recordError("Error: FT_Glyph_To_Bitmap failed");
    FT_Done_Glyph(glyph);
    image.glyph = advanceOnlyGlyph(advance);
    return image;
  }
  FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
  FT_Bitmap& bitmap = bitmapGlyph->bitmap;
  // Measured again as rendered: an image of a kind not measured ahead is held to it too.
  tooLarge = describeTooLargeGlyph(code, bitmap.width, bitmap.rows, largest);
  if (!tooLarge.empty()) {
    FT_Done_Glyph(glyph);
    return image;
  }
  image.glyph.width = static_cast<int>(bitmap.width);
  image.glyph.rows = static_cast<int>(bitmap.rows);
  // Every glyph stands on one baseline, a capital's height below the pen (y grows down): a
  // capital hangs from the pen, and descenders reach below the baseline instead of lifting
  // their letter above the others.
  image.glyph.left = bitmapGlyph->left;
  image.glyph.down = capitalTop - bitmapGlyph->top;
  image.glyph.advance = advance;
  // Rows are read by the bitmap's pitch, which may exceed its width.
  image.coverage.resize(static_cast<size_t>(image.glyph.width) * image.glyph.rows);
  for (int j = 0; j < image.glyph.rows; j++) {
    unsigned char const* row = bitmap.pitch >= 0
                                   ? bitmap.buffer + j * bitmap.pitch
                                   : bitmap.buffer + (image.glyph.rows - 1 - j) * -bitmap.pitch;
    std::copy(row, row + image.glyph.width, image.coverage.begin() + j * image.glyph.width);
  }
  FT_Done_Glyph(glyph);
  return image;
}

// Glyphs lie in rows across the texture, each kept GAP texels from the others and from the
// edges: a glyph drawn between whole pixels filters in nothing but empty texels.
int const GAP = 2;
int const TEXTURE_WIDTH = 512;

// The texture's width: TEXTURE_WIDTH, or more for a glyph wider than that.
int textureWidthFor(std::vector<GlyphImage> const& images) {
  int widest = 0;
  for (GlyphImage const& image : images) widest = std::max(widest, image.glyph.width);
  return std::max(TEXTURE_WIDTH, next_p2(widest + 2 * GAP));
}

// Places the glyphs in a texture of the given width and returns its height.
int placeGlyphs(std::vector<GlyphImage>& images, int textureWidth) {
  int x = GAP, y = GAP, rowHeight = 0;
  for (GlyphImage& image : images) {
    FontGlyph& glyph = image.glyph;
    if (glyph.width == 0 || glyph.rows == 0) continue;
    if (x + glyph.width + GAP > textureWidth) {
      x = GAP;
      y += rowHeight + GAP;
      rowHeight = 0;
    }
    glyph.x = x;
    glyph.y = y;
    x += glyph.width + GAP;
    if (glyph.rows > rowHeight) rowHeight = glyph.rows;
  }
  return next_p2(y + rowHeight + GAP);
}

// Luminance full everywhere, the coverage as alpha, nothing between the glyphs. Why OpenGL did not
// take the texture; empty when it did.
std::string uploadGlyphs(font_data& font, std::vector<GlyphImage> const& images) {
  std::vector<GLubyte> texels(2 * static_cast<size_t>(font.textureWidth) * font.textureHeight, 0);
  for (size_t i = 0; i < texels.size(); i += 2) texels[i] = 255;
  for (GlyphImage const& image : images) {
    FontGlyph const& glyph = image.glyph;
    for (int j = 0; j < glyph.rows; j++)
      for (int i = 0; i < glyph.width; i++)
        texels[2 * ((static_cast<std::size_t>(glyph.y) + j) * font.textureWidth + glyph.x + i) +
               1] = image.coverage[static_cast<std::size_t>(j) * glyph.width + i];
  }
  // Errors left by earlier calls must not count against this upload.
  for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; i++) {
  }
  glGenTextures(1, &font.texture);
  glBindTexture(GL_TEXTURE_2D, font.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  // Rows of two-byte pixels need not be 4-byte aligned; other uploads rely on the default.
  GLint oldAlignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, font.textureWidth, font.textureHeight, 0,
               GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texels.data());
  GLenum const error = glGetError();
  glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlignment);
  if (error == GL_NO_ERROR && font.texture) return "";
  return "OpenGL refused its texture of " + std::to_string(font.textureWidth) + " by " +
         std::to_string(font.textureHeight) + " texels (error " + std::to_string(error) + ")";
}

// The quads of one line's glyphs, the pen starting at the origin.
void drawLine(font_data const& font, std::string const& line) {
  float const w = static_cast<float>(font.textureWidth);
  float const h = static_cast<float>(font.textureHeight);
  int pen = 0;
  glBegin(GL_QUADS);
  for (char c : line) {
    FontGlyph const& glyph = font.glyphs[static_cast<unsigned char>(c)];
    if (glyph.width > 0 && glyph.rows > 0) {
      float const x0 = static_cast<float>(pen + glyph.left);
      float const y0 = static_cast<float>(glyph.down);
      float const x1 = x0 + static_cast<float>(glyph.width);
      float const y1 = y0 + static_cast<float>(glyph.rows);
      float const u0 = static_cast<float>(glyph.x) / w;
      float const v0 = static_cast<float>(glyph.y) / h;
      float const u1 = static_cast<float>(glyph.x + glyph.width) / w;
      float const v1 = static_cast<float>(glyph.y + glyph.rows) / h;
      glTexCoord2f(u0, v0);
      glVertex2f(x0, y0);
      glTexCoord2f(u0, v1);
      glVertex2f(x0, y1);
      glTexCoord2f(u1, v1);
      glVertex2f(x1, y1);
      glTexCoord2f(u1, v0);
      glVertex2f(x1, y0);
    }
    pen += glyph.advance;
  }
  glEnd();
}

int lineWidth(font_data const& font, std::string const& line) {
  int pen = 0;
  for (char c : line) pen += font.glyphs[static_cast<unsigned char>(c)].advance;
  return pen;
}
}  // namespace

namespace {
// The largest glyph on a side, in pixels for each pixel of the font's height: the widest and
// tallest characters of a text font stay within two heights; past eight the font is not one
// the game can draw its lines with.
int const kLargestGlyphPerHeight = 8;

// A font refused after it was opened: logged and said on standard error, and the start ends as
// without a font. The line on where to run qor comes only when the folder is not the run folder.
void refuseFont(char const* fname, std::string const& reason) {
  recordError("Error: the font cannot be used:", std::string(fname) + " (" + reason + ")");
  char here[4096];
  std::string const folder = getcwd(here, sizeof here) ? here : "the current folder";
  reportStartUpFailure(
      std::string("cannot use the font \"") + fname + "\" in " + folder + ": " + reason,
      !isInRunFolder());
}
}  // namespace

void font_data::init(char const* fname, unsigned int newH) {
  h = static_cast<float>(newH);
  glyphs.assign(numChars, FontGlyph());

  FT_Library library;
  if (FT_Init_FreeType(&library)) {
    // Without a library no face can be opened: the same end as a missing font file.
    recordError("Error: FT_Init_FreeType failed");
    reportStartUpFailure("cannot start FreeType to read the font", false);
    endProgram(1);
    return;
  }
  // Read whole first, as a data file is: a FIFO or a device in its place never holds the
  // start. FreeType reads the face from these bytes until it is done.
  FileText const file = readContentFile(fname);
  FT_Face face;
  FT_Error const opened =
      file.bRead ? FT_New_Memory_Face(library, reinterpret_cast<FT_Byte const*>(file.text.data()),
                                      static_cast<FT_Long>(file.text.size()), 0, &face)
                 : 0;
  if (!file.bRead || opened) {
    recordError("Error: FT_New_Face failed (there is probably a problem with your font file)");
    recordError("font file:", fname);
    char here[4096];
    std::string folder = getcwd(here, sizeof here) ? here : "the current folder";
    std::string const why =
        file.bRead ? " (not a font FreeType reads: FreeType error " + std::to_string(opened) + ")"
                   : " (" + file.failure + ")";
    reportStartUpFailure(std::string("cannot read the font \"") + fname + "\" in " + folder + why,
                         !isInRunFolder());
    FT_Done_FreeType(library);
    endProgram(1);
    return;
  }
  FT_Set_Char_Size(face, newH << 6, newH << 6, 96, 96);

  int const capitalTop = capitalTopOf(face);
  int const largest = kLargestGlyphPerHeight * static_cast<int>(newH);
  std::vector<GlyphImage> images;
  std::string refusal;
  for (int i = 0; i < numChars && refusal.empty(); i++)
    images.push_back(
        renderGlyph(face, static_cast<unsigned char>(i), capitalTop, largest, refusal));
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (refusal.empty()) {
    textureWidth = textureWidthFor(images);
    textureHeight = placeGlyphs(images, textureWidth);
    // Without an OpenGL context there is no limit to ask for: the upload says what it takes.
    GLint largestTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    if (largestTexture > 0 && (textureWidth > largestTexture || textureHeight > largestTexture))
      refusal = "its texture would be " + std::to_string(textureWidth) + " by " +
                std::to_string(textureHeight) + " texels, and OpenGL takes at most " +
                std::to_string(largestTexture) + " on a side";
  }
  if (refusal.empty()) refusal = uploadGlyphs(*this, images);
  if (!refusal.empty()) {
    // Every character draws nothing, as before the build.
    if (texture) glDeleteTextures(1, &texture);
    texture = 0;
    textureWidth = textureHeight = 0;
    refuseFont(fname, refusal);
    endProgram(1);
    return;
  }
  for (int i = 0; i < numChars; i++) glyphs[i] = images[i].glyph;
}

void font_data::clean() {
  glDeleteTextures(1, &texture);
  texture = 0;
  glyphs.clear();
}

void glPrint(font_data const& ft_font, float x, float y, char const* text) {
  std::vector<std::string> lines = drawableLines(text);
  float height = lineHeight(ft_font);

  glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT);
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindTexture(GL_TEXTURE_2D, ft_font.texture);
  for (size_t i = 0; i < lines.size(); i++) {
    glLoadIdentity();
    glTranslatef(x, y - height * static_cast<float>(i), 0);
    drawLine(ft_font, lines[i]);
  }
  glPopAttrib();
}

void pushScreenCoordinateMatrix() {
  glPushAttrib(GL_TRANSFORM_BIT);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(viewport[0], viewport[2], viewport[1], viewport[3]);
  glPopAttrib();
}

void pop_projection_matrix() {
  glPushAttrib(GL_TRANSFORM_BIT);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();
}

void getStrWidthHeight(float& width, float& height, font_data const& font, char const* text) {
  std::vector<std::string> lines = drawableLines(text);
  width = 0;
  height = font.h + lineHeight(font) * static_cast<float>(lines.size() - 1);
  for (std::string const& line : lines)
    width = std::max(width, static_cast<float>(lineWidth(font, line)));
}
