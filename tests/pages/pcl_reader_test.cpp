// The PCL reader as a table: byte sequences and what a printer makes of them (text,
// control bytes, the font, cursor moves, resets), with every sequence taken whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/pcl_reader.h"

namespace mivo {
namespace {

// Writes what the reader reports as words; adjacent text is joined, since how the reader
// splits text between calls does not matter.
class Recorder : public PclListener {
 public:
  std::string Events() const { return events_; }

  void Text(std::string_view bytes) override { Add("T:", bytes); }
  void Literal(std::string_view bytes) override { Add("L:", bytes); }
  void Control(PrinterControl control) override {
    // The value of the control is the index, so the names must stand in the order of the
    // PrinterControl enumerators.
    static const char* const names[] = {"CR", "LF", "FF", "HT", "BS"};
    Add(names[static_cast<int>(control)], "");
  }
  // Each report spells out the whole font, not just what changed: after bold is switched off
  // nothing differs from the defaults, and the event is "F:-". Every word brings its own leading
  // blank, and substr(1) drops the first one.
  void Font(const TextAttributes& font) override {
    std::string words;
    if (font.Bold) words += " bold";
    if (font.Italic) words += " italic";
    if (font.Underline) words += " underline";
    if (font.Proportional) words += " proportional";
    if (font.Width == PrintWidth::Condensed) words += " condensed";
    if (font.Width == PrintWidth::Expanded) words += " expanded";
    static const char* const structures[] = {"", " outline", " inline", " shadowed",
                                             " outline-shadowed"};
    words += structures[static_cast<int>(font.Structure)];
    if (font.Symbols == SymbolSet::Latin1) words += " latin1";
    // Heights are in hundredths of a point: 14v in a sequence gives h1400, and the default of 12
    // points, 1200, is left out.
    if (font.Height != 1200) words += " h" + std::to_string(font.Height);
    Add("F:", words.empty() ? "-" : words.substr(1));
  }
  // A negative relative move brings its own minus sign, so only the others need a mark: +2 columns
  // gives "col+2", -1 row gives "row-1", and the absolute column 5 gives "col=5". The cast drops
  // any fraction.
  void Move(CursorAxis axis, double value, bool relative) override {
    std::string number = std::to_string(static_cast<int>(value));
    Add(axis == CursorAxis::Column ? "col" : "row", (relative && value >= 0 ? "+"
                                                     : relative             ? ""
                                                                            : "=") +
                                                        number);
  }
  void Reset() override { Add("RESET", ""); }

