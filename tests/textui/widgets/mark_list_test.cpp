/*
 * Tests the mark list, its node chain, the variant that presses a target view, and the window that
 * hosts a list. Input is queued as scan codes or mouse clicks, and Click or Execute then runs the
 * input loop over it. A key that ends the loop comes back pushed, so tests read it with
 * ReadKeyCode before the next run. The results are read from the current item, the marks and the
 * colours on the display.
 */
#include "textui/widgets/mark_list.h"

#include <string>
#include <vector>

#include "tests/textui/widgets/widget_test.h"
#include "textui/core/key_code.h"
#include "textui/widgets/list_window.h"

namespace mivo {
namespace {

constexpr uint8_t Down = 0x50, Ins = 0x52, F3 = 0x3D;
constexpr uint8_t Normal = 0x1E, Current = 0x4F, Marked = 0x2F, Inactive = 0x3E;
// The tests see the second value of each pair on the colour page, so the four attributes must
// differ to tell the states apart.
constexpr MarkListLook Look{.Normal = {Colors::GreyOnBlack, Normal},
                            .Current = {Colors::BlackOnGrey, Current},
                            .Marked = {Colors::BlackOnGrey, Marked},
                            .CurrentInactive = {Colors::WhiteOnBlack, Inactive}};

// Five items at columns 5..14 (width 12: the bar in column 17) from row 3, all shown.
class MarkListTest : public WidgetTest {
 protected:
  // Replaces the fixture's list, so a reference from an earlier call must not be used afterwards.
  MarkList& Make(int items, bool autoRepeat = true) {
    list = std::make_unique<MarkList>(5, 3, 12, 5, Look, autoRepeat);
    for (int i = 1; i <= items; ++i) list->AddItem("item " + std::to_string(i));
    list->Show();
    return *list;
  }
  void Keys(std::initializer_list<uint8_t> scans) { RunKeysThenTab(*list, scans); }
  std::vector<std::string> MarkedTexts() {
    std::vector<std::string> texts;
    list->ForEachMarked([&](const std::string& text) { texts.push_back(text); });
    return texts;
  }
  std::unique_ptr<MarkList> list;
};

TEST_F(MarkListTest, InsTogglesTheMarkAndMovesDown) {
  MarkList& l = Make(5);
  EXPECT_TRUE(MarkedTexts().empty());
  // Ins marks item 1 and moves to 2, Down goes to 3, and Ins marks 3 and moves to 4. Item 4 is on
  // row 6, where the current colour is checked.
  Keys({Ins, Down, Ins});
  EXPECT_EQ(MarkedTexts(), (std::vector<std::string>{"item 1", "item 3"}));
  EXPECT_EQ(l.MarkedCount, 2);
  EXPECT_EQ(l.Value, 4);
  EXPECT_EQ(display.AttrAt(5, 3), Marked);
  EXPECT_EQ(display.AttrAt(5, 4), Normal);
  EXPECT_EQ(display.AttrAt(5, 6), Current);
  EXPECT_EQ(Text(5, 3, 10), "item 1    ");  // width - 2 characters per row
}

TEST_F(MarkListTest, InsOnTheLastItemMarksItAndLeavesItCurrent) {
  MarkList& l = Make(3);
  Keys({Down, Down, Ins});
  EXPECT_EQ(l.Value, 3);
  EXPECT_EQ(l.MarkedCount, 1);
  // There is no item below to move to, so a second Ins meets item 3 again and removes its mark.
  Keys({Ins});
  EXPECT_EQ(l.MarkedCount, 0);
  EXPECT_TRUE(MarkedTexts().empty());
}

TEST_F(MarkListTest, TheCurrentItemLooksInactiveWithoutTheFocus) {
  MarkList& l = Make(3);
  l.ShowSelected();
  EXPECT_EQ(display.AttrAt(5, 3), Current);
  l.ShowNormal();
  EXPECT_EQ(display.AttrAt(5, 3), Inactive);
}

TEST_F(MarkListTest, EnterChoosesAndIsPushedBack) {
  MarkList& l = Make(3);
  display.ExtendedKey(Down);
  display.Key(Key::Enter);
  // Enter sets Chosen but is not used up: the owner still finds it pushed.
  l.Click(0, 0);
  EXPECT_TRUE(l.Chosen);
  EXPECT_EQ(ReadKeyCode(), Key::Enter);
  EXPECT_EQ(l.GetText(), "item 2");
}

// Even with no item to act on, the loop ends at a key it has no use for and gives it back.
TEST_F(MarkListTest, AnEmptyListHasNoText) {
  MarkList& l = Make(0);
  EXPECT_EQ(l.GetText(), "");
  display.Type("x");
  l.Click(0, 0);
  EXPECT_EQ(ReadKeyCode(), 'x');
}

TEST_F(MarkListTest, WithoutAutoRepeatTheLoopEndsAfterOneKey) {
  MarkList& l = Make(5, false);
  display.ExtendedKey(Down);
  l.Click(0, 0);
  EXPECT_EQ(l.Value, 2);
  // Down was used up, so the loop ended because of autoRepeat and not because of a key pushed
  // back.
  EXPECT_FALSE(KeyPushed);
  display.Type("x");
  l.Click(0, 0);
  EXPECT_EQ(ReadKeyCode(), 'x');
}

TEST_F(MarkListTest, ASecondClickChooses) {
  MarkList& l = Make(5);
  PressAt(6, 5);  // item 3
  display.Key(Key::Tab);
  l.Click(0, 0);
  // Takes out the pushed Tab, which would otherwise still be waiting when the next Click starts.
  ReadKeyCode();
  EXPECT_EQ(l.Value, 3);
  EXPECT_FALSE(l.Chosen);
  PressAt(6, 5);
  display.Key(Key::Tab);
  l.Click(0, 0);
  ReadKeyCode();
  EXPECT_TRUE(l.Chosen);
}

TEST_F(MarkListTest, ResizeFollowsTheNewSize) {
  MarkList& l = Make(20);
  Keys({Down, Down, Down, Down, Down});  // item 6, the last row
  l.Hide();
  // The width grows from 12 to 16, leaving 14 text columns and putting the bar in column 5 + 16 =
  // 21. The height falls from 5 to 3. Rows that began with item 2 now end with item 4, so the
  // current item moves from 6 to 4.
  l.Resize(4, -2);
  EXPECT_EQ(l.Height, 3);
  EXPECT_EQ(l.TextWidth, 14);
  EXPECT_EQ(l.Value, 4);  // the current item stays on the rows
  EXPECT_EQ(l.Bar.Bounds.X1, 21);
  EXPECT_EQ(l.Bar.Bounds.Y2, 6);
  EXPECT_EQ(l.Bar.PageStep, 3);
}

// Walk stores the signed number of steps it managed in the Offset of the node it started from.
// Asked for 5 steps from a, it stops at c and leaves 2; one step back from c leaves -1 in c.
TEST(ListNode, WalkStopsAtTheEndsAndTellsHowFarItGot) {
  ListNode a(nullptr), b(nullptr), c(nullptr);
  ListNode::InsertAfter(&a, &b);
  ListNode::InsertAfter(&b, &c);
  EXPECT_EQ(ListNode::Walk(2, &a), &c);
  EXPECT_EQ(a.Offset, 2);
  EXPECT_EQ(ListNode::Walk(5, &a), &c);
  EXPECT_EQ(a.Offset, 2);
  EXPECT_EQ(ListNode::Walk(-1, &c), &b);
  EXPECT_EQ(c.Offset, -1);
  ListNode::Unlink(&b);
  EXPECT_EQ(a.NextNode, &c);
  EXPECT_EQ(c.PrevNode, &a);
}

class TargetMarkListTest : public WidgetTest {};

TEST_F(TargetMarkListTest, ASecondClickPressesTheTargetAndEnterIsLeftToTheOwner) {
  CountingButton target;
  TargetMarkList l(5, 3, 12, 5, Look, &target, true);
  for (const char* text : {"a", "b", "c"}) l.AddItem(text);
  l.Show();
  // Item a is already current when the list opens, so this single click counts as the second one
  // and presses the target.
  PressAt(6, 3);
  display.Key(Key::Tab);
  l.Click(0, 0);
  ReadKeyCode();
  EXPECT_EQ(target.Presses, 1);
  display.Key(Key::Enter);
  l.Click(0, 0);
  EXPECT_EQ(ReadKeyCode(), Key::Enter);
  EXPECT_FALSE(l.Chosen);
  EXPECT_EQ(target.Presses, 1);
}

class RecordingListWindow : public ListWindow {
 public:
  using ListWindow::ListWindow;
  void ProcessChoice(const std::string& text) override { Choices.push_back(text); }
  std::vector<std::string> Choices;
};

class ListWindowTest : public WidgetTest {
 protected:
  ListWindowTest() {
    // The list is built at a provisional place; the window moves it inside its frame, to column 11
    // and row 5. The test keeps a plain pointer to the button for its count and deletes neither
    // object itself.
    auto* list = new MarkList(0, 0, 20, 6, Look, true);
    for (const char* text : {"one", "two", "three"}) list->AddItem(text);
    enter = new CountingButton;
    window = std::make_unique<RecordingListWindow>("List", ScreenRect{10, 4, 34, 12}, list, enter,
                                                   test_looks::Widget);
    window->Activate();
  }
  CountingButton* enter;
  std::unique_ptr<RecordingListWindow> window;
};

// The list leaves Enter to its owner. The window takes it, presses the Enter view, passes the
// current text to ProcessChoice and leaves no key pushed.
TEST_F(ListWindowTest, EnterPressesTheEnterViewThenHandsOverTheChoice) {
  EXPECT_EQ(Text(11, 5, 3), "one");  // the list inside the frame
  display.ExtendedKey(Down);
  display.Key(Key::Enter);
  EXPECT_TRUE(window->Execute(0, 0));
  EXPECT_EQ(enter->Presses, 1);
  EXPECT_EQ(window->Choices, std::vector<std::string>{"two"});
  EXPECT_FALSE(KeyPushed);
}

TEST_F(ListWindowTest, TabIsSwallowedAndOtherKeysGiveBack) {
  display.Key(Key::Tab);
  window->Execute(0, 0);
  EXPECT_FALSE(KeyPushed);
  display.Key(Key::Esc);
  window->Execute(0, 0);
  EXPECT_EQ(ReadKeyCode(), Key::Esc);
  EXPECT_TRUE(window->Choices.empty());
}

// Closing also clears the window's List pointer, so code that runs after Execute has to expect
// null there.
TEST_F(ListWindowTest, TheCloseControlEndsTheWindowAndItsList) {
  display.ExtendedKey(F3);
  window->Execute(0, 0);
  EXPECT_FALSE(window->InStack());
  EXPECT_EQ(window->List, nullptr);
}

}  // namespace
}  // namespace mivo
