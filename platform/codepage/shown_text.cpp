#include "platform/codepage/shown_text.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "platform/codepage/cp437.h"
#include "platform/codepage/utf8.h"

namespace mivo {

namespace {

// A control character in the form a display shows.
void AppendShownControl(std::string& out, char32_t c, bool utf8) {
  if (utf8 && c < 0x80)
    AppendUtf8(out, Cp437ToUnicode(uint8_t(c)));
  else
    out += '?';
}

// Valid UTF-8: the characters stay, the control characters are shown.
std::string ShownUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const auto length = static_cast<size_t>(DecodeUtf8(text.data() + at, text.size() - at, c));
    if (IsControlCode(c))
      AppendShownControl(out, c, true);
    else
      out.append(text.substr(at, length));
    at += length;
  }
  return out;
}

}  // namespace

bool UserLocaleIsUtf8() {
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  const char* codeset = std::setlocale(LC_CTYPE, "") ? nl_langinfo(CODESET) : "";
  const bool utf8 = codeset && std::strcmp(codeset, "UTF-8") == 0;
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

std::string ShownText(std::string_view text, MessageSink sink) {
  const bool utf8 = sink.Utf8 && IsValidUtf8(text);
  if (utf8 && sink.Display) return ShownUtf8(text);
  if (utf8) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // In a UTF-8 locale the bytes from 128 up are code page 437 letters, no controls.
    if (sink.Display && IsControlCode(c) && (c < 0x80 || !sink.Utf8))
      AppendShownControl(out, c, sink.Utf8);
    else if (sink.Utf8 && c >= 0x80)
      AppendUtf8(out, Cp437ToUnicode(c));
    else
      out += char(c);
  }
  return out;
}

std::string ShownCells(std::string_view text) {
  return IsValidUtf8(text) ? Utf8ToCp437(text) : std::string(text);
}

}  // namespace mivo
