// TrueType fonts rendered by FreeType into one OpenGL texture per font that holds every 7-bit
// character's glyph, so that a line of text is one texture binding and one run of quads. A
// texture of its own per glyph made the software renderers redo their texture set-up at every
// character: most of a frame's time went on the info lines.
#pragma once

#include <GL/gl.h>
#include <ft2build.h>

#include <vector>
#include FT_FREETYPE_H

// Where one character's glyph lies in its font's texture and how it stands on the pen.
struct FontGlyph {
  // The bitmap's top-left texel in the font's texture; its size in pixels (0 for a glyph
  // that draws nothing).
  int x = 0, y = 0, width = 0, rows = 0;
  // From the pen to the bitmap's top-left corner, y growing down; the pen's move after it.
  int left = 0, down = 0, advance = 0;
};

struct font_data {
  // Nominal character height in pixels, as loaded.
  float h;
  // One texture holding every glyph, `textureWidth` by `textureHeight` texels.
  GLuint texture = 0;
  int textureWidth = 0, textureHeight = 0;
  // One entry per character code, 0 to 127.
  std::vector<FontGlyph> glyphs;

  // Builds the set from a font file; a file that cannot be opened ends the program.
  void init(char const* fname, unsigned int h);
  void clean();
};

// The smallest power of two, from 1, that is not below a.
int next_p2(int a);

// The glyph of a character that could not be loaded: it draws nothing and moves the pen on
// by `advance` pixels.
FontGlyph advanceOnlyGlyph(int advance);

// Draws the text at (x, y) in the current projection, line i at y - i line heights. Bytes
// above 127 have no glyph and are skipped.
void glPrint(font_data const& ft_font, float x, float y, char const* text);
// The width of the widest line and the height of the text as glPrint draws it; draws nothing.
void getStrWidthHeight(float& width, float& height, font_data const& font, char const* text);

void pushScreenCoordinateMatrix();
void pop_projection_matrix();
