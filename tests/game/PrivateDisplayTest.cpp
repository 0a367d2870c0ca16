// The X server a test starts for itself takes every client, also one that comes right after
// the last one left: a server that resets then refuses it for a moment ("Couldn't open X11
// display"), as SDL meets it when it looks at the display and leaves before it opens it.
#include <gtest/gtest.h>

#include "support/PrivateDisplay.h"

// Xlib's macros (None, Bool, Status) clash with names in the test framework: last.
#include <X11/Xlib.h>

TEST(PrivateDisplayTest, TakesAClientRightAfterTheLastOneLeft) {
  PrivateDisplay display;
  ASSERT_FALSE(display.name.empty()) << "no Xvfb";
  int refused = 0;
  for (int i = 0; i < 500; i++) {
    Display* const connection = XOpenDisplay(display.name.c_str());
    if (!connection) {
      refused++;
      continue;
    }
    XSync(connection, False);
    XCloseDisplay(connection);
  }
  EXPECT_EQ(refused, 0);
}
