// The text file reader that every input of the programs goes through, against a plain
// split of the same bytes: with the smallest read size lines come in pieces, and each
// line is read whole (taking back random tails as the job does when it wraps), cut after
// some pieces, or taken whole. Whatever comes must be the line, or its start.
#include "platform/files/text_file.h"
#include "tests/fuzz/scratch_dir.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Lines end at LF, a CR before the LF is dropped, a last line without LF is a line.
std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t lf = content.find('\n', start);
    std::size_t end = lf == std::string::npos ? content.size() : lf;
    std::string line = content.substr(start, end - start);
    if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

[[noreturn]] void Fail(const char* what, std::size_t index) {
  std::fprintf(stderr, "line %zu: %s\n", index, what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const std::string path = mivo::fuzz::ScratchPath("text");
  FuzzedDataProvider data(bytes, size);
  std::size_t readSize = mivo::TextFile::MinReadSize * data.ConsumeIntegralInRange(1, 3);
  std::minstd_rand choices(data.ConsumeIntegral<uint32_t>());
  // Long lines cost input: the runs of a letter given by count bytes make them cheaply.
  std::string content;
  while (data.remaining_bytes() > 0) {
    uint8_t c = data.ConsumeIntegral<uint8_t>();
    if (c == 0xFF && data.remaining_bytes() >= 2)
      content.append(data.ConsumeIntegralInRange<std::size_t>(1, 5000),
                     static_cast<char>(data.ConsumeIntegral<uint8_t>()));
    else
      content.push_back(static_cast<char>(c));
  }
  mivo::fuzz::WriteFile(path, content);
  const std::vector<std::string> expected = SplitLines(content);

  mivo::TextFile file(readSize);
  if (!file.Open(path)) std::abort();
  std::size_t index = 0;
  while (!file.AtEnd()) {
    if (index >= expected.size()) Fail("more lines than the file holds", index);
    const std::string& want = expected[index];
    int mode = static_cast<int>(choices() % 4);
    std::string_view within;
    if (mode == 0 && file.TakeWholeLine(within)) {
      if (within != want) Fail("a line taken whole differs", index);
      ++index;
      continue;
    }
    std::string got;
    std::string_view piece = file.ReadLine();
    int piecesBeforeCut = mode == 1 ? static_cast<int>(choices() % 3) : -1;
    while (file.LineGoesOn()) {
      if (piece.empty()) Fail("an empty piece of a line that goes on", index);
      if (piecesBeforeCut-- == 0) break;
      std::size_t unread = choices() % std::min(piece.size() + 1, readSize);
      got.append(piece.substr(0, piece.size() - unread));
      piece = file.MoreOfLine(unread);
    }
    got.append(piece);
    bool cut = mode == 1 && piecesBeforeCut == -1;  // stopped before the line ended
    if (cut ? want.compare(0, got.size(), got) != 0 || got.size() > want.size() : got != want)
      Fail(cut ? "a cut line is not the start of the line" : "a line read in pieces differs",
           index);
    ++index;
  }
  if (index != expected.size()) Fail("fewer lines than the file holds", index);
  return 0;
}
