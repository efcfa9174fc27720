// The PCL reader, the page renderer and the PDF writer on any bytes: the first bytes pick
// the grid and the paper, the rest is fed in blocks of varying size, and the document
// that comes out must hold together: every cross-reference points at its object, every
// stream has its stated length, and every content stream inflates to text operators
// whose strings are closed.
#include <fuzzer/FuzzedDataProvider.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "pages/pdf_output.h"

namespace {

// Turns the fuzz input into page settings and text, runs them through a PdfOutput and checks the
// PDF that comes out. Collected is the sink: it appends each block to a string the fuzz target
// owns, so the document can be read after the PdfOutput is gone. CheckDocument starts from the end
// of that string, finds the cross-reference table and goes from there to each object. A broken
// rule ends in Fail, which aborts so that the fuzzer reports the input.
class Collected : public mivo::Output {
 public:
  explicit Collected(std::string& bytes) : bytes_(bytes) {}
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  void Finish() override {}

 private:
  std::string& bytes_;
};

[[noreturn]] void Fail(const char* what, std::size_t at) {
  std::fprintf(stderr, "bad document at byte %zu: %s\n", at, what);
  std::abort();
}

// Every string of the content ends before its operator; escapes are whole.
void CheckContent(const std::string& content) {
  for (std::size_t at = 0; at < content.size(); ++at) {
    if (content[at] == ')') Fail("a string closed that was never opened", at);
    if (content[at] != '(') continue;
    std::size_t end = at + 1;
    for (; end < content.size() && content[end] != ')'; ++end) {
      if (content[end] == '(') Fail("an unescaped parenthesis in a string", end);
      if (content[end] == '\r') Fail("a raw carriage return in a string", end);
      // Skips the escaped character, so the first ) in "(a\)b)" does not end the string. A
      // backslash as the last byte moves end beyond the size, which is why the test after the loop
      // is >= and not ==.
      if (content[end] == '\\') ++end;
    }
    if (end >= content.size()) Fail("a string without its end", at);
    if (content.compare(end + 1, 2, "Tj") != 0 && content[end + 1] != '\'')
      Fail("a string without an operator", end);
    // Resumes at the closing parenthesis, which ++at then steps over; otherwise it would be taken
    // for one never opened.
    at = end;
  }
  if (content.find("BT\n") != 0 && content.find("\nBT\n") == std::string::npos)
    Fail("no text object", 0);
}

void CheckDocument(const std::string& pdf) {
  const std::size_t start = pdf.rfind("startxref\n");
  if (pdf.rfind("%PDF-1.4\n", 0) != 0 || start == std::string::npos || !pdf.ends_with("%%EOF\n"))
    Fail("no header or trailer", 0);
  const std::size_t xref = std::strtoull(pdf.c_str() + start + 10, nullptr, 10);
  if (pdf.compare(xref, 7, "xref\n0 ") != 0) Fail("startxref misses the table", xref);
  // The count includes the free entry of object 0, so the objects to check are 1 to count - 1.
  const std::size_t count = std::strtoull(pdf.c_str() + xref + 7, nullptr, 10);
  const std::size_t table = pdf.find('\n', xref + 7) + 1 + 20;  // past the free entry
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  std::string content;
  for (std::size_t object = 1; object < count; ++object) {
    // Entries are 20 bytes each: object 3 has its offset at table + 40. The number ends at the
    // first byte that is not a digit.
    const std::size_t at = std::strtoull(pdf.c_str() + table + 20 * (object - 1), nullptr, 10);
    const std::string head = std::to_string(object) + " 0 obj\n";
    if (pdf.compare(at, head.size(), head) != 0) Fail("a cross-reference misses its object", at);
    const std::size_t end = pdf.find("endobj\n", at);
    const std::size_t length = pdf.find("/Length ", at);
    // The search can run on into a later object; a /Length beyond this object's endobj means that
    // it has no stream to check.
    if (length == std::string::npos || length > end) continue;
    const std::size_t size = std::strtoull(pdf.c_str() + length + 8, nullptr, 10);
    const std::size_t data = pdf.find(">>\nstream\n", length) + 10;
    if (pdf.compare(data + size, 11, "\nendstream\n") != 0)
      Fail("a stream of another length", data);
    const bool deflated = pdf.compare(at + head.size(), 21, "<</Filter/FlateDecode") == 0;
    const bool page = deflated && pdf.compare(at + head.size() + 21, 9, "/Length ") == 0;
    if (!page) continue;
    content.resize(1 << 24);
    std::size_t inflated = 0;
    if (libdeflate_zlib_decompress(inflater, pdf.data() + data, size, content.data(),
                                   content.size(), &inflated) != LIBDEFLATE_SUCCESS)
      Fail("a content stream that does not inflate", data);
    content.resize(inflated);
    CheckContent(content);
  }
  libdeflate_free_decompressor(inflater);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto fonts = std::make_shared<mivo::FontLibrary>();
  FuzzedDataProvider input(data, size);
  mivo::OutputRequest request{"fuzz.pdf", input.ConsumeRandomLengthString(40), 66, 80};
  request.Lines = std::max<uint8_t>(10, input.ConsumeIntegral<uint8_t>());
  request.Columns = input.ConsumeIntegral<uint8_t>();
  const mivo::PaperSize papers[] = {{595.276, 841.89}, {612, 792}, {100, 90}, {2000, 300}};
  const mivo::PaperSize paper = papers[input.ConsumeIntegralInRange<int>(0, 3)];
  // Drawn before the text, because the loop below uses up all the input that is left.
  const bool stop = input.ConsumeBool();
  std::string pdf;
  {
    // The block ends the life of out before CheckDocument runs, while pdf, declared outside, lives
    // on with all that was written.
    mivo::PdfOutput out(std::make_unique<Collected>(pdf), request, fonts, paper);
    while (input.remaining_bytes() > 0) out.Write(input.ConsumeRandomLengthString(300));
    // Either ending has to leave a complete document, as CheckDocument is not told which one was
    // used.
    if (stop)
      out.Stop();
    else
      out.Finish();
  }
  CheckDocument(pdf);
  return 0;
}
