/*
 * Keeps the text of a line edit within two limits: the bytes of its transfer entry and a number of
 * characters. The validator puts each change the user makes to Accepts, while SetText cuts a text
 * to the entry and sets the character limit to suit it. Transfer goes through Text and SetText, so
 * the control needs its widget before values can move.
 */
#include "platform/gui/edit.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <cstring>

namespace mivo::gui {

namespace {

// Refuses any change that the control does not take.
class EditValidator : public QValidator {
 public:
  EditValidator(const Edit& edit, QObject* parent) : QValidator(parent), edit_(edit) {}

  State validate(QString& input, int&) const override {
    QList<uint> characters = input.toUcs4();
    return edit_.Accepts(std::u32string(characters.begin(), characters.end()),
                         static_cast<std::size_t>(input.toUtf8().size()))
               ? Acceptable
               : Invalid;
  }

 private:
  const Edit& edit_;
};

QLineEdit* LineEdit(QWidget* widget) { return static_cast<QLineEdit*>(widget); }

}  // namespace

std::string FitText(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // Steps back over UTF-8 continuation bytes until the cut falls before a lead byte. For "aé" (3
  // bytes) and a limit of 2, byte 2 is a continuation, so the end moves to 1 and "a" is left.
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

void Edit::SetupWindow() {
  QLineEdit* line = LineEdit(Widget());
  // The line edit is the validator's parent and deletes it; the validator refers back to this
  // Edit.
  line->setValidator(new EditValidator(*this, line));
}

std::string Edit::Text() const {
  return FitText(LineEdit(Widget())->text().toStdString(), entrySize_ - 1);
}

void Edit::SetText(const std::string& text) {
  QString shown = QString::fromStdString(FitText(text, entrySize_ - 1));
  // Set before the text, so that the validator already allows the new length. With a typed length
  // of 8, a text of 12 characters gives 12, and a later one of 3 gives 8 again.
  capacity_ = std::max(typedLength_, static_cast<std::size_t>(shown.toUcs4().size()));
  LineEdit(Widget())->setText(shown);
}

bool Edit::AcceptsCharacter(char32_t) const { return true; }

bool Edit::Accepts(const std::u32string& characters, std::size_t bytes) const {
  if (bytes > entrySize_ - 1 || characters.size() > capacity_) return false;
  return std::all_of(characters.begin(), characters.end(),
                     [this](char32_t c) { return AcceptsCharacter(c); });
}

void Edit::Transfer(std::byte* entry, TransferDirection direction) {
  char* text = reinterpret_cast<char*>(entry);
  if (direction == TransferDirection::GetData) {
    std::string value = Text();
    // Clearing the whole entry ends the text with a zero and leaves nothing of a longer earlier
    // value.
    std::memset(text, 0, entrySize_);
    std::memcpy(text, value.data(), value.size());
  } else {
    // The bound keeps the read inside an entry that has no terminating zero.
    SetText(std::string(text, strnlen(text, entrySize_ - 1)));
  }
}

}  // namespace mivo::gui
