#include "textui/dialogs/field_editor.h"

#include <algorithm>

namespace mivo {

namespace {
// The cell after the last character of the text, not looking at the field's last cell.
int EndOfText(const std::string& buffer) {
  for (int i = int(buffer.size()) - 1; i >= 1; --i)
    if (buffer[i - 1] != ' ' && buffer[i - 1] != '\t') return i + 1;
  return 1;
}
}  // namespace

FieldChange EditStep(FieldEdit& edit, KeyCode key, bool typed) {
  std::string& b = edit.Buffer;
  int& p = edit.Cursor;
  const int length = int(b.size());
  switch (key) {
    case Key::Right:
      if (p < length) ++p;
      return FieldChange::None;
    case Key::Left:
      if (p > 1) --p;
      return FieldChange::None;
    case Key::Home: p = 1; return FieldChange::None;
    case Key::End: p = EndOfText(b); return FieldChange::None;
    case Key::Backspace:
      if (p <= 1) return FieldChange::None;
      --p;
      if (edit.InsertMode) {
        b.erase(p - 1, 1);
        b += ' ';
      } else {
        b[p - 1] = ' ';  // the character left of the cursor, as it moves onto it
      }
      return FieldChange::Text;
    case Key::Del:
      b.erase(p - 1, 1);
      b += ' ';
      return FieldChange::Text;
    case Key::Ins: edit.InsertMode = !edit.InsertMode; return FieldChange::CursorShape;
    case Key::AltK: std::fill(b.begin() + (p - 1), b.end(), ' '); return FieldChange::TextAfter;
    default:
      if (!typed) return FieldChange::None;
      if (edit.InsertMode) {
        b.insert(b.begin() + (p - 1), char(key));
        b.resize(length);
      } else {
        b[p - 1] = char(key);
      }
      if (p < length) ++p;
      return FieldChange::Text;
  }
}

}  // namespace mivo
