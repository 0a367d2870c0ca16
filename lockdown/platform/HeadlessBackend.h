// A machine without a screen for tests: a virtual clock that moves only when the game
// sleeps or waits, input scripted frame by frame (a frame ends with each presented
// image, so modal loops are scripted the same way), and the last presented frame kept
// for reading back or dumping as a BMP image.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lockdown/platform/Backend.h"

namespace lockdown::platform {

class HeadlessBackend : public Backend {
 public:
  // Script. Frames count presented images: frame 0 runs until the first present.
  void HoldKey(int vk, int firstFrame, int lastFrame);
  void PressKey(int vk, int frame) { HoldKey(vk, frame, frame); }
  // A key pressed and let go within the frame, after the keys typed in it before; with Shift
  // held around it when bShift. Read as held once in that frame (by the first read of it), as a
  // tap between two reads is.
  void TypeKey(int vk, int frame, bool bShift = false);
  void MoveMouse(int frame, int dx, int dy);
  // button 0 left, 1 right
  void HoldButton(int button, int firstFrame, int lastFrame);
  // Activation (focus) changes at a virtual time, delivered through onActivate.
  void ScheduleActivation(uint32_t tick, bool bGain);

  std::function<void(bool bGain)> onActivate;
  // Called after every present with the frame number just finished.
  std::function<void(int frame, const Surface& image)> onPresent;

  int Frame() const { return frame; }
  const Surface& LastFrame() const { return last; }
  const PaletteTable& LastPalette() const { return lastPalette; }
  int PixelAt(int x, int y) const;
  // Writes the last frame as an 8-bit BMP with its palette.
  bool DumpBmp(const std::string& path) const;

  uint32_t TickCount() override { return now; }
  void Sleep(uint32_t ms) override;
  void WaitUntil(uint32_t tick) override;
  bool KeyDown(int vk) override;
  // The keys pressed in this frame (held in it and not in the one before) and then those typed
  // in it, each once.
  std::vector<PressedKey> TakeKeyPresses() override;
  MouseState ReadMouse() override;
  void Present(const Surface& image, const PaletteTable& palette) override;

 private:
  struct FrameInput {
    std::set<int> keys;
    // Keys typed within the frame, in order, and whether Shift was held around each.
    std::vector<std::pair<int, bool>> typed;
    int dx = 0, dy = 0;
    bool buttons[2] = {false, false};
  };
  void Advance(uint32_t tick);

  std::map<int, FrameInput> script;
  std::multimap<uint32_t, bool> activations;
  uint32_t now = 0;
  int frame = 0;
  int lastMouseReadFrame = -1;
  // The presses of this frame already taken: held keys, and how many of the typed.
  std::set<int> pressesTaken;
  std::size_t typedTaken = 0;
  // The keys held in the frame before this one.
  std::set<int> heldBefore;
  // The keys typed in this frame that a read has seen held: they are up again.
  std::set<int> tapsRead;
  Surface last;
  PaletteTable lastPalette{};
};

}  // namespace lockdown::platform
