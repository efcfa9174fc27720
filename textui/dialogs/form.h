// Form: the object a generated dialog unit derives from. It owns the controls of one
// dialog and runs the dialog in ten overridable steps: prepare, load the values into the
// controls, create the dialog window, add the controls and the texts, run the dialog
// loop, validate, store the values back (between BeforeStore and AfterStore), and end the
// controls.
#pragma once

#include <cstdint>

#include "textui/core/base_object.h"
#include "textui/dialogs/dialog.h"

namespace mivo {

class Form : public BaseObject {
 public:
  explicit Form(uint16_t typeNumber = 0);

  // Passes until Finished: on Ok, Validate and (when finished) store; on Cancel nothing is
  // stored. Every pass ends the controls. Answers whether the last pass was accepted.
  virtual bool Run();
  virtual void Prepare() {}
  virtual void LoadControls() {}
  virtual void CreateDialog() {}  // a heap Dialog into DialogWindow
  virtual void AddControls() {}
  virtual void AddTexts() {}
  virtual void Validate() { Finished = true; }
  virtual void StoreControls() {}
  virtual void AfterStore() {}
  virtual void BeforeStore() {}
  virtual void DoneControls() {}

  Dialog* DialogWindow = nullptr;  // the dialog of the current pass
  bool Finished = false;
};

}  // namespace mivo
