/*
 * Follows views through showing, hiding, disabling, moving and clicking. Show keeps what lies
 * under a view and draws it, later changes of look reuse kept images, and Hide puts the background
 * back. The test views count their drawings and actions, which makes a needless redraw visible.
 * Clicks are scripted as mouse events before TrackClick runs, because it takes them from the queue
 * until the button is released.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/textui/core/toolkit_core_test.h"
#include "textui/core/action_view.h"
#include "textui/core/console.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"
#include "textui/core/screen_rects.h"
#include "textui/core/text_state.h"
#include "textui/core/value_view.h"

namespace mivo {
namespace {

// A view that draws its caption in two looks and counts its drawings and clicks.
class Label : public ActionView {
 public:
  Label(ScreenRect bounds, std::string_view caption, bool trackPress = true)
      : ActionView(bounds, caption, {}, {}, trackPress) {}
  // Saving the image after writing is what lets ShowNormal copy it back later without another
  // Draw.
  void Draw() override {
    ++Draws;
    Write(0x1F);
    SaveImage();
  }
  void DrawSelected() override {
    ++SelectedDraws;
    Write(0x4F);
    SaveSelectedImage();
  }
  void Action() override { ++Actions; }
  int Draws = 0, SelectedDraws = 0, Actions = 0;

 private:
  // WriteAt works inside the current text window, so the full page is set first, and the push and
  // pop keep the caller's window and colour. The + 1 turns the zero-based Bounds into console
  // positions that count from 1.
  void Write(uint8_t attr) {
    PushTextState();
    FullScreenTextWindow();
    Console().TextAttr = attr;
    WriteAt(Bounds.X1 + 1, Bounds.Y1 + 1, Caption);
    PopTextState();
  }
};

class ViewTest : public ToolkitCoreTest {
 protected:
  // The toolkit must be running before the page can be filled. The dots make any cell a view has
  // touched stand out.
  void SetUp() override {
    ToolkitCoreTest::SetUp();
    ClearRectWith(ScreenRect{0, 0, 79, 24}, 0x07, '.');
  }
};

TEST_F(ViewTest, ConstructorSetsTheFieldsAndDrawsNothing) {
  View view(ScreenRect{1, 2, 5, 3}, ScreenRect{1, 2, 2, 2}, "cap");
  EXPECT_EQ(view.TypeNumber, 23);
  // 5 columns * 2 rows * 2 bytes per cell.
  EXPECT_EQ(view.ImageSize, 5 * 2 * 2);
  EXPECT_FALSE(view.Shown);
  EXPECT_FALSE(view.Disabled);
  EXPECT_EQ(view.Caption, "cap");
  EXPECT_EQ(view.GetLink(), nullptr);
  EXPECT_EQ(ValueView(ScreenRect{}, ScreenRect{}, "").TypeNumber, 24);
  EXPECT_EQ(ActionView(ScreenRect{}, "").TypeNumber, 25);
  EXPECT_EQ(ActionView(ScreenRect{}, "", {}, {}, false, 31).TypeNumber, 31);
  EXPECT_EQ(Screen().Text(1, 2, 5), ".....");
}

TEST_F(ViewTest, ShowDrawsOnceAndHideRestoresWhatWasUnderIt) {
  Label label(ScreenRect{10, 5, 13, 5}, "Okay");
  // The background is taken in Show and not in the constructor, so Hide has to bring back 'u' and
  // not the dots.
  ClearRectWith(ScreenRect{10, 5, 13, 5}, 0x30, 'u');  // changed before Show
  label.Show();
  EXPECT_TRUE(label.Shown);
  EXPECT_EQ(Screen().Text(10, 5, 4), "Okay");
  label.ShowSelected();
  EXPECT_EQ(Screen().AttrAt(10, 5), 0x4F);
  // From here both looks come from their images, and so each count stays at 1.
  label.ShowNormal();
  label.ShowSelected();
  EXPECT_EQ(label.Draws, 1);
  EXPECT_EQ(label.SelectedDraws, 1);
  label.Hide();
  EXPECT_FALSE(label.Shown);
  EXPECT_EQ(Screen().Text(10, 5, 4), "uuuu");
  EXPECT_EQ(Screen().AttrAt(10, 5), 0x30);
  // Hide drops the normal image and the background, which may be out of date at the next Show, but
  // keeps the selected image.
  EXPECT_TRUE(label.Image.empty());
  EXPECT_TRUE(label.Background.empty());
  EXPECT_FALSE(label.SelectedImage.empty());
  // The normal look is drawn again; the selected one comes from its kept image.
  label.Show();
  label.ShowSelected();
  EXPECT_EQ(label.Draws, 2);
  EXPECT_EQ(label.SelectedDraws, 1);
  EXPECT_EQ(Screen().AttrAt(12, 5), 0x4F);
}

TEST_F(ViewTest, HiddenViewsDoNotChangeLooks) {
  Label label(ScreenRect{0, 0, 3, 0}, "Okay");
  label.ShowSelected();
  label.ShowNormal();
  EXPECT_EQ(label.Draws + label.SelectedDraws, 0);
  EXPECT_EQ(Screen().Text(0, 0, 4), "....");
}

TEST_F(ViewTest, DisabledViewsStayHidden) {
  Label label(ScreenRect{0, 0, 3, 0}, "Okay");
  label.Disable();
  label.Show();
  EXPECT_FALSE(label.Shown);
  EXPECT_EQ(Screen().Text(0, 0, 4), "....");
  label.Enable();
  label.Show();
  EXPECT_EQ(Screen().Text(0, 0, 4), "Okay");
  label.Disable();  // hides
  EXPECT_TRUE(label.IsDisabled());
  EXPECT_EQ(Screen().Text(0, 0, 4), "....");
}

TEST_F(ViewTest, DoneHidesAndDisables) {
  // Made with new because EndObject frees it; the pointer must not be used after that call.
  auto* label = new Label(ScreenRect{0, 0, 3, 0}, "Okay");
  EXPECT_TRUE(label->OnHeap);
  label->Show();
  Label onStack(ScreenRect{0, 1, 3, 1}, "Here");
  onStack.Show();
  // Done leaves the object alive but disabled, so the Show that follows has no effect.
  onStack.Done();
  EXPECT_TRUE(onStack.Disabled);
  onStack.Show();
  EXPECT_EQ(Screen().Text(0, 1, 4), "....");
  EndObject(label);
  EXPECT_EQ(Screen().Text(0, 0, 4), "....");
}

TEST_F(ViewTest, HitTestOnPixelsOfTheHitRectangle) {
  Label label(ScreenRect{10, 5, 19, 5}, "0123456789");
  EXPECT_FALSE(label.HitTest(80, 40));  // not shown
  label.Show();
  EXPECT_TRUE(label.HitTest(80, 40));
  EXPECT_TRUE(label.HitTest(159, 47));
  EXPECT_FALSE(label.HitTest(160, 40));
  EXPECT_FALSE(label.HitTest(80, 48));
  EXPECT_FALSE(label.HitTest(79, 40));
  // Set directly and not through Disable, which would also hide the view. HitTest has to check
  // this flag itself, even for a shown view.
  label.Disabled = true;
  EXPECT_FALSE(label.HitTest(80, 40));
}

TEST_F(ViewTest, MoveToMovesBothRectangles) {
  View view(ScreenRect{10, 5, 19, 6}, ScreenRect{12, 6, 13, 6}, "");
  view.MoveTo(0, 0);
  EXPECT_EQ(view.Bounds, (ScreenRect{0, 0, 9, 1}));
  // The hit rectangle keeps its offset from Bounds: 12 - 10 = 2 columns and 6 - 5 = 1 row.
  EXPECT_EQ(view.HitRect, (ScreenRect{2, 1, 3, 1}));
  view.MoveBy(3, 4);
  EXPECT_EQ(view.Bounds, (ScreenRect{3, 4, 12, 5}));
  EXPECT_EQ(view.HitRect, (ScreenRect{5, 5, 6, 5}));
}

class TrackClickTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    button.Show();
  }
  // The press at cell (11, 5) that the dialog loop hands to TrackClick.
  void Press() {
    Screen().Mouse(11, 5, 1);
    // The result is not needed: the call takes the press from the queue, so that the button is
    // already down when TrackClick starts.
    GetMouseX();
  }
  // Constructed with the fixture, before SetUp has started the toolkit. That works because a
  // view's constructor draws nothing.
  Label button{ScreenRect{10, 5, 15, 5}, "Button"};
};

TEST_F(TrackClickTest, ReleaseOnTheViewClicks) {
  Press();
  Screen().Mouse(12, 5, 1);
  Screen().Mouse(12, 5, 0);
  // The pixel position of the press: 11 * 8 = 88 and 5 * 8 = 40.
  button.TrackClick(88, 40);
  EXPECT_EQ(button.Actions, 1);
  EXPECT_EQ(Screen().AttrAt(10, 5), 0x1F);  // back to normal
}

TEST_F(TrackClickTest, DraggingOffAndReleasingOutsideCancels) {
  Press();
  Screen().Mouse(12, 5, 1);
  // Column 30 is outside the button's columns 10 to 15.
  Screen().Mouse(30, 5, 1);
  Screen().Mouse(30, 9, 1);
  Screen().Mouse(30, 9, 0);
  button.TrackClick(88, 40);
  EXPECT_EQ(button.Actions, 0);
  EXPECT_EQ(Screen().AttrAt(10, 5), 0x1F);
}

TEST_F(TrackClickTest, DraggingBackInBeforeReleasingClicks) {
  Press();
  Screen().Mouse(30, 5, 1);
  Screen().Mouse(30, 6, 1);
  // Back over the button with the button still held; the place of the release decides, not the
  // path to it.
  Screen().Mouse(14, 5, 1);
  Screen().Mouse(14, 5, 1);
  Screen().Mouse(14, 5, 0);
  button.TrackClick(88, 40);
  EXPECT_EQ(button.Actions, 1);
}

TEST_F(ViewTest, ViewsWithoutTrackPressClickAtOnce) {
  Label field(ScreenRect{0, 0, 3, 0}, "Edit", false);
  field.Show();
  // No mouse events are scripted: without trackPress the action runs without waiting for a
  // release.
  field.TrackClick(0, 0);
  EXPECT_EQ(field.Actions, 1);
  View plain(ScreenRect{0, 2, 3, 2}, ScreenRect{0, 2, 3, 2}, "");
  plain.Show();
  plain.Click(0, 0);  // the base Click shows the selected look: nothing to draw
  EXPECT_EQ(Screen().Text(0, 2, 4), "....");
}

class Number : public ValueView {
 public:
  explicit Number(int16_t value) : ValueView(ScreenRect{0, 0, 5, 0}, ScreenRect{0, 0, 5, 0}, "") {
    Value = value;
    ResetValue = value;
  }
  void Draw() override {
    ++Draws;
    std::string text;
    GetText(text);
    // Padded to the full width of 6 cells, so that a short number covers the rest of a longer one.
    text.resize(6, ' ');
    PushTextState();
    FullScreenTextWindow();
    WriteAt(1, 1, text);
    PopTextState();
  }
  int Draws = 0;
};

TEST_F(ViewTest, ValueViewUndoResetAndReadings) {
  Number number(7);
  number.SaveUndo();
  number.Value = 3;
  number.Undo();
  EXPECT_EQ(number.Value, 7);
  std::string text;
  number.GetText(text);
  EXPECT_EQ(text, "7");
  EXPECT_TRUE(number.IsTrue());
  EXPECT_EQ(number.GetValue(), 7);
  EXPECT_DOUBLE_EQ(number.GetReal(), 7.0);
  number.Value = 0;
  EXPECT_FALSE(number.IsTrue());
  number.Value = -120;
  number.GetText(text);
  EXPECT_EQ(text, "-120");
  // Replaces the 7 that the constructor stored as the reset value.
  number.SaveReset();
  number.Value = 5;
  number.Show();
  number.Reset();  // back to -120 and drawn again
  EXPECT_EQ(number.Value, -120);
  // One drawing by Show and one by Reset.
  EXPECT_EQ(number.Draws, 2);
  EXPECT_EQ(Screen().Text(0, 0, 6), "-120  ");
}

}  // namespace
}  // namespace mivo
