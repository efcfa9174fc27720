#include "engine/paged_writer.h"

namespace mivo {

namespace {
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view FormFeedCharacter = "\f";
}  // namespace

PagedWriter::PagedWriter(const Layout& layout, std::string outputName, std::string outputTitle)
    : pageLength_(layout.PageLength),
      pageWidth_(layout.PageWidth),
      footerLine_(layout.FooterLine),
      breakLine_(layout.BreakLine),
      bodyStart_(layout.BodyStart),
      firstPage_(layout.FirstPage),
      lastPage_(layout.LastPage),
      formFeed_(layout.FormFeed),
      outputName_(std::move(outputName)),
      outputTitle_(std::move(outputTitle)),
      block_(new char[BlockSize]) {
}

PagedWriter::~PagedWriter() {
  if (!out_) return;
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
  out_->Write(std::string_view(block_.get(), used));
}

void PagedWriter::Run() {
  out_ = OpenOutput(outputName_, outputTitle_);
  state_ = OutputOpen;
  Start();
  lineCount_ = 0;
  pageNumber_ = 1;
  lineInPage_ = 0;
  more_ = true;
  while (more_) Step();
  Finish();
  Flush();
  out_->Finish();
  out_.reset();
  state_ = OutputClosed;
}

void PagedWriter::WriteRaw(std::string_view bytes) {
  Emit(bytes);
}

void PagedWriter::WriteBlankLine() {
  if (PageInRange()) Emit(LineEnd);
}

void PagedWriter::EjectPage() {
  if (formFeed_) {
    if (PageInRange()) Emit(FormFeedCharacter);
  } else {
    for (; lineInPage_ < pageLength_; ++lineInPage_) WriteBlankLine();
  }
  lineInPage_ = 0;
  ++pageNumber_;
}

void PagedWriter::SkipToBody() {
  for (; lineInPage_ < bodyStart_; ++lineInPage_) WriteBlankLine();
}

void PagedWriter::PadToFooter() {
  for (; lineInPage_ < footerLine_; ++lineInPage_) WriteBlankLine();
}

void PagedWriter::BeginPage() {
  if (lineInPage_ != 0) EjectPage();
  WriteHeader();
  state_ = PageBegun;
  SkipToBody();
}

void PagedWriter::EndPage() {
  if (lineInPage_ < footerLine_) PadToFooter();
  WriteFooter();
  state_ = PageEnded;
  EjectPage();
}

void PagedWriter::Step() {
  if (lineInPage_ == 0) BeginPage();
  if (lineInPage_ == breakLine_) {
    EndPage();
    BeginPage();
  }
  ++lineCount_;
  NextLine();
  if (!more_) --lineCount_;
  state_ = BodyStepped;
}

void PagedWriter::Start() { state_ = Started; }

void PagedWriter::Finish() {
  if (state_ > PageEnded) EndPage();
  state_ = Finished;
}

}  // namespace mivo
