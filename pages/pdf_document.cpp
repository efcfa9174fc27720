/*
 * Writes the PDF's objects around the page contents handed to it. The constructor reserves numbers
 * for the catalog, page tree and resources, so pages can name the last two before they exist.
 * AddPage passes content to the compressor, and WritePage turns what comes back into a stream and
 * a page object. Finish must come last: it drains the compressor, then writes the fonts,
 * resources, tree and information.
 */
#include "pages/pdf_document.h"

#include <cstdio>

#include "pages/pdf_fonts.h"
#include "pages/pdf_number.h"
#include "platform/codepage/cp437.h"
#include "platform/codepage/utf8.h"

namespace mivo {

namespace {

// A PDF text string in UTF-16 with its byte order mark, as hexadecimal.
std::string TextString(std::string_view bytes) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out = "<FEFF";
  auto unit = [&](unsigned u) {
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(u >> shift) & 15];
  };
  // The title is read one way throughout: one malformed sequence sends all its bytes through code
  // page 437.
  const bool utf8 = IsValidUtf8(bytes);
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t c = 0;
    if (utf8)
      at += static_cast<std::size_t>(DecodeUtf8(bytes.data() + at, bytes.size() - at, c));
    else
      c = Cp437ToUnicode(static_cast<uint8_t>(bytes[at++]));
    // Characters above U+FFFF take a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and
    // DE00.
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out + ">";
}

}  // namespace

PdfDocument::PdfDocument(Output& sink, const PageGeometry& geometry, std::string_view title,
                         SystemDate date)
    : writer_(sink), title_(TextString(title)), date_(date) {
  catalog_ = writer_.Reserve();
  tree_ = writer_.Reserve();
  resources_ = writer_.Reserve();
  writer_.Begin(catalog_);
  writer_.Append("<</Type/Catalog/Pages " + std::to_string(tree_) + " 0 R>>");
  writer_.End();
  pageEntries_ = "<</Type/Page/Parent " + std::to_string(tree_) + " 0 R/MediaBox[0 0 ";
  AppendNumber(pageEntries_, geometry.Width);
  pageEntries_ += ' ';
  AppendNumber(pageEntries_, geometry.Height);
  pageEntries_ += "]/Resources " + std::to_string(resources_) + " 0 R/Contents ";
}

void PdfDocument::AddPage(std::string_view content) {
  // Collecting comes before adding, so the pages written here are earlier ones; this content is
  // written by a later AddPage or by Finish.
  compressor_.Collect(PageCompressor::QueueLimit - 1,
                      [this](std::string_view deflated) { WritePage(deflated); });
  compressor_.Add(content);
}

void PdfDocument::WritePage(std::string_view deflated) {
  const uint32_t stream = writer_.Reserve();
  writer_.DeflatedStream(stream, "", deflated);
  const uint32_t page = writer_.Reserve();
  writer_.Begin(page);
  writer_.Append(pageEntries_);
  writer_.Append(std::to_string(stream));
  writer_.Append(" 0 R>>");
  writer_.End();
  // The tree lists pages in the order of these calls.
  pages_.push_back(page);
}

void PdfDocument::Finish(PdfFonts& fonts) {
  compressor_.Collect(0, [this](std::string_view deflated) { WritePage(deflated); });
  // Only now is the set of glyphs complete, so the subsets can be made.
  const std::string fontEntries = fonts.Write(writer_);
  writer_.Begin(resources_);
  writer_.Append("<</ProcSet[/PDF/Text]/Font<<" + fontEntries + ">>>>");
  writer_.End();

  writer_.Begin(tree_);
  writer_.Append("<</Type/Pages/Count " + std::to_string(pages_.size()) + "/Kids[");
  std::string kids;
  for (uint32_t page : pages_) {
    kids += std::to_string(page);
    kids += " 0 R ";
    // Long lists go out in pieces, so the string stays small however many pages there are.
    if (kids.size() > 4096) {
      writer_.Append(kids);
      kids.clear();
    }
  }
  writer_.Append(kids);
  writer_.Append("]>>");
  writer_.End();

  const uint32_t info = writer_.Reserve();
  char created[32];
  // The run's date: its year has four digits, as a PDF date's has.
  std::snprintf(created, sizeof created, "(D:%04lld%02d%02d)", static_cast<long long>(date_.Year),
                date_.Month, date_.Day);
  writer_.Begin(info);
  writer_.Append("<</Title" + title_ + "/Producer(MIVO 4.0)/CreationDate" + created + ">>");
  writer_.End();
  writer_.Finish(catalog_, info);
}

}  // namespace mivo
