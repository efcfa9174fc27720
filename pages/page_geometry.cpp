#include "pages/page_geometry.h"

#include <algorithm>
#include <cmath>

namespace mivo {

namespace {
constexpr double Margin = 36;       // half an inch
constexpr double FullColumn = 7.2;  // 10 characters per inch
constexpr double FullLine = 12;     // 6 lines per inch
// The advance of DejaVu Sans Mono and its like is 0.6 of their size: 12 points at 10 per inch.
constexpr double MonospaceAdvance = 0.60205;
}  // namespace

PageGeometry::PageGeometry(PaperSize paper, int lines, int columns)
    : Width(paper.Width),
      Height(paper.Height),
      Top(paper.Height - Margin),
      Right(paper.Width - Margin),
      Column(std::min(FullColumn, (paper.Width - 2 * Margin) / std::max(columns, 1))),
      Line(std::min(FullLine, (paper.Height - 2 * Margin) / std::max(lines, 1))),
      FontSize(std::min(Column / MonospaceAdvance, Line)),
      Lines(std::max(lines, 1)) {
  // The left margin is a whole number of columns, so that the page's columns are those of
  // a grid that starts at the paper's edge (what text extraction assumes).
  Left = std::floor(Margin / Column) * Column;
}

}  // namespace mivo
