// A message box covers the world under it: in the editor a fence through the box does not cross
// its text. Read back from the frame the box's loop drew while the question is up.
#include <GL/gl.h>
#include <SDL.h>

#include "EditorFixture.h"
#include "game/Fence.h"
#include "presentation/Messages.h"

class MessageBoxOverWorldTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    catchExits();
  }

  // The box's corner in logical screen pixels.
  static Point onScreen(float x, float y) {
    Point p(x, y);
    view.mapToView(p);
    return p;
  }

  // Escape, then "no" to the quit question once `look` has seen the box on the screen.
  void askToQuit(std::function<void()> const& look) {
    // The box asked before is gone: only this one's frames count.
    currMessage.clear();
    input.whileAsked = [this, look] {
      input.whileAsked = [this, look] {
        look();
        input.answerWhenAsked = 'n';
      };
    };
    tapKey(SDLK_ESCAPE);
    frame();
    input.whileAsked = nullptr;
    input.answerWhenAsked = 0;
  }
};

TEST_F(MessageBoxOverWorldTest, AFenceThroughTheQuitQuestionIsHiddenUnderTheBox) {
  enterEmptyEditor();
  tapKey(SDLK_F6);
  // A post far from where the box comes up: unsaved work, so Escape asks.
  clickAt(view.getLeft() + view.getWidth() / 8, view.getBottom() - view.getHeight() / 8);
  askToQuit([] {});
  ASSERT_EQ(endedWith, -1);
  ASSERT_EQ(currMessage.size(), 1u);
  ASSERT_EQ(currMessage[0], quitQuestion);
  // The box comes up where it was: a fence down through it whose left side runs just inside the
  // box's left edge, where no glyph lies (the text starts 15 pixels in).
  float const left = backRect.getLeft(), top = backRect.getTop(), bottom = backRect.getBottom();
  float const fenceX = left + view.pixelsToWorldX(6) + fenceWidth / 2;
  tapKey('w');
  clickAt(fenceX, top - 150);
  clickAt(fenceX, bottom + 150);
  ASSERT_GE(countOfType(editObjMan, "FenceNode"), 3);

  int covered = 0, showing = 0;
  askToQuit([&] {
    // What the box's loop showed: the screen is drawn off-screen and copied at each swap, so
    // right after the swap the back buffer still holds the frame the loop drew.
    glReadBuffer(GL_BACK);
    Point const topLeft = onScreen(left, top), bottomLeft = onScreen(left, bottom);
    int const x0 = static_cast<int>(topLeft.x) + 2, x1 = static_cast<int>(topLeft.x) + 11;
    for (int y = static_cast<int>(topLeft.y) + 3; y < static_cast<int>(bottomLeft.y) - 3; y++)
      for (int x = x0; x < x1; x++) {
        Pixel const p = readPixel(x, y);
        bool const bFill = p.r == 0 && p.g == 0 && p.b == 255;
        (bFill ? covered : showing)++;
      }
  });
  ASSERT_EQ(endedWith, -1);
  EXPECT_GT(covered, 100);
  EXPECT_EQ(showing, 0);
}
