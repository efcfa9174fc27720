#include "engine/paged_writer.h"

#include "base/program_exit.h"
#include "engine/reporter.h"
#include "pages/open_output.h"

namespace mivo {

namespace {
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view FormFeedCharacter = "\f";
}  // namespace

PagedWriter::PagedWriter(const Layout& layout, OutputRequest output)
    : PageLength(layout.PageLength),
      PageWidth(layout.PageWidth),
      FooterLine(layout.FooterLine),
      BreakLine(layout.BreakLine),
      BodyStart(layout.BodyStart),
      FirstPage(layout.FirstPage),
      LastPage(layout.LastPage),
      FormFeed(layout.FormFeed),
      request_(std::move(output)),
      block_(new char[BlockSize]) {}

PagedWriter::~PagedWriter() {
  if (!Out) return;
  try {
    Flush();
  } catch (const OutputError&) {
    // The run is already ending; the output keeps what reached it.
  }
}

void PagedWriter::Flush() {
  if (used_ == 0) return;
  std::size_t used = used_;
  used_ = 0;
  Out->Write(std::string_view(block_.get(), used));
}

void PagedWriter::Run() {
  Out = OpenOutput(request_);
  Start();
  LineCount = 0;
  PageNumber = 1;
  LineInPage = 0;
  More = true;
  try {
    while (More) Step();
  } catch (const JobStopRequested&) {
    Flush();
    Out->Stop();
    Out.reset();
    throw;
  } catch (const ProgramExit&) {
    // The program ends in the middle of the run (a bad escape code, an input that breaks
    // off): the output keeps the pages written so far, as a stopped run does (a PDF is
    // completed, a print job cancelled). The exit code is what the user is told.
    try {
      Flush();
      Out->Stop();
    } catch (const OutputError&) {
    }
    Out.reset();
    throw;
  }
  Finish();
  Flush();
  Out->Finish();
  receipt_ = Out->Receipt();
  Out.reset();
}

void PagedWriter::WriteRaw(std::string_view bytes) { Emit(bytes); }

void PagedWriter::WriteBlankLine() {
  if (PageInRange()) Emit(LineEnd);
}

void PagedWriter::EjectPage() {
  if (FormFeed) {
    if (PageInRange()) Emit(FormFeedCharacter);
  } else {
    for (; LineInPage < PageLength; ++LineInPage) WriteBlankLine();
  }
  LineInPage = 0;
  ++PageNumber;
}

void PagedWriter::SkipToBody() {
  for (; LineInPage < BodyStart; ++LineInPage) WriteBlankLine();
}

void PagedWriter::PadToFooter() {
  for (; LineInPage < FooterLine; ++LineInPage) WriteBlankLine();
}

void PagedWriter::BeginPage() {
  if (LineInPage != 0) EjectPage();
  WriteHeader();
  pageToEnd_ = false;
  begunFull_ = false;
  betweenPages_ = false;
  SkipToBody();
}

void PagedWriter::EndPage() {
  if (LineInPage < FooterLine) PadToFooter();
  WriteFooter();
  pageToEnd_ = false;
  EjectPage();
}

void PagedWriter::Step() {
  if (LineInPage == 0) BeginPage();
  if (LineInPage == BreakLine) {
    EndPage();
    BeginPage();
    begunFull_ = true;
  }
  ++LineCount;
  NextLine();
  if (!More) --LineCount;
  pageToEnd_ = !betweenPages_;
}

void PagedWriter::EndPageAtFormFeed() {
  if (begunFull_ && LineInPage == BodyStart) {
    begunFull_ = false;  // a second form feed here ends this page
    return;
  }
  EndPage();
  betweenPages_ = true;
}

void PagedWriter::Start() { pageToEnd_ = true; }

void PagedWriter::Finish() {
  if (pageToEnd_) EndPage();
}

}  // namespace mivo
