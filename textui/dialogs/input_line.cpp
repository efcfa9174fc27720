/*
 * Edits one line of text inside a dialog. Click, which the dialog loop calls, picks the starting
 * cell, runs Edit on a padded copy of Text, pushes the leaving key back and keeps the trimmed
 * result. Edit takes its keys from NextEditKey, which also turns mouse clicks into keys, hands
 * them to EditStep and redraws what that step reports as changed. Derived fields steer this
 * through Accepts, TakeHistory, HistoryHook and the edit hooks.
 */
#include "textui/dialogs/input_line.h"

#include <algorithm>

#include "base/decimal_number.h"
#include "textui/core/console.h"
#include "textui/core/global_keys.h"
#include "textui/core/mouse.h"
#include "textui/core/object_type.h"
#include "textui/core/screen.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"
#include "textui/core/wait_for_input.h"
#include "textui/dialogs/field_editor.h"
#include "textui/dialogs/stack_aside.h"

namespace mivo {

namespace {
ScreenRect FieldRect(int16_t x, int16_t y, uint8_t maxLen) {
  return ScreenRect{x, y, int16_t(x + maxLen), y};
}

// Keys the editor never types as characters.
bool IsEditorKey(KeyCode key) {
  switch (key) {
    case Key::Backspace:
    case Key::Tab:
    case Key::Enter:
    case Key::Esc:
    case Key::ShiftTab:
    case Key::AltK:
    case Key::F5:
    case Key::Home:
    case Key::Up:
    case Key::PgUp:
    case Key::Left:
    case Key::Right:
    case Key::End:
    case Key::Down:
    case Key::PgDn:
    case Key::Ins:
    case Key::Del:
    case Key::ClickOutside: return true;
    default: return false;
  }
}

// Global keys leave the field too, so that the dialog loop receives them. A key that only
// IsEditorKey names, such as Up, is neither typed nor a reason to leave.
bool EndsEditing(KeyCode key) {
  switch (key) {
    case Key::Tab:
    case Key::Enter:
    case Key::Esc:
    case Key::ShiftTab:
    case Key::PgUp:
    case Key::PgDn:
    case Key::ClickOutside: return true;
    default: return IsGlobalKey(key);
  }
}

}  // namespace

InputLine::InputLine(int16_t x, int16_t y, std::string_view initialText, uint8_t maxLen,
                     std::string_view name, const ControlLook& look, uint16_t typeNumber)
    : ValueView(FieldRect(x, y, maxLen), FieldRect(x, y, maxLen), name, {}, {}, false,
                TypeOr(typeNumber, ObjectType::InputLine)),
      Text(initialText),
      ResetText(initialText),
      MaxLen(maxLen),
      NormalAttr(look.Normal.Pick()),
      SelectedAttr(look.Selected.Pick()) {}

void InputLine::Done(bool dispose) {
  Text.clear();
  ResetText.clear();
  UndoText.reset();
  BaseObject::Done(dispose);
}

std::string InputLine::Padded(std::string_view text) const {
  std::string padded(text.substr(0, MaxLen));
  padded.resize(MaxLen, ' ');
  return padded;
}

void InputLine::WriteField(std::string_view padded, uint8_t attribute) {
  // Bounds count cells from 0 and the screen writer from 1, hence the + 1 on both axes.
  WriteOnScreen(Bounds.X1 + 1, Bounds.Y1 + 1, padded, attribute);
}

void InputLine::Draw() {
  WriteField(Padded(Text), NormalAttr);
  SaveImage();
}

void InputLine::ShowSelected() {
  if (!Shown) return;
  MouseHidden hidden;
  DrawSelected();
}

void InputLine::DrawSelected() {
  WriteField(Padded(Text), SelectedAttr);
  SaveSelectedImage();
}

void InputLine::Click(int16_t, int16_t) {
  if (!Shown) return;
  SavedTextState state;
  FullScreenTextWindow();
  Console().TextAttr = NormalAttr;
  uint8_t start = 1;
  // A click still pending from the dialog loop chooses the start: with X1 at 10, a click on cell
  // 12 gives position 3. The clamp keeps a click on the extra cell behind the text at MaxLen.
  if (MouseEventPending && PixelInRect(Bounds, MouseX, MouseY))
    start = uint8_t(std::clamp(CellOfPixel(MouseX) - Bounds.X1 + 1, 1, int(MaxLen)));
  NormalCursor();
  EditHook3();
  std::string result;
  KeyCode key = 0;
  Edit(result, Text, Bounds.X1, start, Bounds.Y1, key);
  HideCursor();
  // The dialog loop reads this key next and moves the focus by it.
  PushKey(key);
  // The result is padded to MaxLen, so the trailing blanks are cut again, typed ones included.
  Text = TrimRight(result);
  EditHook1();
  EditHook2();
  Draw();
}

bool InputLine::Accepts(KeyCode key) const { return !IsGlobalKey(key) && !IsEditorKey(key); }

bool NumberInputLine::Accepts(KeyCode key) const { return key >= '0' && key <= '9'; }

void InputLine::TakeHistory(std::string& buffer) {
  // Text is set before the hooks run, so that they see the picked value. It carries the padding
  // until Click trims the final result.
  SetText(*this, buffer);
  EditHook2();
  EditHook3();
}

void NumberInputLine::TakeHistory(std::string&) {}

void InputLine::Edit(std::string& result, const std::string& text, int16_t x, uint8_t start,
                     int16_t y, KeyCode& key) {
  TextConsole& console = Console();
  // The keys change this copy, not Text. MaxLen must be at least 1, as std::clamp needs a lower
  // bound that is not above the upper one.
  FieldEdit edit{Padded(text), std::clamp(int(start), 1, int(MaxLen)), InsertMode};
  InsertMode ? NormalCursor() : BlockCursor();
  console.GotoXY(x + edit.Cursor, y + 1);
  KeyCode k;
  do {
    WaitForInput();
    // Made anew in each turn and only after the wait, so the editor does not hide the mouse cursor
    // while it waits for input.
    MouseHidden hidden;
    k = NextEditKey(edit);
    if (k == Key::F5) {
      if (HistoryEnabled) PickHistory(edit.Buffer, x, y);
    } else {
      switch (EditStep(edit, k, Accepts(k))) {
        case FieldChange::Text: WriteAt(x + 1, y + 1, edit.Buffer); break;
        case FieldChange::TextAfter:
          // Only the blanks from the cursor on are written: at position 4 of a field of 10 that is
          // seven cells.
          console.GotoXY(x + edit.Cursor, y + 1);
          console.Write(edit.Buffer.substr(edit.Cursor - 1));
          break;
        case FieldChange::CursorShape:
          // Kept in the field, so the chosen mode also holds for the next edit.
          InsertMode = edit.InsertMode;
          InsertMode ? NormalCursor() : BlockCursor();
          break;
        case FieldChange::None: break;
      }
    }
    console.GotoXY(x + edit.Cursor, y + 1);
  } while (!EndsEditing(k));
  result = edit.Buffer;
  // Passed on as Enter, the key would make the dialog loop click this field and start the editor
  // again; Tab moves to the next control.
  key = k == Key::Enter ? Key::Tab : k;
}

// A click in the field places the cursor on the clicked cell (a click with the right
// button asks for the history); a click elsewhere ends the edit and stays pending for the
// dialog loop.
KeyCode InputLine::NextEditKey(FieldEdit& edit) {
  if (!MouseEventPending) return ReadKeyCode();
  if (!PixelInRect(Bounds, MouseX, MouseY)) return Key::ClickOutside;
  const bool right = !ButtonsUp(2);
  MouseEventPending = false;
  if (right) return Key::F5;
  // Sets the cell before the target, because the returned Right steps one further: with X1 at 10,
  // a click on cell 12 gives 2 and then 3. A click on the first cell gives 0, which Right turns
  // into 1 before the cursor is placed; at MaxLen Right stays put.
  edit.Cursor = std::clamp(CellOfPixel(MouseX) - Bounds.X1, 0, int(MaxLen));
  return Key::Right;
}

// The history runs over the screen as it is, with the mouse cursor shown.
void InputLine::PickHistory(std::string& buffer, int16_t x, int16_t y) {
  {
    SavedTextState state;
    StackAside aside;
    MouseShown shown;
    buffer = HistoryHook(buffer);
  }
  FullScreenTextWindow();
  // HistoryHook may answer with another length, while EditStep and the cursor limits count on
  // exactly MaxLen characters.
  buffer = Padded(buffer);
  TakeHistory(buffer);
  Console().TextAttr = NormalAttr;
  WriteAt(x + 1, y + 1, buffer);
}

std::string InputLine::HistoryHook(const std::string& text) { return text; }

void InputLine::SaveUndo() { UndoText = Text; }

void InputLine::Undo() {
  if (UndoText) Text = *UndoText;
}

void InputLine::Reset() {
  Text = ResetText;
  Hide();
  Show();
}

void InputLine::GetText(std::string& text) { text = Text; }

int16_t InputLine::GetValue() { return NumberValue(Text); }

void InputLine::SaveReset() { ResetText = Text; }

void SetText(InputLine& field, std::string_view text) {
  field.Text = std::string(text.substr(0, field.MaxLen));
}

void SetNumber(InputLine& field, int16_t n) {
  std::string digits = std::to_string(n);
  // With MaxLen 4, the number 7 becomes "0007". The test keeps the unsigned subtraction from
  // wrapping round.
  if (digits.size() < field.MaxLen) digits.insert(0, field.MaxLen - digits.size(), '0');
  SetText(field, digits);
}

void EnableHistory(InputLine& field) { field.HistoryEnabled = true; }

int16_t NumberValue(std::string_view text) {
  constexpr int16_t NotANumber = 32767;
  std::optional<DecimalNumber> number = ParseDecimal(WithoutLeadingBlanks(text));
  // The cast keeps the low 16 bits, so "65535" reads as -1. The text "32767" cannot be told from
  // one that is no number.
  return number ? static_cast<int16_t>(number->Value) : NotANumber;
}

}  // namespace mivo
