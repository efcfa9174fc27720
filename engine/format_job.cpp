#include "engine/format_job.h"

#include "engine/escape_codes.h"
#include "engine/program_exit.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace mivo {

namespace {

constexpr uint8_t BodyStart = 4;
constexpr std::string_view NewPageLine = "NEWPAGE";

PagedWriter::Layout LayoutOf(const JobSettings& s) {
  return {s.LinesPerPage,
          s.Columns,
          static_cast<uint8_t>(s.LinesPerPage - 2),
          static_cast<uint8_t>(s.LinesPerPage - 5),
          BodyStart,
          s.FirstPage,
          s.LastPage,
          s.FormFeed};
}

// `number` in decimal, right-aligned in `width` characters (a wider number takes more).
void AppendAligned(std::string& out, uint64_t number, std::size_t width) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  std::size_t length = end - digits;
  if (length < width) out.append(width - length, ' ');
  out.append(digits, length);
}

// When a cut at `cut` would part an escape character from its letter, the cut moves
// behind the letter so that the code stays whole on the first part.
std::size_t KeepCodeWhole(std::string_view line, std::size_t cut, char escape) {
  std::size_t pos = 0;
  while (pos < cut) {
    const void* hit = std::memchr(line.data() + pos, escape, cut - pos);
    if (!hit) break;
    std::size_t at = static_cast<const char*>(hit) - line.data();
    if (at + 1 == cut) return cut + 1;
    pos = at + 2;
  }
  return cut;
}

}  // namespace

FormatJob::FormatJob(const JobSettings& s, const PrinterCodeTable& codes, Reporter& reporter,
                     std::string dateText)
    : PagedWriter(LayoutOf(s), s.OutputName, s.InputName),
      settings_(s),
      codes_(codes),
      reporter_(reporter),
      dateText_(std::move(dateText)),
      currentName_(s.InputName),
      headerOn_(s.HeaderOn),
      standardHeader_(s.StandardHeader),
      footerOn_(s.FooterOn),
      standardFooter_(s.StandardFooter),
      headerText_(s.HeaderText),
      footerText_(s.FooterText),
      centerFooter_(s.CenterFooter),
      centerHeader_(s.CenterHeader),
      lineNumbers_(s.LineNumbers),
      wrapLines_(s.WrapLines),
      inputKind_(s.InputKind),
      allowPrinterCodes_(s.AllowPrinterCodes),
      plainLines_(s.InputKind != 'C' && !s.LineNumbers && !s.AllowPrinterCodes),
      setupString_(s.SetupString),
      terminationString_(s.TerminationString) {
  TextFile probe;
  if (!probe.Open(s.InputName)) {
    reporter_.InputNotOpened(s.InputName, true);
    throw ProgramExit{ExitCode::InputNotOpened};
  }
}

void FormatJob::Start() {
  input_.Open(settings_.InputName);  // a failure now leaves the input empty
  WriteRaw(setupString_);
  PagedWriter::Start();
}

void FormatJob::Finish() {
  input_.Close();
  subFile_.Close();
  subFileOpen_ = false;
  PagedWriter::Finish();
  WriteRaw(terminationString_);
}

bool FormatJob::NextRawLine(std::string_view& line) {
  if (inputKind_ != 'C') {
    if (input_.AtEnd()) return false;
    line = input_.ReadLine();
    return true;
  }
  if (subFileOpen_) {
    if (!subFile_.AtEnd()) {
      line = subFile_.ReadLine();
      return true;
    }
    subFile_.Close();
    subFileOpen_ = false;
  }
  if (input_.AtEnd()) return false;
  for (;;) {
    std::string_view entry = input_.ReadLine();
    if (entry == NewPageLine) {
      EndPage();
      BeginPage();
    } else {
      currentName_.assign(entry);
      if (subFile_.Open(currentName_)) {
        subFileOpen_ = true;
        line = subFile_.ReadLine();  // an empty file still gives one empty line
        return true;
      }
      reporter_.InputNotOpened(currentName_, false);
    }
    if (input_.AtEnd()) return false;
  }
}

void FormatJob::NextLine() {
  std::string_view text;
  if (continuationPending_) {
    text = remainder_;
    continuationPending_ = false;
  } else if (!NextRawLine(text)) {
    more_ = false;
    return;
  }
  ShapeLine(text);
  if (plainLines_ && !continuationPending_) PutPlainLines();
}

void FormatJob::PutPlainLines() {
  std::string_view line;
  while (lineInPage_ != breakLine_ && input_.TakeLineWithin(pageWidth_, line)) {
    ++lineCount_;
    PutLine(line);
  }
}

void FormatJob::ShapeLine(std::string_view text) {
  std::string_view line = text;
  std::size_t prefixLength = 0;
  if (lineNumbers_) {
    numbered_.clear();
    AppendAligned(numbered_, lineCount_, 5);
    numbered_ += ' ';
    prefixLength = numbered_.size();
    numbered_.append(text);
    line = numbered_;
  }

  if (line.size() > pageWidth_) {
    std::size_t cut = pageWidth_;
    // Every continuation carries text, however wide its number has grown.
    if (wrapLines_) cut = std::max(cut, prefixLength + 1);
    if (allowPrinterCodes_) cut = KeepCodeWhole(line, cut, settings_.EscapeChar);
    if (cut < line.size()) {
      if (wrapLines_) {
        remainder_ = text.substr(cut - prefixLength);
        continuationPending_ = true;
      }
      line = line.substr(0, cut);
    }
  }

  if (allowPrinterCodes_) {
    substituted_.clear();
    ReplaceEscapeCodes(line, settings_.EscapeChar, codes_, reporter_, substituted_);
    line = substituted_;
  }
  PutLine(line);
}

std::string FormatJob::StandardLine(uint8_t format) const {
  std::string line;
  switch (format) {
    case 1:
      line = "MIVO V4.0, " + currentName_ + ", Page #";
      AppendAligned(line, pageNumber_, 4);
      line += "   Date " + dateText_;
      break;
    case 2:
      line = "- ";
      AppendAligned(line, pageNumber_, 4);
      line += " -";
      break;
    case 3:
      line = "- " + currentName_ + " -";
      break;
    default:
      AppendAligned(line, pageNumber_, 4);
  }
  return line;
}

void FormatJob::WriteDecoration(bool on, bool standard, uint8_t format, const std::string& text,
                                bool center) {
  if (!on) return;
  std::string line = standard ? StandardLine(format) : text;
  if (center && line.size() < pageWidth_) line.insert(0, (pageWidth_ - line.size()) / 2, ' ');
  PutLine(line);
}

void FormatJob::WriteHeader() {
  WriteDecoration(headerOn_, standardHeader_, settings_.HeaderFormat, headerText_, centerHeader_);
}

void FormatJob::WriteFooter() {
  WriteDecoration(footerOn_, standardFooter_, settings_.FooterFormat, footerText_, centerFooter_);
}

}  // namespace mivo
