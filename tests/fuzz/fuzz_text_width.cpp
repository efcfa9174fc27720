// Measuring in columns against its own promises, on random bytes, page widths, escape
// characters and texts cut short as by the end of a read piece. Any text: the start that
// fits lies inside the text, grows with the columns, and ends only where a character does
// not fit or where the text (or what is read of it) ends. A UTF-8 text: that start is whole
// characters, no wider than the columns (a first unit too wide by itself excepted), and the
// character after it does not fit. The quick measure of plain text, in each of its readings,
// agrees with the cells wherever it takes a text for plain.
#include "engine/text_width.h"
#include "platform/codepage/plain_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, std::size_t columns, bool goesOn) {
  std::fprintf(stderr, "%s (%zu columns%s)\n", what, columns, goesOn ? ", text goes on" : "");
  std::abort();
}

// The first character of `text` with the characters of no width after it.
std::string_view FirstCharacter(std::string_view text, bool goesOn) {
  return text.substr(0, mivo::FitInColumns(text, true, 0, 0, std::nullopt, goesOn, true).Bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::size_t columns = data.ConsumeIntegralInRange<std::size_t>(0, 300);
  const bool firstAlways = data.ConsumeBool();
  const mivo::CodeEscape escape =
      data.ConsumeBool() ? mivo::CodeEscape(data.ConsumeIntegral<char>()) : std::nullopt;
  const std::string text = data.ConsumeRemainingBytesAsString();
  // The text again, followed by slack of continuation bytes, which must not count.
  const std::string buffer = text + std::string(mivo::PlainTextSlack, '\xB7');
  const std::string_view inBuffer(buffer.data(), text.size());
  for (auto reading : {mivo::PlainTextReading::Fastest, mivo::PlainTextReading::Avx2,
                       mivo::PlainTextReading::Sse2, mivo::PlainTextReading::Characters}) {
    const mivo::PlainTextFit plain = mivo::FitPlainText(text, columns, reading);
    const mivo::PlainTextFit slack =
        mivo::FitPlainText(inBuffer, columns, reading, mivo::AfterText::Slack);
    if (slack.Plain != plain.Plain || slack.Columns != plain.Columns || slack.Bytes != plain.Bytes)
      Fail("plain text measured differently before slack", columns, false);
    if (!plain.Plain) continue;
    const bool utf8 = mivo::KindOf(text, std::nullopt, false) == mivo::TextKind::Utf8;
    if (plain.Utf8 != utf8) Fail("plain text judged in the wrong encoding", columns, false);
    if (plain.Columns != mivo::TextColumns(text)) Fail("plain text measured wrong", columns, false);
    if (plain.Bytes != mivo::FitInColumns(text, utf8, 0, columns, std::nullopt, false, false).Bytes)
      Fail("plain text fitted differently from its cells", columns, false);
  }
  for (bool goesOn : {false, true}) {
    const bool utf8 = mivo::KindOf(text, escape, goesOn) == mivo::TextKind::Utf8;
    const mivo::ColumnFit fit =
        mivo::FitInColumns(text, utf8, 0, columns, escape, goesOn, firstAlways);
    if (fit.Bytes > text.size()) Fail("the fit ends beyond the text", columns, goesOn);
    if (mivo::FitInColumns(text, utf8, 0, columns + 1, escape, goesOn, firstAlways).Bytes <
        fit.Bytes)
      Fail("a wider page takes less", columns, goesOn);
    if (!fit.Full && !goesOn && fit.Bytes != text.size() && text[fit.Bytes] != '\f')
      Fail("the fit stops for nothing", columns, goesOn);
    if (escape || mivo::KindOf(text, escape, goesOn) != mivo::TextKind::Utf8) continue;

    const std::string_view taken = std::string_view(text).substr(0, fit.Bytes);
    if (mivo::KindOf(taken, std::nullopt, false) == mivo::TextKind::Other)
      Fail("the fit ends inside a character", columns, goesOn);
    const std::size_t width = mivo::TextColumns(taken);
    const std::string_view first = FirstCharacter(text, goesOn);
    // Only a first unit too wide by itself (taken so that the line carries text) may make
    // the line reach past the edge; what follows it still ends where the columns do.
    if (width > columns && !(firstAlways && mivo::TextColumns(first) > columns))
      Fail("the fit is too wide", columns, goesOn);
    if (fit.Full) {
      const std::string_view rest = std::string_view(text).substr(fit.Bytes);
      const std::string_view next = FirstCharacter(rest, goesOn);
      if (mivo::TextColumns(std::string(taken) + std::string(next)) <= columns)
        Fail("the next character would have fitted", columns, goesOn);
    }
  }
  return 0;
}
