#include "textui/dialogs/form.h"

#include "textui/dialogs/stack_aside.h"

namespace mivo {

namespace {
constexpr uint16_t FormType = 56;
}  // namespace

Form::Form(uint16_t typeNumber) : BaseObject(typeNumber ? typeNumber : FormType) {}

bool Form::Run() {
  Prepare();
  LoadControls();
  bool accepted = false;
  do {
    CreateDialog();
    AddControls();
    AddTexts();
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
  return accepted;
}

}  // namespace mivo
