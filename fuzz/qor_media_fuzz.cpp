// An image, a sound, the music and the font on any bytes: each read by the game's own loader
// from a file, as play and start-up read them (the texture upload, the sample, the music
// track, the glyphs), then let go again so that every input starts afresh.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "QorFuzzGame.h"
#include "ScratchFile.h"
#include "presentation/Font.h"
#include "presentation/Sound.h"
#include "presentation/Texture.h"

namespace {
ScratchFile image, sound, track, font;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  startQorForFuzzing();
  image.name("qor-media-fuzz", ".bmp");
  sound.name("qor-media-fuzz", ".wav");
  track.name("qor-media-fuzz", ".ogg");
  font.name("qor-media-fuzz", ".ttf");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  Texture texture;
  texture.init(image.write(data, size), true);
  GLuint const name = texture.getGLTexture();
  if (name) glDeleteTextures(1, &name);

  loadSound(sound.write(data, size));
  if (sounds.back().mixChunk) Mix_FreeChunk(sounds.back().mixChunk);
  sounds.pop_back();

  loadMusic(track.write(data, size));
  closeMusic();

  // A font that cannot be read ends the program: the fuzz game's exit hook comes back.
  font_data glyphs;
  glyphs.init(font.write(data, size).c_str(), 14);
  if (!glyphs.glyphs.empty()) glyphs.clean();
  return 0;
}
