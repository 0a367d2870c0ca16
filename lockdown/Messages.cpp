#include "lockdown/Messages.h"

#include <cstdio>

#include "lockdown/Camera.h"
#include "lockdown/Game.h"
#include "lockdown/Input.h"
#include "lockdown/Keys.h"
#include "lockdown/Screen.h"
#include "lockdown/platform/BitmapFont.h"
#include "lockdown/platform/KeyText.h"
#include "lockdown/platform/VirtualKeys.h"

namespace lockdown {

int MeasureText(const char* text) {
  int width = 0;
  for (const char* c = text; c && *c; ++c) width += platform::CharAdvance(*c);
  return width;
}

void Banner::SetText(const char* s) { std::snprintf(text, sizeof text, "%s", s ? s : ""); }

void Banner::Draw() const {
  if (framesLeft > 0) DrawText(x, y, text, colour);
}

bool AskYesNo(const char* text, bool bQuestion) {
  const Rect yesBox(300, 315, 180, 195), noBox(450, 465, 180, 195);
  enum Answer { kNone, kYes, kNo, kEscape };
  for (;;) {
    input.Update();
    UpdateKeyCounters();
    if (game.bCloseRequested) return false;
    // The box's presses in the order pressed, those typed right after what opened it first: the
    // first that answers does, and the box takes them all. Only a press answers with Enter: the
    // Enter that ended a name is no answer to the box after it.
    Answer answer = kNone;
    for (const platform::PressedKey& press : frameKeys) {
      if (answer != kNone) break;
      if (!bQuestion)
        answer = press.vk == VK_RETURN ? kYes : kNone;
      else if (press.vk == 'Y')
        answer = kYes;
      else if (press.vk == 'N')
        answer = kNo;
      else if (press.vk == VK_ESCAPE)
        answer = kEscape;
    }
    frameKeys.clear();
    // Y or N held since before the box answers it as well.
    if (bQuestion && answer == kNone)
      answer = keyCounters[int{'Y'}] ? kYes : keyCounters[int{'N'}] ? kNo : kNone;
    // Screen coordinates: the boxes do not move with the camera.
    int mx = input.x - camera.view.left, my = input.y - camera.view.top;
    if (answer == kEscape) {
      // The answer is all it does: the frame after must not take it as a press of its own.
      HoldOverKeys();
      return false;
    }
    if (answer != kNone) return answer == kYes;
    if (bQuestion) {
      if (input.LeftClicked() && yesBox.Contains(mx, my)) return true;
      if (input.LeftClicked() && noBox.Contains(mx, my)) return false;
    } else if (input.LeftClicked()) {
      return true;
    }
    game.Draw();
    FillRectOnSurface(200, 150, 600, 200, 5, backBuffer);
    DrawText(215, 160, text, 251);
    if (bQuestion) {
      for (const Rect* box : {&yesBox, &noBox}) {
        int colour = box->Contains(mx, my) ? 251 : 160;
        DrawLine(box->left, box->top, box->right, box->top, colour);
        DrawLine(box->left, box->bottom, box->right, box->bottom, colour);
        DrawLine(box->left, box->top, box->left, box->bottom, colour);
        DrawLine(box->right, box->top, box->right, box->bottom, colour);
      }
      DrawText(300, 180, "Y", 251);
      DrawText(450, 180, "N", 251);
    }
    input.DrawCursor();
    FlipScreen();
  }
}

}  // namespace lockdown
