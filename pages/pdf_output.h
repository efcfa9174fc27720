// An output that draws the job's pages and writes them as a PDF document into another
// output (a file, or a print job). The bytes written to it are read as a printer reads
// them (PclReader), drawn on pages of the job's grid (PageRenderer), and each finished
// page goes out at once, so memory does not grow with the document.
//
// Finish completes the document and then the sink. Stop completes the document with the
// pages drawn so far and then stops the sink (a file keeps a valid document, a print
// job is cancelled). Destroyed unfinished, it leaves the sink unfinished too.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "pages/font_library.h"
#include "pages/page_geometry.h"
#include "pages/page_renderer.h"
#include "pages/pcl_reader.h"
#include "pages/pdf_canvas.h"
#include "pages/pdf_document.h"
#include "pages/pdf_fonts.h"
#include "platform/output/output.h"

namespace mivo {

class PdfOutput : public Output {
 public:
  PdfOutput(std::unique_ptr<Output> sink, const OutputRequest& request,
            std::shared_ptr<FontLibrary> fonts, PaperSize paper);

  void Write(std::string_view bytes) override;
  void LineEncoding(bool utf8) override { renderer_.LineEncoding(utf8); }
  void Finish() override;
  void Stop() override;
  std::string Receipt() const override { return sink_->Receipt(); }

 private:
  void Complete();
  void Guard();

  std::unique_ptr<Output> sink_;
  std::shared_ptr<FontLibrary> library_;
  PageGeometry geometry_;
  PdfFonts fonts_;
  PdfDocument document_;
  PdfCanvas canvas_;
  PageRenderer renderer_;
  PclReader reader_;
  std::optional<OutputError> failure_;  // what broke the output: every later call repeats it
};

}  // namespace mivo
