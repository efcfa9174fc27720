// InputLine: the one-line text field of the dialogs. It shows its text padded to MaxLen
// cells and, when its dialog gives it the focus, runs its own editor (insert and
// overwrite, cursor keys, Del, Backspace, Alt-K, mouse clicks) until a key that leaves the
// field, which it pushes back for the dialog loop. NumberInputLine types digits only and
// reads its text as a 16-bit number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "textui/core/key_code.h"
#include "textui/core/look.h"
#include "textui/core/value_view.h"

namespace mivo {

struct FieldEdit;

class InputLine : public ValueView {
 public:
  // Occupies columns x .. x + maxLen of row y (one cell more than the text). The name is
  // the view's caption, never drawn.
  InputLine(int16_t x, int16_t y, std::string_view initialText, uint8_t maxLen,
            std::string_view name, const ControlLook& look, uint16_t typeNumber = 0);

  void Done(bool dispose = false) override;  // frees the texts; the view is not hidden
  void Draw() override;
  void ShowSelected() override;
  void DrawSelected() override;
  void Click(int16_t x, int16_t y) override;  // edits the field
  void SaveUndo() override;
  void Undo() override;
  void Reset() override;
  void GetText(std::string& text) override;
  int16_t GetValue() override;
  void SaveReset() override;

  // The editor loop: edits `text` in the field at (x, y) from position `start` (1-based)
  // until a leaving key; `result` is the padded buffer and `key` the leaving key (Enter
  // reported as Tab).
  virtual void Edit(std::string& result, const std::string& text, int16_t x, uint8_t start,
                    int16_t y, KeyCode& key);
  // F5 while history is enabled; the kinds with a history override it.
  virtual std::string HistoryHook(const std::string& text);
  // Where a kind of field joins in around its editing (each does nothing here): a field
  // that checks or follows its text overrides them.
  virtual void EditHook1() {}  // after Edit
  virtual void EditHook2() {}  // after Edit and after a history pick
  virtual void EditHook3() {}  // before Edit and after a history pick

  std::string Text;
  std::string ResetText;
  std::optional<std::string> UndoText;  // none until the first SaveUndo
  uint8_t MaxLen;
  uint8_t NormalAttr;
  uint8_t SelectedAttr;
  bool InsertMode = true;
  bool HistoryEnabled = false;

 protected:
  // Whether the editor types this key as a character (the number kind: digits only).
  virtual bool Accepts(KeyCode key) const;
  // The number kind replaces only its buffer after a history pick.
  virtual void TakeHistory(std::string& buffer);
  std::string Padded(std::string_view text) const;
  void WriteField(std::string_view padded, uint8_t attribute);

 private:
  // The next key of the editor; a mouse click in the field moves the cursor first.
  KeyCode NextEditKey(FieldEdit& edit);
  // F5: the history replaces the buffer, which is drawn again in the field at (x, y).
  void PickHistory(std::string& buffer, int16_t x, int16_t y);
};

class NumberInputLine : public InputLine {
 public:
  using InputLine::InputLine;

 protected:
  bool Accepts(KeyCode key) const override;
  void TakeHistory(std::string& buffer) override;
};

// The text cut to MaxLen characters; nothing is redrawn.
void SetText(InputLine& field, std::string_view text);
// The decimal form of n with "0"s in front up to MaxLen characters, then SetText.
void SetNumber(InputLine& field, int16_t n);
void EnableHistory(InputLine& field);
// The signed 16-bit number written in the text (leading spaces, an optional sign, decimal
// digits to the end, taken modulo 65536), or 32767 when the text is no such number.
int16_t NumberValue(std::string_view text);

}  // namespace mivo
