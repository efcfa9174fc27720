// Reads a PCL 5 byte stream as a LaserJet-class printer does, for what matters to text:
// printable bytes, the control bytes that move the cursor, and the escape sequences that
// set the font (weight, style, spacing, height, underline, symbol set), move the cursor,
// reset the printer or carry data. Every escape sequence is taken whole, so none is ever
// drawn as text; the ones without meaning for text are skipped with their data.
//
// The reader keeps its state between calls, so a sequence may be split anywhere across
// the blocks that are fed to it. A sequence cut off at the end of the stream is dropped.
#pragma once

#include <cstdint>
#include <string_view>

#include "pages/text_attributes.h"

namespace mivo {

enum class PrinterControl : uint8_t { CarriageReturn, LineFeed, FormFeed, Tab, Backspace };
enum class CursorAxis : uint8_t { Column, Row };

// What the reader finds, in stream order.
class PclListener {
 public:
  virtual ~PclListener() = default;
  virtual void Text(std::string_view bytes) = 0;     // printable bytes in the current font
  virtual void Literal(std::string_view bytes) = 0;  // transparent data: every byte a character
  virtual void Control(PrinterControl control) = 0;
  virtual void Font(const TextAttributes& attributes) = 0;  // the current font changed
  // Cursor to a column or row (from 0), or by that many when `relative`.
  virtual void Move(CursorAxis axis, double value, bool relative) = 0;
  virtual void Reset() = 0;  // printer reset: the page is ended; the font is the default
};

class PclReader {
 public:
  explicit PclReader(PclListener& listener) : listener_(listener) {}

  void Feed(std::string_view bytes);

 private:
  enum class State : uint8_t {
    Data,         // text and control bytes
    Escape,       // after ESC
    Group,        // after the parameterised character: a group character or a value
    Value,        // in a value field
    SkipData,     // the data bytes of a sequence
    Transparent,  // transparent print data, drawn byte for byte
    Pjl,          // after the universal exit: job language lines up to the next ESC
  };

  std::size_t FeedData(std::string_view bytes);
  // Takes one byte of a sequence; false when the byte breaks it off and is data again.
  bool SequenceByte(unsigned char byte);
  void StartValue();
  void EndField(unsigned char parameter);
  void Apply(unsigned char command, double value, bool relative);
  void ApplyFont(unsigned char command, double value);
  static void ApplyStyle(TextAttributes& font, long style);
  void ResetPrinter();
  void Control(PrinterControl control);
  void ChangeFont(const TextAttributes& font);

  PclListener& listener_;
  TextAttributes font_;
  State state_ = State::Data;
  bool graphics_ = false;        // inside HP-GL/2: only the way back to PCL counts
  uint8_t lineTermination_ = 0;  // ESC & k # G: CR and LF may each add the other
  unsigned char family_ = 0;     // the parameterised character
  unsigned char group_ = 0;      // the group character, or 0
  bool negative_ = false;
  bool signed_ = false;
  bool digits_ = false;
  bool fraction_ = false;
  double value_ = 0;
  double scale_ = 1;
  bool continueAfterData_ = false;
  uint64_t remaining_ = 0;  // data bytes left to skip or to draw
};

}  // namespace mivo
