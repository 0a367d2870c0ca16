/*
 * Checks image loading end to end: the tests write BMP files of chosen size and depth into a
 * temporary folder, load them through Texture::init or the getTextureIndex cache, then read the
 * texels back from OpenGL and compare them with the pixel function that made the file. The fixture
 * opens the test screen before each test and deletes the files it recorded afterwards. Forged
 * headers, files SDL refuses and loading before any screen exists are checked through the log
 * lines and the global textures cache. The last test covers the surface pixel helpers at each
 * depth.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "presentation/Texture.h"
#include "support/LogCapture.h"
#include "support/QorScreen.h"

namespace {
// One pixel's channels; writeBmp casts each to a byte, so the image functions keep them in 0..255.
struct Rgb {
  int r, g, b;
};
using Image = std::function<Rgb(int x, int y)>;

// Little-endian, low byte first: 0x1234 is written as 0x34 then 0x12.
void put16(std::ofstream& out, int v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>((v >> 8) & 0xFF));
}
// Two little-endian halves, the low one first, as BMP headers need.
void put32(std::ofstream& out, unsigned v) {
  put16(out, v & 0xFFFF);
  put16(out, (v >> 16) & 0xFFFF);
}

// An uncompressed BMP of 8 (grey palette), 24 or 32 bits per pixel; y counts from the top.
void writeBmp(std::string const& path, int width, int height, int bits, Image pixel) {
  // Only 8-bit images carry a palette: 256 entries of blue, green, red and a zero byte.
  int paletteSize = bits == 8 ? 256 * 4 : 0;
  // Each row is padded to a multiple of 4 bytes: 5 pixels at 24 bits are 15 bytes, stored as (15 +
  // 3) / 4 * 4 = 16.
  int rowBytes = (width * bits / 8 + 3) / 4 * 4;
  std::ofstream out(path.c_str(), std::ios::binary);
  out.write("BM", 2);
  // File size: the 14-byte file header and 40-byte information header make the 54, then the
  // palette and the pixel rows.
  put32(out, 54 + paletteSize + rowBytes * height);
  put32(out, 0);
  // Offset of the pixel data, which the forged-offset case overwrites at byte 10.
  put32(out, 54 + paletteSize);
  put32(out, 40);
  put32(out, width);
  // A positive height means rows are stored from the bottom, hence the loop below runs y downward.
  put32(out, height);
  put16(out, 1);
  put16(out, bits);
  // Compression 0, uncompressed; the "compressed" case forges byte 30, this field.
  put32(out, 0);
  put32(out, rowBytes * height);
  put32(out, 2835);
  put32(out, 2835);
  // Colours used: 256 for the grey palette; byte 46, which the SDL-refusal test overwrites.
  put32(out, bits == 8 ? 256 : 0);
  put32(out, 0);
  for (int i = 0; i < paletteSize / 4; i++) {
    out.put(static_cast<char>(i));
    out.put(static_cast<char>(i));
    out.put(static_cast<char>(i));
    out.put(0);
  }
  for (int y = height - 1; y >= 0; y--) {
    int written = 0;
    for (int x = 0; x < width; x++) {
      Rgb c = pixel(x, y);
      // At 8 bits the red channel is the palette index, and the grey palette turns it into r = g =
      // b.
      if (bits == 8) {
        out.put(static_cast<char>(c.r));
        written += 1;
      } else {
        // Pixels are stored blue, green, red.
        out.put(static_cast<char>(c.b));
        out.put(static_cast<char>(c.g));
        out.put(static_cast<char>(c.r));
        written += 3;
        if (bits == 32) {
          out.put(0);
          written++;
        }
      }
    }
    // Zero bytes up to the padded row length; without them the next row would start misaligned.
    for (; written < rowBytes; written++) out.put(0);
  }
}

// The texture's texels as red-green-blue, rows from the top of the image.
std::vector<unsigned char> texels(Texture const& t) {
  // Three bytes per texel with pack alignment 1, so a 5-texel row takes 15 bytes rather than 16
  // and the index 3 * (y * width + x) holds.
  std::vector<unsigned char> rgb(3 * static_cast<int>(t.getWidth()) *
                                 static_cast<int>(t.getHeight()));
  glBindTexture(GL_TEXTURE_2D, t.getGLTexture());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

// Every channel varies with position, so a flipped, shifted or swapped row shows as a mismatch.
Rgb colourful(int x, int y) { return Rgb{(x * 37) % 256, (y * 53) % 256, (x * y * 11 + 7) % 256}; }

class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    openTestScreen();
    char pattern[] = "/tmp/qortexXXXXXX";
    // mkdtemp replaces the XXXXXX in place and creates the folder.
    dir = mkdtemp(pattern);
  }
  void TearDown() override {
    // Files go first, since rmdir removes only an empty folder; a path recorded twice is just
    // removed again.
    for (std::string const& f : files) std::remove(f.c_str());
    rmdir(dir.c_str());
  }
  std::string bmp(std::string const& name, int width, int height, int bits, Image pixel) {
    std::string path = dir + "/" + name;
    writeBmp(path, width, height, bits, pixel);
    files.push_back(path);
    return path;
  }
  // Counts the mismatching texels and reports once, instead of one failure per texel.
  void expectTexels(Texture const& t, Image pixel, bool bGrey) {
    std::vector<unsigned char> rgb = texels(t);
    int width = static_cast<int>(t.getWidth());
    int wrong = 0;
    for (int y = 0; y < static_cast<int>(t.getHeight()); y++)
      for (int x = 0; x < width; x++) {
        Rgb c = pixel(x, y);
        // An 8-bit file stores only red, so the expected colour is grey from red.
        if (bGrey) c.g = c.b = c.r;
        unsigned char const* p = &rgb[3 * (y * width + x)];
        if (p[0] != c.r || p[1] != c.g || p[2] != c.b) wrong++;
      }
    EXPECT_EQ(wrong, 0) << t.getName();
  }
  std::string dir;
  std::vector<std::string> files;
};
}  // namespace

// A default texture owns no OpenGL name, so its id is 0.
TEST_F(TextureTest, ADefaultTextureIsNotLoaded) {
  Texture t;
  EXPECT_FALSE(t.isLoaded());
  EXPECT_EQ(t.getName(), "");
  EXPECT_EQ(t.getGLTexture(), 0u);
  EXPECT_EQ(t.getWidth(), 0);
}

TEST_F(TextureTest, A24BitImageIsUploadedWithItsSizeAndPixels) {
  std::string file = bmp("wide.bmp", 64, 32, 24, colourful);
  Texture t;
  t.init(file, true);
  ASSERT_TRUE(t.isLoaded());
  EXPECT_EQ(t.getName(), file);
  EXPECT_EQ(t.getWidth(), 64);
  EXPECT_EQ(t.getHeight(), 32);
  EXPECT_NE(t.getGLTexture(), 0u);
  expectTexels(t, colourful, false);
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  // Loading must leave the unpack alignment at its default of 4 for later uploads.
  EXPECT_EQ(alignment, 4);
}

TEST_F(TextureTest, RowsPaddedToFourBytesAreReadAsTheImageIs) {
  // At 24 bits these widths need 3, 6, 9, 15 and 21 bytes a row, none a multiple of 4, so each row
  // has padding to skip.
  for (int width : {1, 2, 3, 5, 7}) {
    std::string file = bmp("odd" + std::to_string(width) + ".bmp", width, 3, 24, colourful);
    Texture t;
    t.init(file, true);
    ASSERT_TRUE(t.isLoaded()) << width;
    expectTexels(t, colourful, false);
  }
}

TEST_F(TextureTest, ImagesOfOtherDepthsAreConvertedBeforeUpload) {
  std::string grey = bmp("grey.bmp", 5, 4, 8, colourful);
  std::string deep = bmp("deep.bmp", 5, 4, 32, colourful);
  Texture paletted, truecolour;
  paletted.init(grey, true);
  truecolour.init(deep, true);
  ASSERT_TRUE(paletted.isLoaded());
  ASSERT_TRUE(truecolour.isLoaded());
  EXPECT_EQ(paletted.getWidth(), 5);
  EXPECT_EQ(truecolour.getHeight(), 4);
  expectTexels(paletted, colourful, true);
  expectTexels(truecolour, colourful, false);
}

TEST_F(TextureTest, AMissingFileIsLoggedOnlyWhenAskedAndLeavesTheCacheAsItWas) {
  std::string file = bmp("here.bmp", 4, 4, 24, colourful);
  // Index 0 holds only if the cache starts empty.
  ASSERT_EQ(getTextureIndex(file, true), 0);
  LogCapture log;
  EXPECT_EQ(getTextureIndex(dir + "/absent.bmp", true), -1);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Error: File not found: " + dir + "/absent.bmp"});
  // With logging off the miss is silent: the log still has one line.
  EXPECT_EQ(getTextureIndex(dir + "/absent.bmp", false), -1);
  EXPECT_EQ(log.lines().size(), 1u);
  ASSERT_EQ(textures.size(), 1u);
  EXPECT_EQ(textures[0].getName(), file);

  Texture t;
  // A failed init leaves the name empty, not the requested path.
  t.init(dir + "/absent.bmp", true);
  EXPECT_FALSE(t.isLoaded());
  EXPECT_EQ(t.getName(), "");
}

TEST_F(TextureTest, AFileThatIsNoImageIsNotLoaded) {
  std::string file = dir + "/text.bmp";
  std::ofstream(file.c_str()) << "not an image";
  files.push_back(file);
  LogCapture log;
  EXPECT_EQ(getTextureIndex(file, true), -1);
  EXPECT_TRUE(textures.empty());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Error: data file could not be read: " + file +
                                                       " (not a BMP whose header fits its pixels)",
                                                   "Error: failed to load sdlSurf"}));
}

// A header that does not fit its file or its pixels is refused before the image is decoded:
// decoding trusts it, and read far past what it made.
TEST_F(TextureTest, AnImageWhoseHeaderDoesNotFitItsPixelsIsNotLoaded) {
  // Each case overwrites length bytes at offset at with value, low byte first, in an otherwise
  // valid file.
  struct Case {
    char const* name;
    std::size_t at;  // where the header is forged
    std::uint32_t value;
    int length;
  } const cases[] = {{"an information header of no known size", 14, 0x00210028, 4},
                     {"wider than its pixels", 18, 0x08000021, 4},
                     {"taller than its pixels", 22, 4000, 4},
                     {"a depth of no known size", 28, 7, 2},
                     {"compressed", 30, 1, 4},
                     {"pixels past the end", 10, 0xFFFFFF00, 4}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = dir + "/forged.bmp";
    // The file is rewritten for each case, so only one field is forged at a time.
    writeBmp(file, 8, 8, 24, [](int, int) { return Rgb{1, 2, 3}; });
    files.push_back(file);
    {
      // Opening for input and output keeps the contents; a plain ofstream would truncate the file.
      std::fstream out(file.c_str(), std::ios::in | std::ios::out | std::ios::binary);
      out.seekp(static_cast<std::streamoff>(c.at));
      for (int i = 0; i < c.length; i++) out.put(static_cast<char>((c.value >> (8 * i)) & 0xFF));
    }
    LogCapture log;
    EXPECT_EQ(getTextureIndex(file, true), -1);
    EXPECT_TRUE(textures.empty());
    // The lower-level loader refuses the file too, not only the cache.
    EXPECT_EQ(loadBmpFile(file), nullptr);
    EXPECT_NE(log.text().find(file + " (not a BMP"), std::string::npos) << log.text();
  }
}

// An image that passes the header check and that SDL then refuses is named in the log with SDL's
// reason, as the images refused before decoding are: the log said only "failed to load
// sdlSurf", naming nothing.
TEST_F(TextureTest, AnImageSdlRefusesAfterTheCheckIsNamedWithSdlsReason) {
  struct Case {
    char const* name;
    int width, bits;
    std::uint32_t colours;  // forged into the header; 0 leaves it as written
    char const* reason;
  } const cases[] = {{"pixels past a palette of four colours", 8, 8, 4,
                      "A BMP image contains a pixel with a color out of the palette"},
                     {"16,384 pixels wide", 16384, 24, 0, "Width or height is too large"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // One row of value 200, which is past the end of a four-colour palette at 8 bits.
    std::string const file = bmp("refused.bmp", c.width, 1, c.bits, [](int, int) {
      return Rgb{200, 200, 200};
    });
    // A zero leaves the written colour count; otherwise the colours-used field at byte 46 is
    // overwritten.
    if (c.colours) {
      std::fstream out(file.c_str(), std::ios::in | std::ios::out | std::ios::binary);
      out.seekp(46);
      for (int i = 0; i < 4; i++) out.put(static_cast<char>((c.colours >> (8 * i)) & 0xFF));
    }
    LogCapture log;
    EXPECT_EQ(getTextureIndex(file, true), -1);
    EXPECT_TRUE(textures.empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Error: data file could not be read: " + file +
                                                         " (" + c.reason + ")",
                                                     "Error: failed to load sdlSurf"}));
  }
}

// No fixture here: no screen is opened, so the upload step is the one that fails.
TEST(TextureWithoutScreenTest, AnImageOpenGLDidNotTakeIsNotLoaded) {
  // Before the screen exists there is no OpenGL context to take the texture.
  char pattern[] = "/tmp/qortexXXXXXX";
  std::string dir = mkdtemp(pattern);
  std::string file = dir + "/early.bmp";
  writeBmp(file, 4, 4, 24, colourful);
  LogCapture log;
  EXPECT_EQ(getTextureIndex(file, true), -1);
  EXPECT_TRUE(textures.empty());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Error: texture upload failed: " + file});
  std::remove(file.c_str());
  rmdir(dir.c_str());
}

// The cache is keyed by path: loading a again returns its first index without a new entry.
TEST_F(TextureTest, EachFileIsOneCacheEntryWithItsOwnTexture) {
  std::string a = bmp("a.bmp", 8, 8, 24, colourful);
  std::string b = bmp("b.bmp", 16, 4, 24, colourful);
  int first = getTextureIndex(a, true);
  int again = getTextureIndex(a, true);
  int other = getTextureIndex(b, true);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(again, 0);
  EXPECT_EQ(other, 1);
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_NE(textures[0].getGLTexture(), textures[1].getGLTexture());
  // Copies share the texture.
  Texture copy = textures[1];
  EXPECT_EQ(copy.getGLTexture(), textures[1].getGLTexture());
  EXPECT_EQ(copy.getWidth(), 16);
}

TEST_F(TextureTest, PixelHelpersReadAndWriteSurfacesOfEveryDepth) {
  for (int bits : {8, 16, 24, 32}) {
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 3, bits, 0, 0, 0, 0);
    ASSERT_NE(surface, nullptr) << bits;
    // Each value fits the depth: one byte at 8 bits, two at 16, three at 24, four at 32.
    Uint32 value = bits == 8 ? 0x7F : bits == 16 ? 0x7ABC : bits == 24 ? 0x123456 : 0x89ABCDEF;
    setPixelSurf32(surface, 3, 2, value);
    EXPECT_EQ(getPixelSurf32(surface, 3, 2), value) << bits;
    // The neighbouring pixel staying 0 shows the write touched only its own bytes.
    EXPECT_EQ(getPixelSurf32(surface, 2, 2), 0u) << bits;
    SDL_FreeSurface(surface);
  }
  // Red, green and blue masks are set, so 0x102030 decodes as red 0x10, green 0x20, blue 0x30.
  SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  setPixelSurf32(rgb, 1, 0, 0x102030);
  Color c = getPixelSurface(rgb, 1, 0, true);
  EXPECT_EQ(c.getR(), 0x10);
  EXPECT_EQ(c.getG(), 0x20);
  EXPECT_EQ(c.getB(), 0x30);
  SDL_FreeSurface(rgb);
}
