// The text page in video memory: ScreenCols x ScreenRows cells of two bytes, character
// (code page 437) then attribute, row after row. It is the single truth of what is on
// screen; a Display shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mivo {

class TextPage {
 public:
  TextPage(uint8_t columns, uint8_t rows);

  uint8_t Columns() const { return columns_; }
  uint8_t Rows() const { return rows_; }
  // Video memory: Columns() x Rows() cells, written directly by the toolkit.
  uint8_t* Memory() { return cells_.data(); }
  const uint8_t* Memory() const { return cells_.data(); }
  uint8_t CharAt(int column, int row) const { return cells_[Offset(column, row)]; }
  uint8_t AttrAt(int column, int row) const { return cells_[Offset(column, row) + 1]; }
  void Put(int column, int row, uint8_t character, uint8_t attribute);
  std::size_t Bytes() const { return cells_.size(); }

 private:
  std::size_t Offset(int column, int row) const {
    return (std::size_t(row) * columns_ + column) * 2;
  }
  uint8_t columns_;
  uint8_t rows_;
  std::vector<uint8_t> cells_;
};

}  // namespace mivo