 private:
  // Bytes are appended without a new label only if the previous event was of the same kind.
  // Literal data followed by text therefore stays apart, as in "L:... T:x", and a control byte
  // between two texts starts a new "T:".
  void Add(const std::string& kind, std::string_view text) {
    if ((kind == "T:" || kind == "L:") && last_ == kind) {
      events_ += text;
      return;
    }
    if (!events_.empty()) events_ += ' ';
    events_ += kind;
    events_ += text;
    last_ = kind;
  }
  std::string events_;
  std::string last_;
};

// The bytes are a std::string because one case holds a zero byte, which has to be given with its
// length; the events are a C string and would end at such a byte.
struct Case {
  const char* name;
  std::string bytes;
  const char* events;
};

// The escape is a string of its own because a hex escape takes in every hex digit after it:
// "\x1bE" would be read as one number, not as escape and E. It must stay above Cases, which is
// built from it when the program starts.
const std::string E = "\x1b";

// A lower-case letter ends a parameter and lets the sequence go on, a capital ends the sequence:
// "(s1p14v1S" sets spacing, height and style, with a font event for each. A parameter that leaves
// the font as it was gives no event, and a reset gives only RESET. Style numbers add up: 5 is
// condensed (4) and italic (1), 160 is shadowed (128) and outline (32). Heights are held to a
// range: 999.75 points would be 99975 and becomes 65535, 0.01 would be 1 and becomes 25.
const std::vector<Case> Cases = {
    {"text and line ends", "ab\r\n", "T:ab CR LF"},
    {"bold on and off", E + "(s3Bx" + E + "(s0B", "F:bold T:x F:-"},
    {"a light weight is not bold", E + "(s-3Bx", "T:x"},
    {"combined parameters", E + "(s0p12h3B" + "x", "F:bold T:x"},
    {"combined spacing, height and style", E + "(s1p14v1S",
     "F:proportional F:proportional h1400 F:italic proportional h1400"},
    {"PC-8 is the default symbol set", E + "(10Ux", "T:x"},
    {"ISO 8859-1 and back", E + "(0N" + E + "(10U", "F:latin1 F:-"},
    {"fixed underline", E + "&dDx" + E + "&d@", "F:underline T:x F:-"},
    {"floating underline", E + "&d3D", "F:underline"},
    {"italic", E + "(s1S", "F:italic"},
    {"condensed", E + "(s4S", "F:condensed"},
    {"condensed italic", E + "(s5S", "F:italic condensed"},
    {"expanded", E + "(s24S", "F:expanded"},
    {"outline", E + "(s32S", "F:outline"},
    {"inline", E + "(s64S", "F:inline"},
    {"shadowed", E + "(s128S", "F:shadowed"},
    {"outline shadowed", E + "(s160S", "F:outline-shadowed"},
    {"upright again", E + "(s1S" + E + "(s0S", "F:italic F:-"},
    {"pitch and typeface are skipped", E + "(s16.67H" + E + "(s4099Tx", "T:x"},
    {"reset", "a" + E + "Eb", "T:a RESET T:b"},
    {"reset restores the font", E + "(s3B" + E + "E" + E + "(s3B", "F:bold RESET F:bold"},
    {"two-character sequences are skipped", E + "9" + E + "=" + E + "Yx", "T:x"},
    {"raster data is skipped", E + "*b3WA\r\nx", "T:x"},
    {"combined raster data", E + "*b2m3WABCx", "T:x"},
    {"a font header is skipped", E + ")s4W\x1b(s3x", "T:x"},
    {"character data is skipped", E + "(s5W" + std::string("\x00\x01\x1b\x0c\x0a", 5) + "xy",
     "T:xy"},
    {"transparent data is printed",
     E + "&p3X\x1b\x0c"
         "Ax",
     "L:\x1b\x0c"
     "A T:x"},
    {"universal exit skips the job language", E + "%-12345X@PJL ENTER LANGUAGE=PCL\r\n" + E + "Ex",
     "RESET T:x"},
    {"HP-GL/2 is skipped", "a" + E + "%0BIN;LBtext\r\n;PD100,100;" + E + "%0Ab", "T:ab"},
    {"HP-GL/2 ends at a reset", E + "%1BSP1;" + E + "Ex", "RESET T:x"},
    {"a lone escape at the end", "ab" + E, "T:ab"},
    {"a sequence cut at the end", "ab" + E + "(s3", "T:ab"},
    {"a sequence cut in its data", "ab" + E + "*b9WAB", "T:ab"},
    {"control bytes that mean nothing",
     "\x07\x0e\x0f\x7f"
     "a",
     "T:a"},
    {"tab and backspace", "\t\b", "HT BS"},
    {"form feed", "a\f", "T:a FF"},
    {"column", E + "&a5C", "col=5"},
    {"column forward", E + "&a+2C", "col+2"},
    {"row back", E + "&a-1R", "row-1"},
    {"row", E + "&a10R", "row=10"},
    {"line feed adds a return", E + "&k2G\n\f", "CR LF CR FF"},
    {"return adds a line feed", E + "&k1G\r", "CR LF"},
    {"both", E + "&k3G\r\n", "CR LF CR LF"},
    {"an escape before a control byte is dropped", E + "\nx", "LF T:x"},
    {"an escape before an escape", E + E + "(s3B", "F:bold"},
    {"a byte that breaks a sequence is data", E + "(s3\x01x" + E + "(s3 y", "T:x y"},
    {"high bytes are text", "\xfb\xb3\xc4", "T:\xfb\xb3\xc4"},
    {"a huge data count", E + "*b99999999999999999999W", ""},
    {"a negative data count", E + "*b-5WAx", "T:Ax"},
    {"a height beyond what the font keeps", E + "(s999.75V", "F:h65535"},
    {"a height below a quarter point", E + "(s0.01V", "F:h25"},
    {"a huge style", E + "(s99999999999999S", ""},
};

// One reader takes all the blocks, so it must carry a half-read sequence from one Feed to the
// next. Nothing tells it that the stream has ended, so a sequence cut short leaves no event. The
// block must not be zero, or the loop would never advance.
std::string Read(const std::string& bytes, std::size_t block) {
  Recorder recorder;
  PclReader reader(recorder);
  for (std::size_t at = 0; at < bytes.size(); at += block)
    reader.Feed(std::string_view(bytes).substr(at, block));
  return recorder.Events();
}

TEST(PclReader, ReadsEachSequenceAsAPrinterDoes) {
  // A block one byte longer than the input hands it over in a single Feed, and would stay above
  // zero even for an empty case.
  for (const Case& c : Cases) EXPECT_EQ(Read(c.bytes, c.bytes.size() + 1), c.events) << c.name;
}

// Blocks of 2 cut the six bytes of escape, "(s3Bx" after the bracket and again between 3 and B,
// yet the events must equal those of the unsplit stream. That holds for text only because Recorder
// joins neighbouring pieces.
TEST(PclReader, ReadsTheSameWhereverTheStreamIsSplit) {
  for (const Case& c : Cases) {
    for (std::size_t block : {1, 2, 3, 5})
      EXPECT_EQ(Read(c.bytes, block), c.events) << c.name << ", blocks of " << block;
  }
}

}  // namespace
}  // namespace mivo
