/*
 * Starts a page as spaces in attribute 07h and writes single cells.
 */
#include "platform/terminal/text_page.h"

namespace mivo {

TextPage::TextPage(uint8_t columns, uint8_t rows)
    : columns_(columns), rows_(rows), cells_(std::size_t(columns) * rows * 2) {
  for (std::size_t i = 0; i < cells_.size(); i += 2) {
    cells_[i] = ' ';
    cells_[i + 1] = 0x07;
  }
}

// Column and row count from 0 and must lie inside the page.
void TextPage::Put(int column, int row, uint8_t character, uint8_t attribute) {
  std::size_t at = Offset(column, row);
  cells_[at] = character;
  cells_[at + 1] = attribute;
}

}  // namespace mivo
