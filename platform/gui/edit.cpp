#include "platform/gui/edit.h"

#include <QLineEdit>
#include <QValidator>
#include <cstring>

namespace mivo::gui {

namespace {

// Refuses any change that would leave the text too long or with a character the
// control does not take.
class EditValidator : public QValidator {
 public:
  EditValidator(const Edit& edit, std::size_t maxBytes, QObject* parent)
      : QValidator(parent), edit_(edit), maxBytes_(maxBytes) {}

  State validate(QString& input, int&) const override {
    if (static_cast<std::size_t>(input.toUtf8().size()) > maxBytes_) return Invalid;
    for (char32_t c : input.toUcs4()) {
      if (!edit_.AcceptsCharacter(c)) return Invalid;
    }
    return Acceptable;
  }

 private:
  const Edit& edit_;
  std::size_t maxBytes_;
};

QLineEdit* LineEdit(QWidget* widget) { return static_cast<QLineEdit*>(widget); }

}  // namespace

std::string FitText(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

void Edit::SetupWindow() {
  QLineEdit* line = LineEdit(Widget());
  line->setMaxLength(static_cast<int>(textLength_ - 1));
  line->setValidator(new EditValidator(*this, textLength_ - 1, line));
}

std::string Edit::Text() const {
  return FitText(LineEdit(Widget())->text().toStdString(), textLength_ - 1);
}

void Edit::SetText(const std::string& text) {
  LineEdit(Widget())->setText(QString::fromStdString(FitText(text, textLength_ - 1)));
}

bool Edit::AcceptsCharacter(char32_t) const { return true; }

void Edit::Transfer(std::byte* entry, TransferDirection direction) {
  char* text = reinterpret_cast<char*>(entry);
  if (direction == TransferDirection::GetData) {
    std::string value = Text();
    std::memset(text, 0, textLength_);
    std::memcpy(text, value.data(), value.size());
  } else {
    SetText(std::string(text, strnlen(text, textLength_ - 1)));
  }
}

}  // namespace mivo::gui
