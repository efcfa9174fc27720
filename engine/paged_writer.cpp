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
      outputTitle_(std::move(outputTitle)) {}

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
  out_->Finish();
  out_.reset();
  state_ = OutputClosed;
}

bool PagedWriter::PageInRange() const {
  return firstPage_ <= pageNumber_ && pageNumber_ <= lastPage_;
}

void PagedWriter::WriteRaw(std::string_view bytes) {
  if (!bytes.empty()) out_->Write(bytes);
}

void PagedWriter::WriteBlankLine() {
  if (PageInRange()) out_->Write(LineEnd);
}

void PagedWriter::PutLine(std::string_view text) {
  if (PageInRange()) {
    out_->Write(text);
    out_->Write(LineEnd);
  }
  ++lineInPage_;
}

void PagedWriter::EjectPage() {
  if (formFeed_) {
    if (PageInRange()) out_->Write(FormFeedCharacter);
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
