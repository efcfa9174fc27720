// The page-producing base of the engine: turns a stream of body lines into pages of a
// fixed number of lines, with a header line at the top and a footer line at the bottom,
// blank lines between, and a form feed or blank lines at the end of each page. Pages
// outside the page range are laid out and counted but not written. Where the lines come
// from and what the header and footer say is supplied by a descendant through hooks.
#pragma once

#include "platform/output/output.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace mivo {

class PagedWriter {
 public:
  struct Layout {
    uint8_t PageLength;  // lines per page
    uint8_t PageWidth;   // characters per line; for the descendant
    uint8_t FooterLine;  // index of the footer line on a page
    uint8_t BreakLine;   // the page is full when this many of its lines are used
    uint8_t BodyStart;   // index of the first body line
    uint16_t FirstPage;  // page range, compared unsigned
    uint16_t LastPage;
    bool FormFeed;  // pages end with a form feed instead of blank lines
  };

  // The output is only described here; Run opens it.
  PagedWriter(const Layout& layout, OutputRequest output);
  // An unfinished run (ended by an exception) keeps in the output what it produced.
  virtual ~PagedWriter();
  PagedWriter(const PagedWriter&) = delete;
  PagedWriter& operator=(const PagedWriter&) = delete;

  // Creates the output, produces every page and completes the output. Throws OutputError
  // when the output cannot be created or written. A JobStopRequested thrown by a hook ends the
  // output early (Output::Stop) and goes on to the caller; so does a ProgramExit.
  void Run();

  uint64_t Lines() const { return LineCount; }
  uint64_t Pages() const { return PageNumber - 1; }
  // Where the completed output went, when its name does not tell (Output::Receipt).
  const std::string& Receipt() const { return receipt_; }

 protected:
  // Writes a line when the page is inside the range; counts it in every case.
  virtual void PutLine(std::string_view text) {
    if (PageInRange()) {
      Emit(text);
      Emit("\r\n");
    }
    ++LineInPage;
  }
  // PutLine of the line made of `head` and `tail`.
  void PutPieces(std::string_view head, std::string_view tail) {
    if (PageInRange()) {
      Emit(head);
      Emit(tail);
      Emit("\r\n");
    }
    ++LineInPage;
  }
  virtual void BeginPage();
  virtual void EndPage();
  virtual void Step();
  virtual void Start();
  virtual void Finish();
  // Produces the next body line with PutLine, or clears `More` at the end of the input.
  virtual void NextLine() = 0;
  // Write the header or footer with at most one PutLine.
  virtual void WriteHeader() = 0;
  virtual void WriteFooter() = 0;

  // A form feed in the text: ends the page here, so that the text after it begins the
  // next page's body (the next Step begins that page). Right where a full page has just
  // been ended and the next begun, with no body line on it yet, it adds nothing: the break
  // it asks for is there. Anywhere else on a page without body lines (the first page, or
  // after another form feed) it leaves that page empty, as a NEWPAGE line does.
  void EndPageAtFormFeed();
  // The lines put from now on are judged UTF-8 or not (Output::LineEncoding): the output
  // hears of it, after what is buffered, when the judgement differs from the last one.
  void SetLineEncoding(bool utf8) {
    if (utf8 == utf8Lines_ && encodingGiven_) return;
    if (!PageInRange()) return;  // nothing is written for this page
    Flush();
    Out->LineEncoding(utf8);
    utf8Lines_ = utf8;
    encodingGiven_ = true;
  }

  void EjectPage();
  void SkipToBody();
  void PadToFooter();
  bool PageInRange() const { return FirstPage <= PageNumber && PageNumber <= LastPage; }
  // Bytes outside the pages (setup and termination strings), written in every case.
  void WriteRaw(std::string_view bytes);

  const uint8_t PageLength;
  const uint8_t PageWidth;
  const uint8_t FooterLine;
  const uint8_t BreakLine;
  const uint8_t BodyStart;
  const uint16_t FirstPage;
  const uint16_t LastPage;
  uint8_t LineInPage = 0;
  uint64_t LineCount = 0;  // wide: no count wraps however long the input
  uint64_t PageNumber = 1;
  bool More = false;
  const bool FormFeed;

 private:
  void WriteBlankLine();
  // Collects the bytes of the pages and hands them to the output in large blocks.
  void Emit(std::string_view bytes) {
    if (bytes.empty()) return;
    if (used_ + bytes.size() > BlockSize) {
      Flush();
      if (bytes.size() >= BlockSize) return Out->Write(bytes);
    }
    std::memcpy(block_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void Flush();

  static constexpr std::size_t BlockSize = 1 << 17;

  const OutputRequest request_;
  std::unique_ptr<Output> Out;
  bool pageToEnd_ = false;      // the body has moved on since the page was begun or ended
  bool begunFull_ = false;      // the current page was begun because the one before was full
  bool betweenPages_ = false;   // a form feed ended the page; the next is not begun yet
  bool encodingGiven_ = false;  // the output has heard a line encoding, `utf8Lines_`
  bool utf8Lines_ = false;
  std::string receipt_;
  std::unique_ptr<char[]> block_;
  std::size_t used_ = 0;
};

}  // namespace mivo
