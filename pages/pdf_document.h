// The document around the pages: the catalog, each page with its compressed content as
// soon as it is finished (compressed on a thread of its own, PageCompressor), and at the end the
// fonts, the shared resources, the page tree and the document information (title, creation date).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_compressor.h"
#include "pages/page_geometry.h"
#include "pages/pdf_writer.h"
#include "platform/files/system_date.h"

namespace mivo {

class PdfFonts;

class PdfDocument {
 public:
  // `title` is the input's name in its own bytes (UTF-8, or else code page 437).
  PdfDocument(Output& sink, const PageGeometry& geometry, std::string_view title, SystemDate date);

  void AddPage(std::string_view content);
  void Finish(PdfFonts& fonts);

 private:
  void WritePage(std::string_view deflated);

  PdfWriter writer_;
  PageCompressor compressor_{1};
  std::string title_;
  SystemDate date_;
  std::string pageEntries_;  // what every page object says besides its contents
  uint32_t catalog_;
  uint32_t tree_;
  uint32_t resources_;
  std::vector<uint32_t> pages_;
};

}  // namespace mivo
