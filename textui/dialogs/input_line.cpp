#include "textui/dialogs/input_line.h"

#include <algorithm>

#include "textui/core/console.h"
#include "textui/core/global_keys.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"
#include "textui/core/window.h"

namespace mivo {

namespace {
constexpr uint16_t InputLineType = 31;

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
    case Key::ClickOutside:
      return true;
    default:
      return false;
  }
}

bool EndsEditing(KeyCode key) {
  switch (key) {
    case Key::Tab:
    case Key::Enter:
    case Key::Esc:
    case Key::ShiftTab:
    case Key::PgUp:
    case Key::PgDn:
    case Key::ClickOutside:
      return true;
    default:
      return IsGlobalKey(key);
  }
}

void WaitForInput() {
  while (!MouseEventPending && !KeyPushed && !KeyPressed()) {
  }
}
}  // namespace

InputLine::InputLine(int16_t x, int16_t y, std::string_view initialText, uint8_t maxLen,
                     std::string_view name, const ControlLook& look, uint16_t typeNumber)
    : ValueView(FieldRect(x, y, maxLen), FieldRect(x, y, maxLen), name, {}, {}, false,
                typeNumber ? typeNumber : InputLineType),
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

// Through the console in full-screen mode, with the mouse hidden.
void InputLine::WriteField(std::string_view padded, uint8_t attribute) {
  HideMouse();
  PushTextState();
  FullScreenTextWindow();
  Console().TextAttr = attribute;
  WriteAt(Bounds.X1 + 1, Bounds.Y1 + 1, padded);
  PopTextState();
  ShowMouse();
}

void InputLine::Draw() {
  WriteField(Padded(Text), NormalAttr);
  SaveImage();
}

void InputLine::ShowSelected() {
  if (!Shown) return;
  HideMouse();
  DrawSelected();
  ShowMouse();
}

void InputLine::DrawSelected() {
  WriteField(Padded(Text), SelectedAttr);
  SaveSelectedImage();
}

void InputLine::Click(int16_t, int16_t) {
  if (!Shown) return;
  PushTextState();
  FullScreenTextWindow();
  Console().TextAttr = NormalAttr;
  uint8_t start = 1;
  if (MouseEventPending && PixelInRect(Bounds, MouseX, MouseY))
    start = uint8_t(std::clamp(MouseX / 8 - Bounds.X1 + 1, 1, int(MaxLen)));
  NormalCursor();
  EditHook3();
  std::string result;
  KeyCode key = 0;
  Edit(result, Text, Bounds.X1, start, Bounds.Y1, key);
  HideCursor();
  PushKey(key);
  Text = TrimRight(result);
  EditHook1();
  EditHook2();
  Draw();
  PopTextState();
}

bool InputLine::Accepts(KeyCode key) const { return !IsGlobalKey(key) && !IsEditorKey(key); }

bool NumberInputLine::Accepts(KeyCode key) const { return key >= '0' && key <= '9'; }

void InputLine::TakeHistory(std::string& buffer) {
  SetText(*this, buffer);
  EditHook2();
  EditHook3();
}

void NumberInputLine::TakeHistory(std::string&) {}

void InputLine::Edit(std::string& result, const std::string& text, int16_t x, uint8_t start,
                     int16_t y, KeyCode& key) {
  TextConsole& console = Console();
  auto placeCursor = [&](int p) { console.GotoXY(x + p, y + 1); };
  auto redraw = [&](const std::string& b) { WriteAt(x + 1, y + 1, b); };
  InsertMode ? NormalCursor() : BlockCursor();
  std::string b = Padded(text);
  int p = std::clamp(int(start), 1, int(MaxLen));
  placeCursor(p);
  KeyCode k;
  do {
    WaitForInput();
    HideMouse();
    if (MouseEventPending && PixelInRect(Bounds, MouseX, MouseY)) {
      if (ButtonsUp(2)) {
        k = Key::Right;
        p = std::clamp(MouseX / 8 - Bounds.X1, 0, int(MaxLen));
      } else {
        k = Key::F5;
      }
      MouseEventPending = false;
    } else if (MouseEventPending) {
      k = Key::ClickOutside;  // the click stays pending for the dialog loop
    } else {
      k = ReadKeyCode();
    }
    switch (k) {
      case Key::Right:
        if (p < MaxLen) ++p;
        break;
      case Key::Left:
        if (p > 1) --p;
        break;
      case Key::Home:
        p = 1;
        break;
      case Key::End: {
        p = 1;
        for (int i = MaxLen - 1; i >= 1; --i) {
          if (b[i - 1] != ' ' && b[i - 1] != '\t') {
            p = i + 1;
            break;
          }
        }
        break;
      }
      case Key::Backspace:
        if (p > 1) {
          --p;
          if (InsertMode) {
            b.erase(p - 1, 1);
            b += ' ';
          } else {
            b[p - 1] = ' ';  // the character left of the cursor, as it moves onto it
          }
          redraw(b);
        }
        break;
      case Key::Del:
        b.erase(p - 1, 1);
        b += ' ';
        redraw(b);
        break;
      case Key::Ins:
        InsertMode = !InsertMode;
        InsertMode ? NormalCursor() : BlockCursor();
        break;
      case Key::AltK:
        std::fill(b.begin() + (p - 1), b.end(), ' ');
        console.GotoXY(x + p, y + 1);
        console.Write(b.substr(p - 1));
        break;
      case Key::F5:
        if (HistoryEnabled) {
          PushTextState();
          Window* top = TopWindow;
          Window* bottom = BottomWindow;
          TopWindow = nullptr;
          ShowMouse();
          b = HistoryHook(b);
          HideMouse();
          TopWindow = top;
          BottomWindow = bottom;
          PopTextState();
          FullScreenTextWindow();
          b = Padded(b);
          TakeHistory(b);
          console.TextAttr = NormalAttr;
          redraw(b);
        }
        break;
      default:
        if (Accepts(k)) {
          if (InsertMode) {
            b.insert(b.begin() + (p - 1), char(k));
            b.resize(MaxLen);
          } else {
            b[p - 1] = char(k);
          }
          if (p < MaxLen) ++p;
          redraw(b);
        }
    }
    placeCursor(p);
    ShowMouse();
  } while (!EndsEditing(k));
  result = b;
  key = k == Key::Enter ? Key::Tab : k;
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
  if (digits.size() < field.MaxLen) digits.insert(0, field.MaxLen - digits.size(), '0');
  SetText(field, digits);
}

void EnableHistory(InputLine& field) { field.HistoryEnabled = true; }

int16_t NumberValue(std::string_view text) {
  constexpr int16_t NotANumber = 32767;
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return NotANumber;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i == text.size()) return NotANumber;
  uint16_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return NotANumber;
    value = uint16_t(value * 10 + (text[i] - '0'));
  }
  return int16_t(negative ? uint16_t(-value) : value);
}

}  // namespace mivo
