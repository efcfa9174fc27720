#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace mivo {

namespace {

// One text line: up to its line end (CR or LF), the first MaxTextLength characters kept,
// the rest of the line skipped. At the end of the file the text is empty.
std::string ReadText(std::istream& in) {
  std::string text;
  int c;
  while ((c = in.get()) != EOF && c != '\r' && c != '\n') {
    if (text.size() < MaxTextLength) text.push_back(static_cast<char>(c));
  }
  while (c != EOF && c != '\n') c = in.get();
  return text;
}

// The low 8 bits of a decimal integer with an optional sign, or nothing when the word
// is no such number. Only the low bits count, so any number of digits is fine.
std::optional<uint8_t> LowBitsOfNumber(const std::string& word) {
  std::size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  if (i == word.size()) return std::nullopt;
  uint8_t value = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return std::nullopt;
    value = static_cast<uint8_t>(value * 10 + (word[i] - '0'));
  }
  return negative ? static_cast<uint8_t>(-value) : value;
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
  for (const std::string* text :
       {&settings.InputName, &settings.OutputName, &settings.HeaderText, &settings.FooterText}) {
    content.append(AsLine(*text)).append("\r\n");
  }
  for (bool flag : {settings.StandardHeader, settings.StandardFooter, settings.CenterFooter,
                    settings.CenterHeader, settings.FormFeed, settings.LineNumbers}) {
    content.append(flag ? "1\r\n" : "0\r\n");
  }
  return content;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

void LoadSettings(JobSettings& settings, const std::string& path) {
  // A folder of that name opens as a stream but cannot be read: it keeps the defaults too.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  for (std::string* text :
       {&settings.InputName, &settings.OutputName, &settings.HeaderText, &settings.FooterText}) {
    *text = ReadText(in);
  }
  bool reading = true;
  for (bool* flag : {&settings.StandardHeader, &settings.StandardFooter, &settings.CenterFooter,
                     &settings.CenterHeader, &settings.FormFeed, &settings.LineNumbers}) {
    std::optional<bool> value = reading ? ReadFlag(in) : std::nullopt;
    reading = value.has_value();
    *flag = value.value_or(false);
  }
}

std::optional<std::string> SaveSettings(const JobSettings& settings, const std::string& path) {
  auto failure = [&path](int error) {
    return "The settings could not be saved in " + path + ": " + std::strerror(error);
  };
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return failure(errno);
  // mkstemp makes the file private; a settings file gets the usual permissions.
  mode_t mask = ::umask(0);
  ::umask(mask);
  bool written =
      ::fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, FileContent(settings)) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return std::nullopt;
  if (written) error = errno;
  ::unlink(temporary.c_str());
  return failure(error);
}

}  // namespace mivo
