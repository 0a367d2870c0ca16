// In play the camera turns with the ship; a message box that comes up there stands upright on
// the screen, its text and its yes button inside it, and a click where the player sees the
// yes button answers yes. Played as a designer plays edits: a post placed in the editor, back
// to play, the ship turned with the mouse, then Escape asks whether to quit.
#include <GL/gl.h>
#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "editor/EditorFixture.h"
#include "presentation/Messages.h"
#include "presentation/Text.h"

namespace {
// A screen rectangle in logical pixels, y downward.
struct ScreenBox {
  int left, top, right, bottom;
};

// Where a world rectangle lies on the screen as the mouse reads the camera: its unturned
// rectangle scaled to the 800 by 600 screen.
ScreenBox onScreen(float left, float top, float right, float bottom) {
  auto x = [](float v) {
    return static_cast<int>(std::lround(800.0 * (v - view.getLeft()) / view.getWidth()));
  };
  auto y = [](float v) {
    return static_cast<int>(std::lround(600.0 * (v - view.getTop()) / view.getHeight()));
  };
  return ScreenBox{x(left), y(top), x(right), y(bottom)};
}

bool isFill(Pixel const& p) { return p.r == 0 && p.g == 0 && p.b == 255; }

// The pixels of the rectangle that are the box's fill, and those that are neither the fill
// nor glyphs drawn over it (a glyph's edge blends into the fill, keeping its blue).
struct Count {
  int fill = 0, glyph = 0, world = 0;
};

Count countPixels(ScreenBox const& b) {
  Count count;
  for (int y = b.top; y < b.bottom; y++)
    for (int x = b.left; x < b.right; x++) {
      Pixel const p = readPixel(x, y);
      if (isFill(p))
        count.fill++;
      else if (p.b >= 200)
        count.glyph++;
      else
        count.world++;
    }
  return count;
}
}  // namespace

class MessageBoxInTurnedPlayTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    catchExits();
  }
};

TEST_F(MessageBoxInTurnedPlayTest, TheQuitQuestionIsUprightOnTheScreenAndItsYesButtonAnswers) {
  enterAndPlacePost();
  tapKey('t');
  ASSERT_EQ(gameState, static_cast<GameState*>(&localState));
  // The mouse turns the ship, and the camera turns with it.
  for (int i = 0; i < 6; i++) {
    input.moveTo(input.px + 25, input.py);
    frame();
  }
  double const turn = view.getAngle();
  ASSERT_GT(turn, 20.0);
  ASSERT_LT(turn, 340.0);

  Count box, text, yes;
  ScreenBox boxOnScreen{}, yesOnScreen{};
  // The box's second frame, when it is on the screen: the frame its loop drew, read back right
  // after the swap (the screen is drawn off-screen and copied at each swap, so the back buffer
  // still holds it), then a click on the yes button where the screen shows it.
  input.whileAsked = [&] {
    input.whileAsked = [&] {
      glReadBuffer(GL_BACK);
      boxOnScreen = onScreen(backRect.getLeft(), backRect.getTop(), backRect.getRight(),
                             backRect.getBottom());
      yesOnScreen = onScreen(yRect.getLeft(), yRect.getTop(), yRect.getRight(), yRect.getBottom());
      // Inside the border, and the text's own line within the margins.
      box = countPixels(ScreenBox{boxOnScreen.left + 3, boxOnScreen.top + 3, boxOnScreen.right - 3,
                                  boxOnScreen.bottom - 3});
      int const h = getTextHeight(messageFont);
      text = countPixels(ScreenBox{boxOnScreen.left + 15, boxOnScreen.top + 10,
                                   boxOnScreen.left + 15 + getTextWidth(currMessage[0], 0),
                                   boxOnScreen.top + 10 + h});
      yes = countPixels(yesOnScreen);
      Point const yesCentre = yRect.getCenter();
      input.moveTo(pixelFor(yesCentre.x, view.getLeft(), view.getWidth(), getWindowWidth()),
                   pixelFor(yesCentre.y, view.getTop(), view.getHeight(), getWindowHeight()));
      input.tapButton(SDL_BUTTON_LEFT);
      input.nextFrame();
    };
  };
  tapKey(SDLK_ESCAPE);
  input.whileAsked = nullptr;
  ASSERT_EQ(currMessage.size(), 1u);
  EXPECT_EQ(currMessage[0], quitQuestion);
  EXPECT_EQ(view.getAngle(), turn);

  // Centred, a quarter down the screen, as with an unturned camera.
  EXPECT_NEAR((boxOnScreen.left + boxOnScreen.right) / 2, 400, 2);
  EXPECT_NEAR(boxOnScreen.top, 150, 2);
  // The box covers its place on the screen; the world shows nowhere in it.
  EXPECT_EQ(box.world, 0);
  EXPECT_GT(box.fill, 10 * box.glyph);
  // The question is written inside it, and the yes button's letter too.
  EXPECT_GT(text.glyph, 100);
  EXPECT_EQ(text.world, 0);
  EXPECT_GT(yes.glyph, 10);
  EXPECT_EQ(yes.world, 0);
  // The click answered yes: the program ends as a quit does.
  EXPECT_EQ(endedWith, 0);
}
