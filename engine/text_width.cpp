#include "engine/text_width.h"

#include "platform/codepage/clusters.h"

namespace mivo {

TextKind KindOfHighText(std::string_view text, CodeEscape escape, bool goesOn) {
  std::size_t pos = 0;
  bool multiByte = false;
  while (pos < text.size()) {
    const char byte = text[pos];
    if (escape && byte == *escape) {
      pos += 2;
    } else if (static_cast<unsigned char>(byte) < 0x80) {
      ++pos;
    } else {
      char32_t c;
      const int length = DecodeUtf8(text.data() + pos, text.size() - pos, c);
      if (length == Utf8CutShort && goesOn) break;
      if (length <= 0) return TextKind::Other;
      multiByte = true;
      pos += static_cast<std::size_t>(length);
    }
  }
  return multiByte ? TextKind::Utf8 : TextKind::Ascii;
}

ColumnFit FitInColumns(std::string_view text, std::size_t columns, CodeEscape escape, bool goesOn,
                       bool firstAlways) {
  std::size_t pos = 0, used = 0;
  while (pos < text.size()) {
    const char byte = text[pos];
    std::size_t length = 1, width = 1;
    if (escape && byte == *escape) {
      if (pos + 1 == text.size() && goesOn) return {pos, false};  // its letter is still to come
      // The code is taken whole when its escape character fits: it may end one column beyond.
      const std::size_t code = pos + 1 < text.size() ? 2 : 1;
      if (used + 1 > columns && !(firstAlways && pos == 0)) return {pos, true};
      used += code;
      pos += code;
      continue;
    }
    if (static_cast<unsigned char>(byte) >= 0x80) {
      char32_t c;
      const int sequence = DecodeUtf8(text.data() + pos, text.size() - pos, c);
      if (sequence == Utf8CutShort && goesOn) return {pos, false};
      if (sequence > 0) {
        length = static_cast<std::size_t>(sequence);
        width = static_cast<std::size_t>(CharacterColumns(c));
      }
    }
    if (used + width > columns && !(firstAlways && pos == 0)) return {pos, true};
    used += width;
    pos += length;
  }
  return {pos, false};
}

std::size_t TextColumns(std::string_view text) {
  if (KindOf(text, std::nullopt, false) != TextKind::Utf8) return text.size();
  std::size_t columns = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    const int length = DecodeUtf8(text.data() + pos, text.size() - pos, c);
    columns += c < 0x80 ? 1 : static_cast<std::size_t>(CharacterColumns(c));
    pos += static_cast<std::size_t>(length);
  }
  return columns;
}

}  // namespace mivo
