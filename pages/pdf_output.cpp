/*
 * Takes input bytes through reader, renderer, canvas and document to the sink. An OutputError in
 * Write or Complete is kept and thrown again by later calls, so nothing more is added to a broken
 * document.
 */
#include "pages/pdf_output.h"

#include <cmath>

namespace mivo {

PdfOutput::PdfOutput(std::unique_ptr<Output> sink, const OutputRequest& request,
                     std::shared_ptr<FontLibrary> fonts, PaperSize paper)
    : sink_(std::move(sink)),
      library_(std::move(fonts)),
      geometry_(paper, request.Lines, request.Columns),
      fonts_(*library_,
             static_cast<int>(std::lround(1000 * geometry_.Column / geometry_.FontSize))),
      document_(*sink_, geometry_, request.Title, Today()),
      canvas_(geometry_, document_, fonts_.FixedWidth()),
      renderer_(geometry_, fonts_, canvas_),
      reader_(renderer_) {}

void PdfOutput::Guard() {
  if (failure_) throw *failure_;
}

void PdfOutput::Write(std::string_view bytes) {
  Guard();
  try {
    reader_.Feed(bytes);
  } catch (const OutputError& error) {
    failure_ = error;
    throw;
  }
}

void PdfOutput::Complete() {
  Guard();
  try {
    // The renderer ends first, since document_.Finish writes the fonts and page tree, after which
    // no page or glyph can be added.
    renderer_.Finish();
    document_.Finish(fonts_);
  } catch (const OutputError& error) {
    failure_ = error;
    throw;
  }
}

void PdfOutput::Finish() {
  Complete();
  sink_->Finish();
}

void PdfOutput::Stop() {
  Complete();
  sink_->Stop();
}

}  // namespace mivo
