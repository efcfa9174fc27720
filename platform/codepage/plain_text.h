// The quick measure of a text made only of plain characters (see PlainColumns): letters of
// the alphabets, CJK ideographs and the like, each a cluster by itself, with no control
// byte, no mark and no emoji. Such a text is most of what people print; it is judged and
// measured in one pass over blocks of bytes, where the cell by cell walk of line_cells.h
// would look at each character.
#pragma once

#include <cstddef>
#include <string_view>

namespace mivo {

struct PlainTextFit {
  bool Plain;  // the text is valid UTF-8 and each of its characters is plain (else no more)
  bool Utf8;   // and it holds a character of more than one byte
  std::size_t Columns;     // of the whole text
  std::size_t Bytes;       // of its longest start that takes at most the columns asked for
  std::size_t FitColumns;  // the columns of that start
};

// How the bytes are read: by the fastest instructions the processor has (AVX-512, AVX2 or
// SSE2), or (for tests and benchmarks) by AVX2, by those every x86-64 processor has, or one
// character at a time. Each gives the same result; one the processor lacks gives way to the
// next.
enum class PlainTextReading { Fastest, Avx2, Sse2, Characters };

// What follows the text in memory: nothing that may be read, or at least PlainTextSlack
// bytes that may (the slack after the lines of a buffer), so that its last block is read
// in place. What the slack holds makes no difference.
enum class AfterText { Nothing, Slack };
inline constexpr std::size_t PlainTextSlack = 64;

// Whether `text` is plain text and, when it is, its columns and the start of it that fits
// in `columns`. A text that is not plain is left to the cells, however soon it shows that.
PlainTextFit FitPlainText(std::string_view text, std::size_t columns,
                          PlainTextReading reading = PlainTextReading::Fastest,
                          AfterText after = AfterText::Nothing);

// The start of `text`, known to be plain text, that fits in `columns`, and its columns
// (Bytes and FitColumns), read no further than the fit: the rest of a long wrapped line
// is measured piece by piece at the cost of each piece.
PlainTextFit FitKnownPlainText(std::string_view text, std::size_t columns,
                               PlainTextReading reading = PlainTextReading::Fastest,
                               AfterText after = AfterText::Nothing);

}  // namespace mivo
