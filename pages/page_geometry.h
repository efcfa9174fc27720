// Where the job's grid of L lines and C columns lies on the paper: inside margins of
// half an inch, 10 characters per inch and 6 lines per inch where they fit, a smaller
// grid where they do not, so that nothing of the job's page is ever cut off.
#pragma once

#include "pages/paper_size.h"

namespace mivo {

struct PageGeometry {
  PageGeometry(PaperSize paper, int lines, int columns);

  double Width, Height;  // the paper, in points
  double Top;            // the grid's top, from the paper's bottom
  double Right;          // characters that would reach past this are cut, as a printer cuts them
  double Column;         // a grid column
  double Line;           // a grid line
  double FontSize;       // the size of characters in fixed spacing
  int Lines;             // the job's lines per page: a page ends after that many
  double Left;           // the grid's left edge

  // The baseline of a line of the grid.
  double Baseline(int line) const { return Top - Line * line - 0.78 * Line; }
  double X(double column) const { return Left + Column * column; }
};

}  // namespace mivo
