#include "settings/settings_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/decimal_number.h"
#include "engine/text_width.h"
#include "platform/codepage/cp437.h"
#include "platform/files/atomic_write.h"

namespace mivo {

namespace {

// The file's lines in their order: the four texts, then the six flags.
constexpr std::array TextLines = {&JobSettings::InputName, &JobSettings::OutputName,
                                  &JobSettings::HeaderText, &JobSettings::FooterText};
constexpr std::array FlagLines = {&JobSettings::StandardHeader, &JobSettings::StandardFooter,
                                  &JobSettings::CenterFooter,   &JobSettings::CenterHeader,
                                  &JobSettings::FormFeed,       &JobSettings::LineNumbers};

// A text line as it stands in the file, up to its line end (CR or LF): its first bytes,
// enough for MaxTextLength characters in either encoding, and whether more followed.
struct RawText {
  std::string Bytes;
  bool Cut = false;
};

// Reads one text line and skips its line end and whatever of it is not kept. At the end
// of the file the text is empty.
RawText ReadText(std::istream& in) {
  RawText text;
  int c;
  while ((c = in.get()) != EOF && c != '\r' && c != '\n') {
    if (text.Bytes.size() < MaxSettingsTextBytes) {
      text.Bytes.push_back(static_cast<char>(c));
    } else {
      text.Cut = true;
    }
  }
  while (c != EOF && c != '\n') c = in.get();
  return text;
}

// Whether the line is UTF-8. The start of a longer line may end inside a character.
bool IsUtf8(const RawText& text) {
  return KindOf(text.Bytes, std::nullopt, text.Cut) != TextKind::Other;
}

// The byte length of the start of UTF-8 `text` that holds at most `characters` characters.
std::size_t Utf8Start(std::string_view text, std::size_t characters) {
  for (std::size_t end = 0; end < text.size(); ++end) {
    bool starts = (static_cast<uint8_t>(text[end]) & 0xC0) != 0x80;
    if (starts && characters-- == 0) return end;
  }
  return text.size();
}

// The text of a line: its first MaxTextLength characters, in UTF-8.
std::string TextOf(const RawText& text, bool utf8) {
  if (utf8) return text.Bytes.substr(0, Utf8Start(text.Bytes, MaxTextLength));
  return Cp437TextToUtf8(std::string_view(text.Bytes).substr(0, MaxTextLength));
}

// The low 8 bits of a decimal integer with an optional sign, or nothing when the word
// is no such number. Only the low bits count, so any number of digits is fine.
std::optional<uint8_t> LowBitsOfNumber(const std::string& word) {
  std::optional<DecimalNumber> number = ParseDecimal(word);
  if (!number) return std::nullopt;
  return static_cast<uint8_t>(number->Value);
}

// One flag: blanks and line ends skipped, the next word read as a number, the rest of its
// line skipped. The end of the file reads as 0; a word that is no number gives nothing.
std::optional<bool> ReadFlag(std::istream& in) {
  int c;
  while ((c = in.get()) == ' ' || c == '\t' || c == '\r' || c == '\n') {
  }
  if (c == EOF) return false;
  std::string word;
  while (c != EOF && c > ' ') {  // up to a space or control character
    word.push_back(static_cast<char>(c));
    c = in.get();
  }
  while (c != EOF && c != '\n') c = in.get();
  std::optional<uint8_t> number = LowBitsOfNumber(word);
  if (!number) return std::nullopt;
  return *number != 0;
}

// A text as one line of the file: a line end inside it would shift every later line.
std::string_view AsLine(const std::string& text) {
  return std::string_view(text).substr(0, text.find_first_of("\r\n"));
}

std::string FileContent(const JobSettings& settings) {
  std::string content;
  for (auto text : TextLines) content.append(AsLine(settings.*text)).append("\r\n");
  for (auto flag : FlagLines) content.append(settings.*flag ? "1\r\n" : "0\r\n");
  return content;
}

}  // namespace

void LoadSettings(JobSettings& settings, const std::string& path) {
  // A folder opens as a stream but cannot be read, a pipe may never answer, a device may
  // never end: only a regular file is read.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::array<RawText, TextLines.size()> texts;
  for (RawText& text : texts) text = ReadText(in);
  bool utf8 = std::all_of(texts.begin(), texts.end(), IsUtf8);
  for (std::size_t i = 0; i < texts.size(); ++i) settings.*TextLines[i] = TextOf(texts[i], utf8);
  bool reading = true;
  for (auto flag : FlagLines) {
    std::optional<bool> value = reading ? ReadFlag(in) : std::nullopt;
    reading = value.has_value();
    settings.*flag = value.value_or(false);
  }
}

std::error_code SaveSettings(const JobSettings& settings, const std::string& path) {
  return WriteFileAtomically(path, FileContent(settings));
}

}  // namespace mivo
