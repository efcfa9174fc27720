#include "engine/text_width.h"

#include "platform/codepage/clusters.h"
#include "platform/codepage/line_cells.h"

#include <algorithm>
#include <cstring>

namespace mivo {

TextKind KindOfHighText(std::string_view text, CodeEscape escape, bool goesOn) {
  // A whole text without codes, the usual case: a byte above 127 is there, so a valid text
  // holds a character of more than one byte.
  if (!escape && !goesOn) return IsValidUtf8(text) ? TextKind::Utf8 : TextKind::Other;
  std::size_t pos = 0;
  bool multiByte = false;
  while (pos < text.size()) {
    // Without codes, runs of ASCII are passed eight bytes at a time.
    if (uint64_t word;
        !escape && pos + 8 <= text.size() &&
        (std::memcpy(&word, text.data() + pos, 8), (word & 0x8080808080808080u) == 0)) {
      pos += 8;
      continue;
    }
    // And a run of characters of two or three bytes without a look at codes or ASCII.
    if (!escape) {
      char32_t c;
      int length;
      while (pos < text.size() && static_cast<unsigned char>(text[pos]) >= 0xC2 &&
             (length = DecodeUtf8(text.data() + pos, text.size() - pos, c)) > 0) {
        multiByte = true;
        pos += static_cast<std::size_t>(length);
      }
      if (pos == text.size()) break;
    }
    const char byte = text[pos];
    if (escape && byte == *escape) {
      pos += 2;
    } else if (static_cast<unsigned char>(byte) < 0x80) {
      ++pos;
    } else {
      char32_t c;
      const int length = DecodeUtf8(text.data() + pos, text.size() - pos, c);
      if (length == Utf8CutShort && goesOn) break;
      if (length <= 0) return TextKind::Other;
      multiByte = true;
      pos += static_cast<std::size_t>(length);
    }
  }
  return multiByte ? TextKind::Utf8 : TextKind::Ascii;
}

namespace {

constexpr char BackspaceByte = '\b', FormFeedByte = '\f';

// The character of the valid UTF-8 sequence at `bytes`, whole at hand, and its length.
inline int DecodeValidUtf8(const char* bytes, char32_t& c) {
  const auto byte = [bytes](int i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]));
  };
  const char32_t lead = byte(0);
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  if (lead < 0xE0) {
    c = (lead & 0x1F) << 6 | (byte(1) & 0x3F);
    return 2;
  }
  if (lead < 0xF0) {
    c = (lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    return 3;
  }
  c = (lead & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
  return 4;
}

// A stretch of a line that a cut never parts.
struct Unit {
  std::size_t End;    // offset after its last byte
  std::size_t After;  // the column after it
  std::size_t Reach;  // the farthest column a cell of it reaches
};

// The unit at text[at], which begins at `column`: a cell, and while a backspace follows,
// the backspace and the cell it strikes over.
Unit UnitAt(std::string_view text, std::size_t at, std::size_t column, bool utf8,
            CodeEscape escape) {
  Unit unit{at, column, column};
  bool struck = false;  // a backspace came last: the next cell belongs to the unit
  do {
    const Cell cell = CellAt(text, unit.End, utf8);
    unit.After = ColumnAfter(unit.After, cell);
    unit.Reach = std::max(unit.Reach, unit.After);
    unit.End += cell.Bytes;
    struck = cell.Action == CellAction::Backspace;
    if (unit.End == text.size()) break;
    const char next = text[unit.End];
    if (next == FormFeedByte || (escape && next == *escape)) break;
    if (next == BackspaceByte) struck = true;
  } while (struck);
  return unit;
}

// Whether the character at text[at] stands by itself as a unit of `columns` columns, and
// how many bytes it has: a plain character (or, in bytes, any byte but a tab, backspace or
// form feed) that no backspace follows and, in UTF-8, that the next character does not
// join. 0 when the cells must be read.
inline std::size_t PlainUnit(std::string_view text, std::size_t at, const uint8_t* plain,
                             uint8_t& columns) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  const auto lead = static_cast<unsigned char>(data[at]);
  std::size_t end = at + 1;
  if (!plain) {
    if (lead == '\t' || lead == BackspaceByte || lead == FormFeedByte) return 0;
    columns = 1;
  } else {
    char32_t c = lead;
    if (lead >= 0x80) {
      const int length = DecodeUtf8(data + at, size - at, c);
      if (length <= 0) return 0;
      end = at + static_cast<std::size_t>(length);
    }
    if (c >= 0x10000 || plain[c] == NotPlain) return 0;
    columns = plain[c];
    if (end < size && static_cast<unsigned char>(data[end]) >= 0x80) {
      char32_t next;
      if (DecodeUtf8(data + end, size - end, next) <= 0 || next >= 0x10000 ||
          plain[next] == NotPlain)
        return 0;
    }
  }
  if (end < size && data[end] == BackspaceByte) return 0;
  return end - at;
}

}  // namespace

ColumnFit FitInColumns(std::string_view text, bool utf8, std::size_t start, std::size_t columns,
                       CodeEscape escape, bool goesOn, bool firstAlways) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  const uint8_t* const plain = utf8 ? PlainColumns() : nullptr;
  std::size_t pos = 0, column = start;
  while (pos < size) {
    if (plain && !escape) {
      // A run of plain characters, each decoded once: between two of them a cluster always
      // ends, so each is a unit by itself. At a character of another kind, which may join
      // the one before it or strike over it, and before the last three bytes, which may be
      // a sequence cut short, the cells are read again from the last plain character on,
      // and from the first one that does not fit, which may be taken first or be the end.
      const std::size_t safe = size < 4 ? 0 : size - 3, runStart = pos;
      std::size_t last = pos, lastColumn = column;
      while (pos < safe) {
        char32_t c;
        const int length = DecodeValidUtf8(data + pos, c);
        const uint8_t own = c < 0x10000 ? plain[c] : NotPlain;
        if (own == NotPlain) break;
        last = pos;
        lastColumn = column;
        if (column + own > columns) break;
        pos += static_cast<std::size_t>(length);
        column += own;
      }
      if (pos > runStart) {
        pos = last;
        column = lastColumn;
      }
    }
    const char byte = data[pos];
    if (byte == FormFeedByte) return {pos, false};
    Unit unit;
    uint8_t own;
    if (escape && byte == *escape) {
      // The code is taken whole when its escape character fits: it may end one column beyond.
      const std::size_t code = std::min<std::size_t>(2, size - pos);
      unit = {pos + code, column + code, column + 1};
    } else if (const std::size_t bytes = PlainUnit(text, pos, plain, own)) {
      unit = {pos + bytes, column + own, column + own};
    } else {
      unit = UnitAt(text, pos, column, utf8, escape);
    }
    if (unit.End == size && goesOn) return {pos, false};  // it may go on
    if (unit.Reach > columns && !(firstAlways && pos == 0)) return {pos, true};
    pos = unit.End;
    column = unit.After;
  }
  return {pos, false};
}

std::size_t TextColumns(std::string_view text) {
  if (!ColumnsMayDiffer(text)) return text.size();
  const bool utf8 = KindOf(text, std::nullopt, false) == TextKind::Utf8;
  std::size_t column = 0, reach = 0;
  CellReader reader(text, utf8);
  for (Cell cell; reader.Next(cell);) {
    column = ColumnAfter(column, cell);
    reach = std::max(reach, column);
  }
  return reach;
}

}  // namespace mivo
