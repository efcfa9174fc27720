/*
 * Runs a form as repeated passes, each with a new dialog, until Finished is set. The controls must
 * outlast the dialog, because they are stored and ended after Execute has released it.
 */
#include "textui/dialogs/form.h"
#include "textui/core/object_type.h"

#include "textui/dialogs/stack_aside.h"

namespace mivo {

Form::Form(uint16_t typeNumber) : BaseObject(TypeOr(typeNumber, ObjectType::Form)) {}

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
      // An override that leaves Finished false skips the storing and brings the dialog up for
      // another pass.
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
