// How a text from outside the program (a file name, the user's text or bytes, a reason the
// system gives) is shown in a message, so that it reads right in the user's encoding and
// cannot act on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

// Whether the user's locale (LC_ALL, LC_CTYPE, LANG) encodes text in UTF-8. The program's
// own locale is left as it is.
bool UserLocaleIsUtf8();

// Where a message goes.
struct MessageSink {
  bool Utf8 = false;     // the user's locale is UTF-8
  bool Display = false;  // a person reads it as it comes: a terminal, a message box
};

// The text as the sink shows it:
// - in a UTF-8 locale a text that is valid UTF-8 stays as it is, and any other text is
//   code page 437, whose bytes from 128 up become their characters in UTF-8; in another
//   locale the bytes stay as they are;
// - on a display every control character is shown instead of acting: a code from 0 to 31
//   or 127 as the code page 437 character of its code (ESC as ←, BEL as •, LF as ◙), as
//   the full-screen dialog shows it; where the locale has no such characters, and for
//   the codes from 128 to 159 that act as controls too, as '?'.
// Into a pipe or a file the control characters stay as they are.
std::string ShownText(std::string_view text, MessageSink sink);

// The text as code page 437 cells, for the full-screen console: a text that is valid UTF-8
// becomes the cells of its characters ('?' for one without a cell), any other text is
// taken as code page 437 already. The control codes become cells like every other byte.
std::string ShownCells(std::string_view text);

// Control characters: the codes below 32, 127, and the codes from 128 to 159.
constexpr bool IsControlCode(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace mivo
