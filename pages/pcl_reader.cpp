/*
 * Turns a PCL byte stream into listener calls through a state machine whose state survives from
 * one Feed to the next. Feed hands each stretch of input to the handler of the current state. Runs
 * of data become Text and Control calls, while the bytes of a sequence gather a family, a group
 * and a number until a closing letter makes EndField call Apply. Apply then changes the font,
 * moves the cursor or switches to a state that consumes data bytes or job language. Text is
 * delivered before the sequence after it is read, so listener calls keep stream order.
 */
#include "pages/pcl_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace mivo {

namespace {

constexpr unsigned char Esc = 27;
// Checked before each digit is added, so a number can pass the limit by one digit but stays below
// 1e10.
constexpr double ValueLimit = 1e9;  // longer numbers are cut: no printer takes them
constexpr uint64_t DataLimit = uint64_t{1} << 40;

bool IsGroup(unsigned char c) { return c >= 96 && c <= 126; }
bool IsFinal(unsigned char c) { return c >= 64 && c <= 94; }
// Bytes from 128 up count as printable, so UTF-8 and code page characters stay inside text runs.
bool IsPrintable(unsigned char c) { return c >= 32 && c != 127; }

// Eight bytes that are all printable (none below 32, none 127).
bool ArePrintable(const char* bytes) {
  constexpr uint64_t Ones = 0x0101010101010101ULL, Highs = 0x8080808080808080ULL;
  uint64_t word;
  std::memcpy(&word, bytes, 8);
  // A byte below 32 borrows into its high bit: 27 - 32 gives 0xFB. Masking with ~word drops bytes
  // from 128 up. A borrow can spill into the next byte only from a byte that is itself a hit, so
  // the yes or no answer stays exact.
  const uint64_t below32 = (word - 32 * Ones) & ~word & Highs;
  const uint64_t del = word ^ (127 * Ones);
  // The XOR turns a byte of 127 into zero, and this is the usual test for a zero byte in a word.
  const uint64_t is127 = (del - Ones) & ~del & Highs;
  return (below32 | is127) == 0;
}

}  // namespace

void PclReader::Feed(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    switch (state_) {
      case State::Data: i += FeedData(bytes.substr(i)); break;
      case State::Escape: {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        state_ = State::Data;
        if (c >= 33 && c <= 47) {
          family_ = c;
          group_ = 0;
          state_ = State::Group;
        } else if (c >= 48 && c <= 126) {
          if (c == 'E') ResetPrinter();  // every other two-character sequence is skipped
        } else {
          // The byte is not consumed, so Data reads it again; in ESC ESC E the second ESC thus
          // starts the reset.
          continue;  // an ESC before a byte that starts no sequence is dropped
        }
        ++i;
        break;
      }
      case State::Group:
      case State::Value: {
        // A byte that breaks the sequence ends it and is read again as data.
        if (SequenceByte(static_cast<unsigned char>(bytes[i]))) ++i;
        break;
      }
      case State::SkipData:
      case State::Transparent: {
        // The data may run past this block: what is here is used and remaining_ carries the rest
        // over to the next Feed.
        std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(remaining_, bytes.size() - i));
        if (state_ == State::Transparent && !graphics_) listener_.Literal(bytes.substr(i, n));
        i += n;
        remaining_ -= n;
        if (remaining_ == 0) {
          // After a lower-case parameter the same sequence goes on behind its data, with family_
          // and group_ still in force.
          state_ = continueAfterData_ ? State::Value : State::Data;
          StartValue();
        }
        break;
      }
      case State::Pjl: {
        std::size_t esc = bytes.find(static_cast<char>(Esc), i);
        i = esc == std::string_view::npos ? bytes.size() : esc;
        // The ESC itself is left unread, so that Data sees it and enters Escape.
        if (esc != std::string_view::npos) state_ = State::Data;
        break;
      }
    }
  }
}

