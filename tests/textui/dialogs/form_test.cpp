/*
 * Drives a form through its whole life and checks the order of its steps, what reaches the source
 * value, and the window stack around it. A small form subclass appends a word to a string in each
 * step it overrides, so one comparison covers both order and omissions. Ok leads through
 * validation and storing to the final cleanup, while Cancel goes straight to the cleanup.
 */
#include "textui/dialogs/form.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/textui/dialogs/recording_toolkit_test.h"
#include "tests/textui/screen_picture.h"
#include "textui/core/window.h"
#include "textui/dialogs/check_box.h"

namespace mivo {
namespace {

// A form of one check box that records the steps it is taken through.
class StepForm : public Form {
 public:
  void Prepare() override { Steps += "prepare "; }
  void LoadControls() override {
    Steps += "load ";
    // Loading comes before the dialog is created, so the box already holds the source value when
    // it is first drawn.
    SetChecked(Box, Source);
  }
  void CreateDialog() override {
    Steps += "create ";
    // Allocated here but not deleted by this class: the dialog's loop releases it and the pointer
    // is null after Run.
    DialogWindow = new Dialog(ScreenRect{4, 1, 72, 18}, Buttons, "Form", test_looks::Dialog);
  }
  void AddControls() override {
    Steps += "controls ";
    AddControl(*DialogWindow, Box);
  }
  void AddTexts() override {
    Steps += "texts ";
    AddText(*DialogWindow, 2, 4, "Label");
  }
  void Validate() override {
    Steps += "validate ";
    // The base class's validation still runs; the override just records the step.
    Form::Validate();
  }
  void BeforeStore() override { Steps += "before "; }
  void StoreControls() override {
    Steps += "store ";
    Source = Box.IsTrue();
  }
  void AfterStore() override { Steps += "after "; }
  void DoneControls() override {
    // Without a trailing space, since this is the last step in both expected strings.
    Steps += "done";
    Box.Done();
  }

  bool Source = false;
  std::string Steps;
  CheckBox Box{2, 6, false, "Box", 'X', ' ', test_looks::Box, true};
};

class FormTest : public RecordingToolkitTest {};

TEST_F(FormTest, OkStoresTheValuesOnce) {
  StepForm form;
  display.Keys({Key::Enter, Key::Tab, Key::Enter});  // toggle the box, Ok
  EXPECT_TRUE(form.Run());
  EXPECT_TRUE(form.Source);
  EXPECT_EQ(form.Steps, "prepare load create controls texts validate before store after done");
  EXPECT_EQ(form.DialogWindow, nullptr);  // released by its loop
  EXPECT_TRUE(form.Box.Disabled);         // ended
  EXPECT_EQ(TopWindow, nullptr);
}

TEST_F(FormTest, CancelStoresNothing) {
  StepForm form;
  form.Source = true;
  display.Keys({Key::Enter, Key::Esc, Key::Enter});  // toggle the box off, Cancel
  EXPECT_FALSE(form.Run());
  EXPECT_TRUE(form.Source);
  // Cancel also gives the box back its drawn state, so an unchanged Source alone would not prove
  // that storing was skipped; the missing steps do.
  EXPECT_EQ(form.Steps, "prepare load create controls texts done");
}

TEST_F(FormTest, TheDialogRunsOnAnEmptyStackAndTheStackComesBack) {
  const AttrPair greyOnBlue{Colors::GreyOnBlack, Colors::GreyOnBlue};
  Window under("Under", ScreenRect{0, 0, 79, 24},
               WindowLook{.FrameStyle = SingleFrame,
                          .Frame = greyOnBlue,
                          .Interior = greyOnBlue,
                          .Title = greyOnBlue,
                          .Spare = {},
                          .TitlePos = TitleTopLeft});
  under.Activate();
  StepForm form;
  // Tab leaves the only box for Ok, and Enter accepts.
  display.Keys({Key::Tab, Key::Enter});
  form.Run();
  EXPECT_EQ(TopWindow, &under);
  EXPECT_EQ(BottomWindow, &under);
  auto shown = display.FrameWith("Form");
  ASSERT_FALSE(shown.Rows.empty());
  // Text at (2, 4) in a dialog whose corner is (4, 1) appears at (6, 5).
  EXPECT_TRUE(ShowsPicture(shown.Rows, 6, 5, {"Label"}));
  EXPECT_TRUE(ShowsPicture(shown.Rows, 1, 0, {"Under"}));  // left as it was under the dialog
}

}  // namespace
}  // namespace mivo
