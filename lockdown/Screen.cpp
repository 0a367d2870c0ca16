/*
 * Sets up a back buffer of one 8-bit surface owned here, with its palette and clip rectangle, then
 * draws into it and presents it through the platform backend. DDrawInit must run before anything
 * else, and BuildTrigTables before SinOf or CosOf, since the tables start at zero. The pixel,
 * line, span and polygon routines write into the buffer and pitch they are given and clip against
 * the shared clipRect. FlipScreen refuses while the back buffer is locked, so LockBackBuffer and
 * UnlockBackBuffer must wrap drawing before each flip.
 */
#include "lockdown/Screen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "lockdown/DataFile.h"
#include "lockdown/Log.h"
#include "lockdown/platform/BitmapFont.h"

namespace lockdown {

int screenWidth = 800, screenHeight = 600, screenBpp = 8;
bool bWindowed = false;
Surface* backBuffer = nullptr;
ClipRect clipRect;
PaletteTable paletteTable{};
uint8_t* lockedBuffer = nullptr;
int lockedPitch = 0;
uint32_t frameClock = 0;
platform::MouseState mouseState;
double sinTable[360], cosTable[360];

namespace {
// Owns the surface that backBuffer only points at; DDrawShutdown clears the pointer before freeing
// it.
std::unique_ptr<Surface> ownedBackBuffer;

// The % operator keeps the dividend's sign, so -30 gives -30 and is lifted to 330; 725 gives 5.
int Wrap360(int degrees) {
  degrees %= 360;
  return degrees < 0 ? degrees + 360 : degrees;
}
}  // namespace

double SinOf(int degrees) { return sinTable[Wrap360(degrees)]; }
double CosOf(int degrees) { return cosTable[Wrap360(degrees)]; }

void BuildTrigTables() {
  for (int i = 0; i < 360; ++i) {
    double radians = i * 3.1415926535 / 180.0;
    sinTable[i] = std::sin(radians);
    cosTable[i] = std::cos(radians);
  }
}

// Any bpp other than 8, or a size that is not positive, fails before any global changes.
bool DDrawInit(int width, int height, int bpp, bool bWindowedMode) {
  if (width <= 0 || height <= 0 || bpp != 8) return false;
  screenWidth = width;
  screenHeight = height;
  screenBpp = bpp;
  bWindowed = bWindowedMode;
  ownedBackBuffer = std::make_unique<Surface>(width, height);
  backBuffer = ownedBackBuffer.get();
  // The table is reset first, so a palette file that cannot be read leaves an all-default table,
  // and setup still succeeds.
  paletteTable = PaletteTable{};
  LoadPaletteFile("PALDATA2.PAL", paletteTable);
  if (bWindowed) {
    // The system keeps its reserved colours in a window.
    for (int i = 0; i < 10; ++i) paletteTable[i].flags = 2;
    for (int i = 246; i < 256; ++i) paletteTable[i].flags = 2;
  }
  // clipRect is inclusive, so an 800 by 600 screen clips to 0..799 and 0..599.
  clipRect = ClipRect{0, 0, width - 1, height - 1};
  backBuffer->SetClip(PixelRect{0, 0, width, height});
  backBuffer->Fill(0);
  return true;
}

void DDrawShutdown() {
  lockedBuffer = nullptr;
  backBuffer = nullptr;
  ownedBackBuffer.reset();
}

// The sprite is emptied first, so bad arguments leave it with no frames and frameCount 0, and a
// later DrawSurfaceSprite returns -2.
bool CreateSurfaceSprite(SurfaceSprite& sprite, int x, int y, int width, int height, int frameCount,
                         int attributes, int /*memoryFlags*/, int colourKey) {
  sprite.frames.clear();
  sprite.frameCount = 0;
  if (width <= 0 || height <= 0 || frameCount < 0 || frameCount > kMaxSurfaceFrames) {
    LogMessage("Could not create surface");
    return false;
  }
  sprite.x = x;
  sprite.y = y;
  sprite.width = width;
  sprite.height = height;
  // Pads each frame to a multiple of 8 columns: width 30 gives 30 % 8 = 6, padding 2 and 32-wide
  // frames; width 32 gives none.
  sprite.padding = width % 8 == 0 ? 0 : 8 - width % 8;
  sprite.attributes = attributes;
  sprite.currentFrame = 0;
  sprite.frameCount = frameCount;
  sprite.frames.reserve(frameCount);
  for (int i = 0; i < frameCount; ++i) {
    sprite.frames.emplace_back(width + sprite.padding, height, colourKey);
    // The padding columns are never shown.
    sprite.frames.back().Fill(colourKey < 0 ? 0 : colourKey);
  }
  return true;
}

int DrawSurfaceSprite(SurfaceSprite* sprite, Surface* target) {
  if (!sprite || !target || sprite->currentFrame < 0 ||
      sprite->currentFrame >= static_cast<int>(sprite->frames.size()))
    return -2;
  target->Blit(sprite->frames[sprite->currentFrame], sprite->x, sprite->y);
  return 0;
}

// Presenting a locked buffer is refused, so UnlockBackBuffer must come first.
bool FlipScreen() {
  if (!backBuffer || backBuffer->IsLocked()) return false;
  platform::CurrentBackend().Present(*backBuffer, paletteTable);
  return true;
}

void FillSurface(Surface* surface, int colour, const PixelRect* rect) {
  if (surface) surface->Fill(colour, rect);
}

void FillRectOnSurface(int left, int top, int right, int bottom, int colour, Surface* surface) {
  PixelRect r{left, top, right, bottom};
  FillSurface(surface, colour, &r);
}

void LockBackBuffer() {
  // A second lock keeps the first pointer and pitch; unlocking an unlocked buffer does nothing.
  if (lockedBuffer || !backBuffer) return;
  lockedBuffer = backBuffer->Lock();
  lockedPitch = backBuffer->Pitch();
}

void UnlockBackBuffer() {
  if (!lockedBuffer || !backBuffer) return;
  backBuffer->Unlock();
  lockedBuffer = nullptr;
}

uint32_t StartClock() {
  frameClock = platform::GetTickCount();
  return frameClock;
}

void PlotPixel(int x, int y, int colour, uint8_t* buffer, int pitch) {
  if (!buffer || x < clipRect.minX || x > clipRect.maxX || y < clipRect.minY || y > clipRect.maxY)
    return;
  // The offset is taken in long, so y times pitch is not computed in int.
  buffer[static_cast<long>(y) * pitch + x] = static_cast<uint8_t>(colour);
}

namespace {

// Region bits: 8 above, 4 below, 1 left, 2 right, 0 inside. Two ends sharing a bit lie on the same
// outside side.
int RegionCode(int x, int y) {
  int code = 0;
  if (y < clipRect.minY)
    code |= 8;
  else if (y > clipRect.maxY)
    code |= 4;
  if (x < clipRect.minX)
    code |= 1;
  else if (x > clipRect.maxX)
    code |= 2;
  return code;
}

// Moves (x, y), outside by `code`, to the clip edge along the line to (ox, oy).
void ClipEnd(int& x, int& y, int code, int ox, int oy) {
  // Snaps to the top or bottom edge first, then to the left or right edge if the point is still
  // out sideways. The division never meets a zero, because ends on the same outside side were
  // rejected by the caller. Results are truncated toward zero.
  double nx = x, ny = y;
  if (code & (8 | 4)) {
    ny = (code & 8) ? clipRect.minY : clipRect.maxY;
    nx = x + (static_cast<double>(ox) - x) * (ny - y) / (static_cast<double>(oy) - y);
  }
  bool bStillOutsideX = nx < clipRect.minX || nx > clipRect.maxX;
  if ((code & (1 | 2)) && (!(code & (8 | 4)) || bStillOutsideX)) {
    nx = (code & 1) ? clipRect.minX : clipRect.maxX;
    ny = y + (static_cast<double>(oy) - y) * (nx - x) / (static_cast<double>(ox) - x);
  }
  x = static_cast<int>(nx);
  y = static_cast<int>(ny);
}

}  // namespace

void DrawLine8(int x0, int y0, int x1, int y1, int colour, uint8_t* buffer, int pitch) {
  if (!buffer) return;
  int code0 = RegionCode(x0, y0), code1 = RegionCode(x1, y1);
  // Both ends beyond one clip edge: nothing to draw.
  if (code0 & code1) return;
  if (code0 || code1) {
    int ox0 = x0, oy0 = y0;
    if (code0) ClipEnd(x0, y0, code0, x1, y1);
    // The second end is clipped toward the first end's original point, since x0 and y0 may already
    // have moved.
    if (code1) ClipEnd(x1, y1, code1, ox0, oy0);
    // A line that passes outside a corner still leaves an end outside after clipping, and is
    // dropped.
    if (RegionCode(x0, y0) || RegionCode(x1, y1)) return;
  }
  // Integer Bresenham along the longer axis, plotting dx + 1 (or dy + 1) pixels. For (0,0) to
  // (4,2) it plots (0,0), (1,1), (2,1), (3,2) and (4,2).
  int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  int stepX = x1 >= x0 ? 1 : -1, stepY = y1 >= y0 ? 1 : -1;
  uint8_t value = static_cast<uint8_t>(colour);
  int x = x0, y = y0;
  if (dx >= dy) {
    int error = 2 * dy - dx;
    for (int i = 0; i <= dx; ++i) {
      buffer[static_cast<long>(y) * pitch + x] = value;
      if (error >= 0) {
        y += stepY;
        error -= 2 * dx;
      }
      error += 2 * dy;
      x += stepX;
    }
  } else {
    int error = 2 * dx - dy;
    for (int i = 0; i <= dy; ++i) {
      buffer[static_cast<long>(y) * pitch + x] = value;
      if (error >= 0) {
        x += stepX;
        error -= 2 * dy;
      }
      error += 2 * dx;
      y += stepY;
    }
  }
}

void DrawHLine(int x0, int x1, int y, int colour, uint8_t* buffer, int pitch) {
  if (!buffer || y < clipRect.minY || y > clipRect.maxY) return;
  // Both ends are inclusive and may come in either order; the span is clamped to the clip before
  // the fill.
  if (x0 > x1) std::swap(x0, x1);
  if (x1 < clipRect.minX || x0 > clipRect.maxX) return;
  x0 = std::max(x0, clipRect.minX);
  x1 = std::min(x1, clipRect.maxX);
  std::fill(buffer + static_cast<long>(y) * pitch + x0,
            buffer + static_cast<long>(y) * pitch + x1 + 1, static_cast<uint8_t>(colour));
}

void DrawVLine(int y0, int y1, int x, int colour, uint8_t* buffer, int pitch) {
  if (!buffer || x < clipRect.minX || x > clipRect.maxX) return;
  if (y0 > y1) std::swap(y0, y1);
  if (y1 < clipRect.minY || y0 > clipRect.maxY) return;
  y0 = std::max(y0, clipRect.minY);
  y1 = std::min(y1, clipRect.maxY);
  for (int y = y0; y <= y1; ++y)
    buffer[static_cast<long>(y) * pitch + x] = static_cast<uint8_t>(colour);
}

// Rotates the vertices in place about the polygon's (x0, y0).
void RotatePolygon(VertexPolygon& polygon, int degrees) {
  double c = CosOf(degrees), s = SinOf(degrees);
  for (PolygonPoint& p : polygon.vertices) {
    double x = p.x, y = p.y;
    p.x = static_cast<float>(x * c - y * s);
    p.y = static_cast<float>(x * s + y * c);
  }
}

void DrawPolygon8(const VertexPolygon& polygon, uint8_t* buffer, int pitch) {
  if (polygon.state == 0 || polygon.vertices.empty()) return;
  size_t n = polygon.vertices.size();
  for (size_t i = 0; i < n; ++i) {
    const PolygonPoint& a = polygon.vertices[i];
    // The last vertex joins the first, closing the outline.
    const PolygonPoint& b = polygon.vertices[(i + 1) % n];
    DrawLine8(polygon.x0 + static_cast<int>(a.x), polygon.y0 + static_cast<int>(a.y),
              polygon.x0 + static_cast<int>(b.x), polygon.y0 + static_cast<int>(b.y),
              polygon.colour, buffer, pitch);
  }
}

void FillPolygon8(const VertexPolygon& polygon, uint8_t* buffer, int pitch) {
  if (!buffer || polygon.state == 0 || polygon.vertices.size() < 3) return;
  size_t n = polygon.vertices.size();
  std::vector<double> xs(n), ys(n);
  double top = 1e9, bottom = -1e9;
  for (size_t i = 0; i < n; ++i) {
    // Vertex coordinates are truncated to whole pixels before the fill.
    xs[i] = polygon.x0 + static_cast<int>(polygon.vertices[i].x);
    ys[i] = polygon.y0 + static_cast<int>(polygon.vertices[i].y);
    top = std::min(top, ys[i]);
    bottom = std::max(bottom, ys[i]);
  }
  if (bottom < clipRect.minY || top > clipRect.maxY) return;
  int firstRow = std::max(static_cast<int>(top), clipRect.minY);
  int lastRow = std::min(static_cast<int>(bottom), clipRect.maxY);
  std::vector<double> crossings;
  for (int y = firstRow; y <= lastRow; ++y) {
    // Sample each row at its middle so that shared vertices count once.
    double sy = y + 0.5;
    crossings.clear();
    for (size_t i = 0; i < n; ++i) {
      size_t j = (i + 1) % n;
      double ya = ys[i], yb = ys[j];
      // The half-open test skips horizontal edges, so (yb - ya) below is never zero.
      if ((ya <= sy && sy < yb) || (yb <= sy && sy < ya))
        crossings.push_back(xs[i] + (sy - ya) * (xs[j] - xs[i]) / (yb - ya));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // Covers the pixels whose centres lie between the crossings: 10.0 and 20.0 give ceil(9.5) =
      // 10 through floor(19.5) = 19.
      double from = std::ceil(crossings[k] - 0.5), to = std::floor(crossings[k + 1] - 0.5);
      if (to < from) continue;
      if (to < clipRect.minX || from > clipRect.maxX) continue;
      DrawHLine(static_cast<int>(std::max<double>(from, clipRect.minX)),
                static_cast<int>(std::min<double>(to, clipRect.maxX)), y, polygon.colour, buffer,
                pitch);
    }
  }
}

// Reads up to 256 entries of four integers, stopping at the first incomplete one, and clamps each
// value to 0..255, so 300 becomes 255 and -5 becomes 0. Entries past that point keep their earlier
// values.
bool LoadPaletteFile(const char* name, PaletteTable& table) {
  DataFile file(name);
  if (!file.Readable()) {
    LogMessage(Format("Error: palette %s cannot be read: %s", name, file.Failure().c_str()));
    return false;
  }
  // Read aside: a read error leaves the table as a missing file does.
  PaletteTable read = table;
  int entries = 0;
  for (; entries < 256; ++entries) {
    int values[4];
    if (!(file.Stream() >> values[0] >> values[1] >> values[2] >> values[3])) break;
    for (int& v : values) v = std::clamp(v, 0, 255);
    read[entries] = PaletteEntry{static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]),
                                 static_cast<uint8_t>(values[2]), static_cast<uint8_t>(values[3])};
  }
  // On a stream failure, a partial read is discarded as well.
  if (!file.Failure().empty()) {
    LogMessage(Format("Error: palette %s cannot be read: %s", name, file.Failure().c_str()));
    return false;
  }
  table = read;
  if (entries < 256)
    LogMessage(Format("Error: palette file %s has only %d complete entries", name, entries));
  // A short file still installs what it read and returns true. A file with no complete entry
  // leaves the table unchanged and returns false.
  return entries > 0;
}

void SetPalette(const PaletteTable& table) { paletteTable = table; }

void DrawTextGdi(const char* text, int x, int y, int colour, Surface* surface) {
  if (!text || !surface) return;
  platform::DrawBitmapText(*surface, x, y, text, colour);
}

// Keeps a copy of the backend's mouse state until the next call.
void ReadMouse() { mouseState = platform::CurrentBackend().ReadMouse(); }

}  // namespace lockdown
