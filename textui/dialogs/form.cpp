#include "textui/dialogs/form.h"

#include "textui/core/window.h"

namespace mivo {

bool FormAccepted = false;

namespace {
constexpr uint16_t FormType = 56;

// The window stack and the active dialog as they were before a pass; the dialog of the
// pass runs on an empty stack and they come back afterwards, also when the program ends
// from inside the dialog.
class StackAside {
 public:
  StackAside() : dialog_(ActiveDialog), top_(TopWindow), bottom_(BottomWindow) {
    ActiveDialog = nullptr;
    TopWindow = nullptr;
    BottomWindow = nullptr;
  }
  ~StackAside() {
    ActiveDialog = dialog_;
    TopWindow = top_;
    BottomWindow = bottom_;
  }

 private:
  Dialog* dialog_;
  Window* top_;
  Window* bottom_;
};
}  // namespace

Form::Form(uint16_t typeNumber) : BaseObject(typeNumber ? typeNumber : FormType) {}

void Form::Run() {
  Prepare();
  LoadControls();
  do {
    CreateDialog();
    AddControls();
    AddTexts();
    bool accepted = false;
    {
      StackAside aside;
      DialogWindow->Activate();
      try {
        accepted = DialogWindow->Execute(0, 0);  // releases the dialog
      } catch (...) {
        EndObject(DialogWindow);  // the program ends from inside the dialog
        DialogWindow = nullptr;
        throw;
      }
      DialogWindow = nullptr;
    }
    FormAccepted = accepted;
    if (accepted) {
      Validate();
      if (Finished) {
        BeforeStore();
        StoreControls();
        AfterStore();
      }
    } else {
      Finished = true;
    }
    DoneControls();
  } while (!Finished);
}

}  // namespace mivo
