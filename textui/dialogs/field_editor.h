// The field editor's key step: what one key does to the text of an input line, without
// the screen. The buffer is the text padded to the field's length; the cursor is 1-based.
#pragma once

#include <string>

#include "textui/core/key_code.h"

namespace mivo {

struct FieldEdit {
  std::string Buffer;
  int Cursor = 1;
  bool InsertMode = true;
};

// What the screen must show after the step.
enum class FieldChange {
  None,         // nothing, or only the cursor moved
  Text,         // the whole field
  TextAfter,    // the field from the cursor on (Alt-K)
  CursorShape,  // insert and overwrite mode changed places (Ins)
};

// Right, Left, Home, End, Backspace, Del, Ins and Alt-K edit; any other key is typed as a
// character when `typed` is true (the kind of field accepts it) and is ignored otherwise.
FieldChange EditStep(FieldEdit& edit, KeyCode key, bool typed);

}  // namespace mivo