std::size_t PclReader::FeedData(std::string_view bytes) {
  std::size_t start = 0;
  // Passes on the pending run from start up to end; in graphics mode the run is dropped.
  auto text = [&](std::size_t end) {
    if (end > start && !graphics_) listener_.Text(bytes.substr(start, end - start));
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    while (i + 8 <= bytes.size() && ArePrintable(bytes.data() + i)) i += 8;
    if (i == bytes.size()) break;
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (IsPrintable(c)) continue;
    text(i);
    start = i + 1;
    if (c == Esc) {
      state_ = State::Escape;
      return i + 1;
    }
    if (graphics_) continue;
    switch (c) {
      case '\r': Control(PrinterControl::CarriageReturn); break;
      case '\n': Control(PrinterControl::LineFeed); break;
      case '\f': Control(PrinterControl::FormFeed); break;
      case '\t': Control(PrinterControl::Tab); break;
      case '\b': Control(PrinterControl::Backspace); break;
      default: break;  // SI, SO and the other control bytes do nothing on the page
    }
  }
  text(bytes.size());
  return bytes.size();
}

bool PclReader::SequenceByte(unsigned char c) {
  // The group character is optional. In ESC ( 0 N the 0 is no group character, so it falls through
  // and becomes the first digit, with group_ left at 0.
  if (state_ == State::Group) {
    state_ = State::Value;
    StartValue();
    if (IsGroup(c)) {
      group_ = c;
      return true;
    }
  }
  if ((c == '+' || c == '-') && !signed_ && !digits_) {
    signed_ = true;
    negative_ = c == '-';
  } else if (c >= '0' && c <= '9') {
    digits_ = true;
    if (value_ < ValueLimit) {
      if (fraction_) {
        scale_ /= 10;
        // For 12.5 the scale drops to 0.1 and the 5 adds 0.5 to 12.
        value_ += (c - '0') * scale_;
      } else {
        value_ = value_ * 10 + (c - '0');
      }
    }
  } else if (c == '.' && !fraction_) {
    fraction_ = true;
  } else if (IsFinal(c) || IsGroup(c)) {
    EndField(c);
  } else {
    state_ = State::Data;
    return false;
  }
  return true;
}

void PclReader::StartValue() {
  negative_ = signed_ = fraction_ = digits_ = false;
  value_ = 0;
  scale_ = 1;
}

void PclReader::EndField(unsigned char parameter) {
  const bool final = IsFinal(parameter);
  // A lower-case parameter means the same command as its capital but keeps the sequence open. ESC
  // ( s 0 p 12 V applies P with 0, then V with 12, both in group s.
  const unsigned char command = final ? parameter : static_cast<unsigned char>(parameter - 32);
  const double value = negative_ ? -value_ : value_;
  const bool relative = signed_;
  // The state and continueAfterData_ must be set before Apply, which may replace the state with
  // SkipData, Transparent or Pjl. The value is copied out first because StartValue clears it.
  state_ = final ? State::Data : State::Value;
  StartValue();
  continueAfterData_ = !final;
  Apply(command, value, relative);
}

void PclReader::Apply(unsigned char command, double value, bool relative) {
  const auto count = [&] {
    // Clamping comes before the cast, since converting a negative or too large double to an
    // unsigned integer is undefined. A negative count becomes 0.
    return static_cast<uint64_t>(std::clamp(value, 0.0, static_cast<double>(DataLimit)));
  };
  const auto data = [&](State state) {
    remaining_ = count();
    // With a count of 0 the state stays as EndField set it, so the data states are entered only
    // with bytes to consume.
    if (remaining_ > 0) state_ = state;
  };
  if (graphics_) {
    // HP-GL/2 is left by ESC % # A, by the universal exit and by a reset.
    if (family_ == '%' && group_ == 0 && command == 'A') graphics_ = false;
    if (family_ == '%' && group_ == 0 && command == 'X' && value == -12345) {
      graphics_ = false;
      state_ = State::Pjl;
    }
    return;
  }
  if (command == 'W') return data(State::SkipData);  // fonts, characters, raster rows, ...
  switch (family_) {
    case '(':
      if (group_ == 's') return ApplyFont(command, value);
      if (group_ == 0 && command != 'X' && command != '@') {
        TextAttributes font = font_;
        // Only 0N selects Latin-1; every other set reaching this line is read as code page 437.
        font.Symbols = command == 'N' && value == 0 ? SymbolSet::Latin1 : SymbolSet::Pc8;
        ChangeFont(font);
      }
      return;
    case '&':
      if (group_ == 'd' && (command == 'D' || command == '@')) {
        TextAttributes font = font_;
        font.Underline = command == 'D';
        ChangeFont(font);
      } else if (group_ == 'a' && command == 'C') {
        listener_.Move(CursorAxis::Column, value, relative);
      } else if (group_ == 'a' && command == 'R') {
        listener_.Move(CursorAxis::Row, value, relative);
      } else if (group_ == 'k' && command == 'G' && value >= 0 && value <= 3) {
        lineTermination_ = static_cast<uint8_t>(value);
      } else if (group_ == 'p' && command == 'X') {
        data(State::Transparent);
      }
      return;
    case '%':
      if (group_ == 0 && command == 'B') graphics_ = true;
      if (group_ == 0 && command == 'X' && value == -12345) state_ = State::Pjl;
      return;
    default: return;  // the secondary font, raster graphics, macros, ...: nothing that draws text
  }
}

