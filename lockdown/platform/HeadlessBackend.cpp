/*
 * Input is scripted into a map from frame number to that frame's keys, typed keys, mouse motion
 * and buttons, and the Backend reads look up only the current frame. Present ends a frame: it
 * keeps the image and palette, moves the frame count on, clears the per-frame read state,
 * remembers the keys held in the finished frame and drops the script of every earlier frame. The
 * clock moves only through Sleep and WaitUntil, which also deliver every activation due by then in
 * tick order.
 */
#include "lockdown/platform/HeadlessBackend.h"

#include <fstream>

#include "lockdown/platform/KeyText.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown::platform {

void HeadlessBackend::HoldKey(int vk, int firstFrame, int lastFrame) {
  // Both ends are included; firstFrame above lastFrame scripts nothing.
  for (int f = firstFrame; f <= lastFrame; ++f) script[f].keys.insert(vk);
}

void HeadlessBackend::TypeKey(int vk, int f, bool bShift) {
  // The same key typed twice in a frame stays as two entries, in order.
  script[f].typed.emplace_back(vk, bShift);
}

void HeadlessBackend::MoveMouse(int f, int dx, int dy) {
  // Moves scripted into one frame add up: (3,0) then (2,-1) read as dx 5, dy -1.
  script[f].dx += dx;
  script[f].dy += dy;
}

void HeadlessBackend::HoldButton(int button, int firstFrame, int lastFrame) {
  // FrameInput keeps two buttons: any other index is dropped.
  if (button < 0 || button > 1) return;
  for (int f = firstFrame; f <= lastFrame; ++f) script[f].buttons[button] = true;
}

void HeadlessBackend::ScheduleActivation(uint32_t tick, bool bGain) {
  activations.emplace(tick, bGain);
}

int HeadlessBackend::PixelAt(int x, int y) const {
  // -1 for a point outside the last presented image.
  if (x < 0 || y < 0 || x >= last.Width() || y >= last.Height()) return -1;
  return last.At(x, y);
}

void HeadlessBackend::Advance(uint32_t tick) {
  // The clock never goes back: a tick already passed only delivers what is due.
  if (tick > now) now = tick;
  while (!activations.empty() && activations.begin()->first <= now) {
    bool bGain = activations.begin()->second;
    // Erased before the callback, so an activation that onActivate schedules at or before now is
    // delivered in this same loop.
    activations.erase(activations.begin());
    if (onActivate) onActivate(bGain);
  }
}

void HeadlessBackend::Sleep(uint32_t ms) { Advance(now + ms); }

void HeadlessBackend::WaitUntil(uint32_t tick) { Advance(tick); }

bool HeadlessBackend::KeyDown(int vk) {
  auto it = script.find(frame);
  if (it == script.end()) return false;
  const FrameInput& input = it->second;
  if (input.keys.count(vk) > 0) return true;
  // A typed key reads as held once: TypeKey('A', 3, true) makes KeyDown('A') true, then false, in
  // frame 3, and KeyDown(VK_SHIFT) true once.
  if (tapsRead.count(vk)) return false;
  for (const auto& [typed, bShift] : input.typed)
    if (typed == vk || (bShift && vk == VK_SHIFT)) {
      tapsRead.insert(vk);
      return true;
    }
  return false;
}

std::vector<PressedKey> HeadlessBackend::TakeKeyPresses() {
  auto it = script.find(frame);
  if (it == script.end()) return {};
  const FrameInput& input = it->second;
  bool bShiftHeld =
      input.keys.count(VK_SHIFT) + input.keys.count(VK_LSHIFT) + input.keys.count(VK_RSHIFT) > 0;
  // Each press once: a key scripted into the frame after it was read comes with the next take.
  KeyPresses typed;
  for (int vk : input.keys)
    if (!heldBefore.count(vk) && pressesTaken.insert(vk).second) typed.Press(vk, bShiftHeld);
  // typedTaken indexes into typed, so entries added after a take come with the next one.
  for (; typedTaken < input.typed.size(); ++typedTaken)
    typed.Press(input.typed[typedTaken].first, input.typed[typedTaken].second);
  return typed.Take();
}

MouseState HeadlessBackend::ReadMouse() {
  MouseState state;
  auto it = script.find(frame);
  if (it == script.end()) return state;
  // Motion is relative: a second read in the same frame has moved nowhere.
  if (lastMouseReadFrame != frame) {
    state.dx = it->second.dx;
    state.dy = it->second.dy;
  }
  lastMouseReadFrame = frame;
  for (int b = 0; b < 2; ++b) state.buttons[b] = it->second.buttons[b] ? 0x80 : 0;
  return state;
}

void HeadlessBackend::Present(const Surface& image, const PaletteTable& palette) {
  last = image;
  lastPalette = palette;
  int finished = frame++;
  tapsRead.clear();
  pressesTaken.clear();
  typedTaken = 0;
  auto it = script.find(finished);
  // Copied before the erase below removes the finished frame; with no script for it, every key
  // held next frame counts as pressed.
  heldBefore = it == script.end() ? std::set<int>() : it->second.keys;
  // Frames gone by are never read again: a long run keeps no script of them.
  script.erase(script.begin(), script.lower_bound(frame));
  // onPresent gets the number just finished: the first present reports 0 while Frame() becomes 1.
  if (onPresent) onPresent(finished, last);
}

bool HeadlessBackend::DumpBmp(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  int w = last.Width(), h = last.Height();
  // BMP rows are padded to four bytes: width 10 takes 12.
  int rowBytes = (w + 3) & ~3;
  // 14-byte file header, 40-byte info header, 256 four-byte palette entries; 800 by 600 gives 1078
  // + 480000 = 481078.
  uint32_t offset = 14 + 40 + 1024, size = offset + static_cast<uint32_t>(rowBytes) * h;
  // BMP fields are little-endian.
  auto put16 = [&](uint16_t v) { out.put(char(v & 0xFF)).put(char(v >> 8)); };
  auto put32 = [&](uint32_t v) {
    put16(uint16_t(v & 0xFFFF));
    put16(uint16_t(v >> 16));
  };
  out.write("BM", 2);
  put32(size);
  put32(0);
  put32(offset);
  put32(40);
  put32(uint32_t(w));
  // A positive height means rows are stored bottom-up, hence the loop from h-1 down.
  put32(uint32_t(h));
  put16(1);
  put16(8);
  put32(0);
  put32(uint32_t(rowBytes) * h);
  put32(2835);
  put32(2835);
  put32(256);
  put32(0);
  for (const PaletteEntry& e : lastPalette)
    out.put(char(e.blue)).put(char(e.green)).put(char(e.red)).put(0);
  // Only the first w bytes are overwritten, so the padding stays zero.
  std::vector<char> row(rowBytes, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) row[x] = char(last.At(x, y));
    out.write(row.data(), rowBytes);
  }
  return bool(out);
}

}  // namespace lockdown::platform
