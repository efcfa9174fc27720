/*
 * Tests a scrolling list with one current item: its keys, its mouse clicks, its scroll bar and the
 * target view it presses. Current and Top count items from 1, and Top is the item on the first
 * row. Click runs the loop over queued input until something ends it, leaving a key or a mouse
 * event for the owner where the list has no use for it.
 */
#include "textui/widgets/select_list.h"

#include <string>

#include "tests/textui/widgets/widget_test.h"
#include "textui/core/key_code.h"

namespace mivo {
namespace {

constexpr uint8_t Normal = 0x1E, Current = 0x4F;
constexpr ControlLook Look{.Normal = {Colors::GreyOnBlack, Normal},
                           .Selected = {Colors::BlackOnGrey, Current}};

// Items at columns 5..14 from row 3; `height` 4 shows rows 3..7; the bar in column 15.
class SelectListTest : public WidgetTest {
 protected:
  // The last row is 3 + height, so height 4 gives five rows. Replacing the fixture's list ends the
  // life of the one returned before.
  SelectList& MakeList(int items, uint8_t height = 4) {
    list = std::make_unique<SelectList>(5, 3, "list", 10, height, Look, &target);
    for (int i = 1; i <= items; ++i) list->AddItem("item " + std::to_string(i));
    list->Show();
    return *list;
  }
  void Keys(std::initializer_list<uint8_t> scans) { RunKeysThenTab(*list, scans); }
  std::string Row(int row) const { return Text(5, row, 10); }

  // Declared before the list, so it is destroyed after the list that holds its address.
  CountingButton target;
  std::unique_ptr<SelectList> list;
};

constexpr uint8_t Up = 0x48, Down = 0x50, PgUp = 0x49, PgDn = 0x51;

TEST_F(SelectListTest, StartsOnTheFirstItemAndCutsLongItems) {
  SelectList& l = MakeList(0);
  EXPECT_EQ(l.GetText(), "");
  // Current is 0 while there are no items; the first AddItem makes it 1.
  EXPECT_EQ(l.Current, 0);
  l.AddItem("a text longer than ten");
  EXPECT_EQ(l.Current, 1);
  EXPECT_EQ(l.GetText(), "a text lon");
}

TEST_F(SelectListTest, KeysMoveTheCurrentItemAndScroll) {
  struct {
    const char* Name;
    std::initializer_list<uint8_t> Keys;
    int Current, Top;
  } cases[] = {
      {"down", {Down, Down}, 3, 1},
      {"down past the last row scrolls", {Down, Down, Down, Down, Down, Down}, 7, 3},
      {"up at the first item", {Up}, 1, 1},
      {"page down", {PgDn}, 5, 5},
      {"page down twice", {PgDn, PgDn}, 9, 9},
      {"page down to the end keeps the last page full", {PgDn, PgDn, PgDn, PgDn, PgDn}, 20, 16},
      {"page up back to the start", {PgDn, PgDn, PgUp, PgUp}, 1, 1},
      {"down then up above the top scrolls back", {PgDn, Up}, 4, 4},
  };
  // Six Downs reach item 7, and with five rows the top becomes 7 - 4 = 3. A page is 4 items, so
  // one row of the old page stays in view: 1, 5, 9, 13, 17, and then 20 instead of 21. The highest
  // top is 20 - 4 = 16, which keeps the last page full.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SelectList& l = MakeList(20);
    Keys(c.Keys);
    EXPECT_EQ(l.Current, c.Current);
    EXPECT_EQ(l.Top, c.Top);
    EXPECT_EQ(l.Bar.Value, c.Current);
    // The rows show items Top.., the current one in its colour.
    for (int row = 0; row <= 4; ++row) {
      int item = l.Top + row;
      std::string expected = "item " + std::to_string(item);
      expected.resize(10, ' ');
      EXPECT_EQ(Row(3 + row), expected);
      EXPECT_EQ(display.AttrAt(5, 3 + row), item == l.Current ? Current : Normal) << "row " << row;
    }
    l.Hide();
  }
}

TEST_F(SelectListTest, AShortListHasNoBarAndStopsAtItsLastItem) {
  SelectList& l = MakeList(3);
  EXPECT_TRUE(l.Bar.IsDisabled());
  Keys({Down, Down, Down, Down});
  EXPECT_EQ(l.Current, 3);
  l.Hide();
  // From here on `l` refers to a destroyed list.
  SelectList& m = MakeList(3);
  Keys({PgDn});
  EXPECT_EQ(m.Current, 3);
  EXPECT_EQ(m.Top, 1);
  EXPECT_EQ(Row(3), "item 1    ");
}

TEST_F(SelectListTest, ABarShowsWhenTheItemsDoNotFit) {
  SelectList& l = MakeList(6);
  EXPECT_FALSE(l.Bar.IsDisabled());
  EXPECT_EQ(display.CharAt(15, 3), 30);
  EXPECT_EQ(display.CharAt(15, 7), 31);
}

TEST_F(SelectListTest, AClickMakesAnItemCurrentAndASecondClickPressesTheTarget) {
  SelectList& l = MakeList(5);
  PressAt(7, 5);  // item 3
  display.Key(Key::Tab);
  l.Click(0, 0);
  ReadKeyCode();
  EXPECT_EQ(l.Current, 3);
  EXPECT_EQ(target.Presses, 0);
  PressAt(7, 5);
  // No closing key is queued this time: pressing the target ends the loop.
  l.Click(0, 0);
  EXPECT_EQ(target.Presses, 1);
  EXPECT_EQ(display.AttrAt(5, 5), Current);
}

TEST_F(SelectListTest, TheListFollowsItsBar) {
  SelectList& l = MakeList(20);
  PressAt(15, 7);  // the bar's end arrow
  // The arrow raises the bar's value to 2, and the list brings that item to its first row. The
  // Down key would have left Top at 1, since item 2 was already in view.
  l.Click(0, 0);
  EXPECT_FALSE(MouseEventPending);
  EXPECT_EQ(l.Top, 2);
  EXPECT_EQ(l.Current, 2);
  EXPECT_EQ(Row(3), "item 2    ");
  EXPECT_EQ(display.AttrAt(5, 3), Current);
}

TEST_F(SelectListTest, AClickOutsideEndsTheLoopForTheOwner) {
  SelectList& l = MakeList(5);
  PressAt(40, 20);
  l.Click(0, 0);
  // The click is still pending, so the owner can pass it to the view it belongs to.
  EXPECT_TRUE(MouseEventPending);
  EXPECT_EQ(l.Current, 1);
}

// The x is dropped and the loop goes on; Esc ends it and stays available to the owner.
TEST_F(SelectListTest, OtherKeysAreIgnoredAndLeavingKeysPushedBack) {
  SelectList& l = MakeList(5);
  display.Type("x");
  display.Key(Key::Esc);
  l.Click(0, 0);
  EXPECT_EQ(ReadKeyCode(), Key::Esc);
  EXPECT_EQ(l.Current, 1);
}

}  // namespace
}  // namespace mivo
