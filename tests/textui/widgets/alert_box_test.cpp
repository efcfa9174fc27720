#include "textui/widgets/alert_box.h"

#include "tests/textui/widgets/widget_test.h"
#include "textui/core/key_code.h"
#include "textui/core/mouse.h"

namespace mivo {
namespace {

using AlertBoxTest = WidgetTest;

TEST_F(AlertBoxTest, ACentredBoxWithItsMessageShowsTheMouseWhileUp) {
  HideMouse();
  HideMouse();
  int before = MouseShowCount();
  // As Alert builds it for a message of 26 characters: 30 x 7 centred on 80 x 25.
  auto* box = new AlertBox(30, 7, 15, 4, {Colors::BlackOnGrey, Colors::YellowOnRed},
                           {Colors::GreyOnBlack, Colors::WhiteOnBlue});
  AddText(*box, 3, 2, "Temporary file still exist");
  box->Activate();
  EXPECT_GT(MouseShowCount(), 0);
  EXPECT_EQ(box->Bounds, (ScreenRect{25, 9, 55, 16}));
  EXPECT_NE(display.Line(9).find("!!! ALERT !!!"), std::string::npos) << display.Line(9);
  EXPECT_EQ(Text(28, 11, 26), "Temporary file still exist");
  EXPECT_EQ(Text(40, 13, 2), "Ok");
  EXPECT_EQ(display.AttrAt(40, 13), 78);  // the first colour attribute
  display.Key(Key::Esc);                  // Cancel is disabled: Esc does nothing
  display.Key(Key::Enter);
  box->Execute(0, 0);
  EXPECT_EQ(MouseShowCount(), before);
  EXPECT_EQ(Text(28, 11, 26), std::string(26, ' '));
}

TEST_F(AlertBoxTest, AlertWaitsForOk) {
  display.Key(Key::Enter);
  Alert("message");
  EXPECT_TRUE(display.ScriptDone());
  EXPECT_EQ(TopWindow, nullptr);
}

}  // namespace
}  // namespace mivo
