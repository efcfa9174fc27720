// Draws the pages of a PCL stream as a printer would: it follows the cursor over the job's
// grid and places each character where the printer would strike it, through the one
// character model of the system (clusters and their columns), into the runs of the grid
// line (RunBuilder), which go to the page's canvas when the cursor leaves the line. A page
// ends at a form feed, at a printer reset, and after the job's number of lines.
//
// Characters: a line known to come from a UTF-8 source line (LineEncoding) is read as
// UTF-8, one from a line of a code page in the symbol set of its bytes (code page 437 by
// default). Until the encoding is told, each grid line is judged once, whole: valid UTF-8
// or not. Each cluster takes its columns: a letter with its marks one, a wide or emoji one
// two, a cluster of only zero-width characters none; a tab moves to the next multiple of 8
// columns; a backspace moves back over the last character, so overstrikes make bold and
// underlined letters (RunBuilder).
//
// Memory stays small however long a line is: text is placed as it comes, and what lies
// past the right margin is only counted, never kept.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pages/line_canvas.h"
#include "pages/page_canvas.h"
#include "pages/page_geometry.h"
#include "pages/pcl_reader.h"
#include "pages/pdf_fonts.h"
#include "pages/run_builder.h"
#include "pages/shaped_text.h"

namespace mivo {

class PageRenderer : public PclListener {
 public:
  PageRenderer(const PageGeometry& geometry, PdfFonts& fonts, PageCanvas& canvas);

  void Text(std::string_view bytes) override;
  void Literal(std::string_view bytes) override;
  void Control(PrinterControl control) override;
  void Font(const TextAttributes& attributes) override { font_ = attributes; }
  void Move(CursorAxis axis, double value, bool relative) override;
  void Reset() override;

  // The text from now on comes from source lines judged UTF-8 (true) or not.
  void LineEncoding(bool utf8);
  // Ends the last page; a document without a page gets one blank page.
  void Finish();

 private:
  enum class Step : uint8_t { Text, Literal, Return, Backspace, Tab, Column, ColumnBy };
  // A step of the grid line that is not placed yet.
  struct Item {
    Step Kind;
    uint32_t Offset, Length;  // the bytes of a text step in bytes_
    TextAttributes Font;
    double Value;  // the column, or the columns to move by
  };
  // What the characters of a text step share.
  struct Pen {
    FaceStyle Style;
    SymbolSet Symbols;
    double Unit;  // grid columns per thousandth of the font size
    uint8_t Look;
  };
  enum class Encoding : uint8_t { Judged, Utf8, CodePage };

  void Touch();
  void Queue(Step kind, std::string_view bytes = {}, double value = 0);
  void Judge();
  bool ReadsUtf8() const;
  void PlaceQueued(bool all);
  void Apply(const Item& item, std::string_view bytes);
  Pen PenFor(const TextAttributes& font);
  std::size_t PlaceStep(std::string_view bytes, const TextAttributes& font, bool hold);
  std::size_t PlaceText(std::string_view text, const Pen& pen, bool utf8, bool hold);
  std::size_t PlaceShaped(std::string_view text, const TextAttributes& font, const Pen& pen,
                          bool hold);
  void PlaceCell(std::string_view cell, int columns, const Pen& pen, bool utf8);
  void PlaceMarks(int columns, const Pen& pen);
  void PlaceGlyphs(std::span<const ClusterGlyph> glyphs, const Pen& pen);
  void PlaceLiteral(std::string_view bytes, const Pen& pen);
  void EndLine();
  void EndPage();

  const PageGeometry& geometry_;
  PdfFonts& fonts_;
  PageCanvas& canvas_;
  RunBuilder line_;
  ShapedText shaped_;
  LineCanvas held_;  // the shaped runs of the grid line, until it ends
  TextAttributes font_;
  double x_ = 0;               // the cursor's column
  double lastAdvance_ = 1;     // of the last character placed: what a backspace goes back
  int row_ = 0;                // the cursor's grid line
  int pages_ = 0;              // pages ended
  bool begun_ = false;         // something happened on the current page
  bool afterFormFeed_ = true;  // the last page ended with a form feed (or none has ended)
  Encoding encoding_ = Encoding::Judged;
  bool judging_ = false;   // the grid line holds a byte above 127: it waits to be judged
  bool judged_ = false;    // the grid line is judged ...
  bool lineUtf8_ = false;  // ... as UTF-8 or not
  // The direction of the grid line's first strong character, once its text has shown one.
  std::optional<bool> rightToLeft_;
  std::vector<Item> items_;
  std::string bytes_;
  std::vector<ClusterGlyph> cluster_;  // the glyphs of the cluster being placed
  std::u32string characters_;          // its characters
};

}  // namespace mivo
