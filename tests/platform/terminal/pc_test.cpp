/*
 * A Pc ties keyboard, mouse, text page and console to one display, and these tests check when data
 * crosses between them. Input queued on the headless display reaches the key queue and the mouse
 * handler through PumpInput or a keyboard call. Output reaches the display when a flush or a key
 * check finds a change, and the transcript follows when the Pc is destroyed.
 */
#include "platform/terminal/pc.h"

#include <gtest/gtest.h>

#include "platform/terminal/headless_display.h"

namespace mivo {
namespace {

int presses = 0, releases = 0;
void Count(uint16_t events, uint16_t, uint16_t, uint16_t) {
  if (events & MouseEvent::LeftPressed) ++presses;
  if (events & MouseEvent::LeftReleased) ++releases;
}

TEST(Pc, PumpDeliversEveryKeyButOneMouseReportAtATime) {
  HeadlessDisplay screen;
  Pc pc(screen);
  pc.Mouse().SetEventHandler(MouseEvent::LeftPressed | MouseEvent::LeftReleased, Count);
  screen.Type("ab");
  screen.Mouse(1, 1, 1);
  screen.Key('c');
  screen.Mouse(1, 1, 0);
  EXPECT_TRUE(pc.PumpInput(0));
  // The press and the release arrive in separate pumps, so a program sees the button down before
  // it comes up.
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 0);
  EXPECT_TRUE(pc.PumpInput(0));
  EXPECT_EQ(releases, 1);
  // The keys wait in the order typed, whatever mouse reports came between them.
  EXPECT_EQ(pc.Keys().ReadKey(), 'a');
  EXPECT_EQ(pc.Keys().ReadKey(), 'b');
  EXPECT_EQ(pc.Keys().ReadKey(), 'c');
  EXPECT_FALSE(pc.PumpInput(0));
}

TEST(Pc, ExtendedKeysReadAsZeroAndScanCode) {
  HeadlessDisplay screen;
  Pc pc(screen);
  screen.ExtendedKey(0x3B);
  EXPECT_TRUE(pc.Keys().KeyPressed());
  EXPECT_EQ(pc.Keys().ReadKey(), 0);
  EXPECT_EQ(pc.Keys().ReadKey(), 0x3B);
  EXPECT_FALSE(pc.Keys().KeyPressed());
}

TEST(Pc, ShowsThePageOnlyWhenSomethingChanged) {
  HeadlessDisplay screen;
  Pc pc(screen);
  pc.Flush();
  // Counting from here keeps the test independent of how often the page was shown before.
  int shows = screen.Shows();
  pc.Flush();
  pc.Keys().KeyPressed();
  EXPECT_EQ(screen.Shows(), shows);
  pc.Page().Memory()[0] = 'x';  // a direct write into video memory
  // A key check also shows a changed page, so a program that writes to memory and then polls for
  // keys needs no flush.
  pc.Keys().KeyPressed();
  EXPECT_EQ(screen.Shows(), shows + 1);
  pc.Video().SetCursorPosition(3, 4);
  pc.Flush();
  EXPECT_EQ(screen.Shows(), shows + 2);
  // The row is the first argument. Moving the cursor counts as a change although no cell differs.
  EXPECT_EQ(screen.Cursor().Row, 3);
}

TEST(Pc, RepaintShowsTheUnchangedPageAgain) {
  HeadlessDisplay screen;
  Pc pc(screen);
  pc.Flush();
  int shows = screen.Shows();
  pc.Repaint();
  EXPECT_EQ(screen.Shows(), shows + 1);
  pc.Flush();
  EXPECT_EQ(screen.Shows(), shows + 1);
}

TEST(Pc, LeavingHandsTheTranscriptToTheDisplay) {
  HeadlessDisplay screen;
  {
    // The inner block ends the life of the Pc while the display lives on to be examined.
    Pc pc(screen);
    pc.Console().WriteRun("done\n");
    pc.Page().Put(0, 0, 'Z', 0x1F);
  }
  EXPECT_TRUE(screen.Left());
  // The cell put directly on the page is not part of the transcript; text written through the
  // console is.
  EXPECT_EQ(screen.LeftTranscript(), "done\n");
  EXPECT_EQ(screen.CharAt(0, 0), 'Z');  // the last page stays readable
}

}  // namespace
}  // namespace mivo