void PclReader::ApplyFont(unsigned char command, double value) {
  TextAttributes font = font_;
  switch (command) {
    case 'B': font.Bold = value > 0; break;
    // The clamp keeps the cast in range and the style non-negative, as the remainders in
    // ApplyStyle need.
    case 'S': ApplyStyle(font, static_cast<long>(std::clamp(value, 0.0, ValueLimit))); break;
    case 'P': font.Proportional = value != 0; break;
    case 'V':
      // Hundredths of a point, from a quarter point to the most the field holds (a size
      // far beyond the page already).
      font.Height = static_cast<uint16_t>(
          std::clamp(value * 100 + 0.5, 25.0, double{std::numeric_limits<uint16_t>::max()}));
      break;
    default: break;  // pitch, typeface, ...: the job's grid sets the width of a character
  }
  ChangeFont(font);
}

// The style number packs three fields: posture in the lowest two bits, width in the next three,
// structure in the three above. Style 37 is 32 + 4 + 1: outline, condensed, italic.
void PclReader::ApplyStyle(TextAttributes& font, long style) {
  font.Italic = style % 4 != 0;
  switch (style / 4 % 8) {
    case 1:
    case 2:
    case 3:
    case 4: font.Width = PrintWidth::Condensed; break;
    case 6:
    case 7: font.Width = PrintWidth::Expanded; break;
    default: font.Width = PrintWidth::Normal; break;
  }
  switch (style / 32 % 8) {
    case 1:
    case 3: font.Structure = CharacterStructure::Outline; break;
    case 2: font.Structure = CharacterStructure::Inline; break;
    case 4: font.Structure = CharacterStructure::Shadowed; break;
    case 5: font.Structure = CharacterStructure::OutlineShadowed; break;
    default: font.Structure = CharacterStructure::Solid; break;
  }
}

void PclReader::ResetPrinter() {
  graphics_ = false;
  lineTermination_ = 0;
  // No Font call is made here: Reset itself tells the listener that the font is the default again.
  font_ = {};
  listener_.Reset();
}

void PclReader::Control(PrinterControl control) {
  // Bit 1 adds a line feed after a carriage return, bit 2 a carriage return before a line or form
  // feed. Added controls go straight to the listener, so with value 3 they do not trigger each
  // other.
  const bool addLineFeed = (lineTermination_ & 1) && control == PrinterControl::CarriageReturn;
  const bool addReturn = (lineTermination_ & 2) && (control == PrinterControl::LineFeed ||
                                                    control == PrinterControl::FormFeed);
  if (addReturn) listener_.Control(PrinterControl::CarriageReturn);
  listener_.Control(control);
  if (addLineFeed) listener_.Control(PrinterControl::LineFeed);
}

void PclReader::ChangeFont(const TextAttributes& font) {
  // Sequences that set what is already set cause no Font call.
  if (font == font_) return;
  font_ = font;
  listener_.Font(font_);
}

}  // namespace mivo
