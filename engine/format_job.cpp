#include "engine/format_job.h"

#include "base/program_exit.h"
#include "engine/escape_codes.h"
#include "engine/messages.h"
#include "engine/output_file.h"
#include "platform/codepage/clusters.h"
#include "platform/codepage/line_cells.h"
#include "platform/codepage/plain_text.h"
#include "platform/files/standard_input.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace mivo {

namespace {

constexpr uint8_t FirstBodyLine = 4;  // after the header and three blank lines
constexpr std::string_view NewPageLine = "NEWPAGE";
constexpr char TabByte = '\t', FormFeedByte = '\f';
// The bytes past the page width at which the shaping of a wrapped line looks: the byte
// after a cut, the letter of an escape code, a mark that joins the last character.
constexpr std::size_t LookAhead = 16;
// Each text comes from a TextFile's buffer: its last bytes are measured in place.
static_assert(TextFile::ReadableAfterView >= PlainTextSlack);

PagedWriter::Layout LayoutOf(const JobSettings& s) {
  return {s.LinesPerPage,
          s.Columns,
          static_cast<uint8_t>(s.LinesPerPage - 2),
          static_cast<uint8_t>(s.LinesPerPage - 5),
          FirstBodyLine,
          s.FirstPage,
          s.LastPage,
          s.FormFeed};
}

// `number` in decimal, right-aligned in `width` characters (a wider number takes more),
// written so that it ends just before `end`; returns where it starts.
char* AlignedBefore(char* end, uint64_t number, std::size_t width) {
  char* start = end;
  do {
    *--start = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  while (static_cast<std::size_t>(end - start) < width) *--start = ' ';
  return start;
}

std::string Aligned(uint64_t number, std::size_t width) {
  char buffer[24];
  char* end = buffer + sizeof buffer;
  return std::string(AlignedBefore(end, number, width), end);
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

// The start of `text` that fits in `columns` counted in bytes, with a code whose escape
// character fits kept whole.
inline std::size_t BytesWithin(std::string_view text, std::size_t columns, CodeEscape escape) {
  if (text.size() <= columns) return text.size();
  return escape ? KeepCodeWhole(text, columns, *escape) : columns;
}

}  // namespace

FormatJob::FormatJob(const JobSettings& s, const PrinterCodeTable& codes, Reporter& reporter,
                     std::string dateText)
    : PagedWriter(LayoutOf(s), {s.OutputName, s.InputName, s.LinesPerPage, s.Columns,
                                [&reporter](const std::string& paper) {
                                  reporter.Warning(UnknownPaperMessage(paper));
                                }}),
      settings_(s),
      codes_(codes),
      reporter_(reporter),
      DateText(std::move(dateText)),
      CurrentName(s.InputName),
      HeaderOn(s.HeaderOn),
      StandardHeader(s.StandardHeader),
      FooterOn(s.FooterOn),
      StandardFooter(s.StandardFooter),
      HeaderText(s.HeaderText),
      FooterText(s.FooterText),
      CenterFooter(s.CenterFooter),
      CenterHeader(s.CenterHeader),
      LineNumbers(s.LineNumbers),
      WrapLines(s.WrapLines),
      InputKind(s.InputKind),
      AllowPrinterCodes(s.AllowPrinterCodes),
      codeEscape_(s.AllowPrinterCodes ? CodeEscape(s.EscapeChar) : std::nullopt),
      plainLines_(s.InputKind != 'C' && !s.LineNumbers && !s.AllowPrinterCodes),
      SetupString(s.SetupString),
      TerminationString(s.TerminationString) {
  // Opened once, here: a pipe or a device could not be opened a second time for the run.
  if (!OpenInput()) {
    reporter_.InputNotOpened(s.InputName, true);
    throw ProgramExit{ExitCode::InputNotOpened};
  }
}

bool FormatJob::OpenInput() {
  const std::string& name = settings_.InputName;
  if (!NamesStandardInput(name)) return Input.Open(name);
  if (StandardInputState state = StandardInputStateNow(); state != StandardInputState::Readable) {
    reporter_.Error(StandardInputMessage(state));
    return false;
  }
  return Input.OpenStandardInput();
}

void FormatJob::Start() {
  // A stalled pipe or a line without end must not keep the user from stopping the job.
  Input.SetWaitHook([this] { PollStop(); });
  SubFile.SetWaitHook([this] { PollStop(); });
  WriteRaw(SetupString);
  PagedWriter::Start();
}

void FormatJob::Finish() {
  Input.Close();
  SubFile.Close();
  SubFileOpen = false;
  PagedWriter::Finish();
  WriteRaw(TerminationString);
}

bool FormatJob::NextRawLine(std::string_view& line) {
  if (InputKind != 'C') {
    if (AtEndOf(Input, settings_.InputName)) return false;
    LineSource = &Input;
    line = Input.ReadLine();
    return true;
  }
  LineSource = &SubFile;
  if (SubFileOpen) {
    if (!AtEndOf(SubFile, CurrentName)) {
      line = SubFile.ReadLine();
      return true;
    }
    SubFile.Close();
    SubFileOpen = false;
  }
  if (AtEndOf(Input, settings_.InputName)) return false;
  for (;;) {
    // Blanks at the end of a line cannot be seen, so they are no part of the name.
    std::string_view entry = Input.ReadLine();
    entry.remove_suffix(entry.size() - (entry.find_last_not_of(" \t") + 1));
    if (entry == NewPageLine) {
      EndPage();
      BeginPage();
    } else {
      CurrentName.assign(entry);  // a name longer than a piece keeps its start: no file has it
      // The output itself is skipped: the run has emptied it and keeps writing it.
      if (!IsOutputFile(CurrentName, settings_.OutputName) && SubFile.Open(CurrentName)) {
        SubFileOpen = true;
        line = SubFile.ReadLine();  // an empty file still gives one empty line
        return true;
      }
      reporter_.InputNotOpened(CurrentName, false);
    }
    if (AtEndOf(Input, settings_.InputName)) return false;
  }
}

bool FormatJob::AtEndOf(TextFile& file, const std::string& name) {
  if (!file.AtEnd()) return false;
  if (int error = file.ReadError()) [[unlikely]] {
    reporter_.Error(InputBreaksOffMessage(name, error));
    throw ProgramExit{ExitCode::InputNotOpened};
  }
  return true;
}

void FormatJob::PollStop() {
  pollCountdown_ = StopPollInterval;
  if (reporter_.StopRequested()) throw JobStopRequested{};
}

void FormatJob::NextLine() {
  if (--pollCountdown_ == 0) [[unlikely]]
    PollStop();
  std::string_view text;
  if (ContinuationPending) {
    text = Remainder;
    ContinuationPending = false;
  } else if (!NextRawLine(text)) {
    More = false;
    return;
  } else {
    lineKind_.reset();
    plainRest_.reset();
    linePlain_ = LineSource->LineIsPlain();
  }
  if (LineSource->LineGoesOn()) [[unlikely]]
    text = EnoughOfLine(text);
  if (!text.empty() && text.front() == FormFeedByte) [[unlikely]]
    return BreakAtFormFeed(text);
  ShapeLine(text);
  if (plainLines_ && !ContinuationPending) PutPlainLines();
}

void FormatJob::BreakAtFormFeed(std::string_view text) {
  Remainder = text.substr(1);
  ContinuationPending = !Remainder.empty() || LineSource->LineGoesOn();
  EndPageAtFormFeed();
  // Where nothing follows, the text ends with the page: no page is begun after it.
  if (!ContinuationPending && !TextFollows())
    More = false;
  else
    --LineCount;  // the form feed is no body line
}

bool FormatJob::TextFollows() {
  if (InputKind == 'C' && SubFileOpen && !AtEndOf(SubFile, CurrentName)) return true;
  return !AtEndOf(Input, settings_.InputName);
}

std::string_view FormatJob::EnoughOfLine(std::string_view text) {
  while (LineSource->LineGoesOn() && text.size() < LineSource->ReadSize() && !HoldsEnough(text)) {
    text = LineSource->MoreOfLine(text.size());
    // The bytes read now are judged with the rest; a line found not to be UTF-8 stays so.
    if (lineKind_ != TextKind::Other) lineKind_.reset();
  }
  return text;
}

bool FormatJob::HoldsEnough(std::string_view text) {
  // The page width, the letter of an escape code the cut may take in, and one character
  // to show that the line goes on.
  const std::size_t width = std::max<std::size_t>(PageWidth, 1);
  if (!ColumnsMayDiffer(text)) return text.size() >= width + 2;
  if (std::memchr(text.data(), FormFeedByte, text.size())) return true;  // the line ends there
  const bool utf8 = KindOfLine(text) == TextKind::Utf8;
  return FitInColumns(text, utf8, 0, width + 1, codeEscape_, true, false).Full;
}

TextKind FormatJob::KindOfLine(std::string_view text) {
  if (!lineKind_) lineKind_ = KindOf(text, codeEscape_, LineSource->LineGoesOn());
  return *lineKind_;
}

void FormatJob::PutPlainLines() {
  // The rest of a line cut at the page width is dropped here, or else by the next read.
  Input.SkipRestOfLine();
  std::string_view line;
  while (LineInPage != BreakLine && Input.TakeWholeLine(line)) {
    if (--pollCountdown_ == 0) [[unlikely]]
      PollStop();
    ++LineCount;
    linePlain_ = Input.LineIsPlain();
    if (linePlain_ && line.size() <= PageWidth) [[likely]] {
      PutLine(line);
      continue;
    }
    // A wider line, or one of characters, tabs, overstrikes or form feeds: shaped as any
    // other, unless it is plain text that fits, most lines of characters.
    lineKind_.reset();
    plainRest_.reset();
    if (!linePlain_) {
      if (line.front() == FormFeedByte) return BreakAtFormFeed(line);
      const PlainTextFit fit =
          FitPlainText(line, LineColumns(0), PlainTextReading::Fastest, AfterText::Slack);
      if (fit.Plain && fit.Bytes == line.size()) {
        if (fit.Utf8) SetLineEncoding(true);
        PutLine(line);
        continue;
      }
      lineFit_ = fit;
    }
    ShapeLine(line);
    if (ContinuationPending) return;
  }
}

void FormatJob::ShapeLine(std::string_view text) {
  // The line as printed is the number prefix (five columns and a space) and the text, up
  // to a form feed: what follows that begins the next page.
  std::string_view prefix = LineNumbers ? NumberPrefix(LineCount) : std::string_view();
  std::size_t end = text.size();
  std::size_t kept = end;  // bytes of the text on this line
  if (!linePlain_ && FitsAsPlainText(text, prefix.size(), kept)) [[likely]]
    return PutShapedLine(text, prefix, kept, end);
  // A wrapped line is looked at only as far as its printed line can reach at a byte a
  // column, and a few bytes beyond, so that the rest of a long line is not read whole
  // again for each of its pieces; what lies further is seen by the pieces that reach it.
  const std::string_view seen =
      WrapLines ? text.substr(0, std::min(text.size(), PageWidth + LookAhead)) : text;
  bool cells = false;   // the text's columns may differ from its bytes
  bool utf8 = false;    // it is measured in clusters
  bool widens = false;  // it holds a tab: it may take more columns than bytes
  if (!linePlain_ && ColumnsMayDiffer(seen)) [[unlikely]] {
    cells = true;
    if (const void* feed = std::memchr(seen.data(), FormFeedByte, seen.size()))
      end = static_cast<std::size_t>(static_cast<const char*>(feed) - text.data());
    if (HasHighByte(seen)) {
      const TextKind kind = KindOfLine(text);  // the line is judged whole, once
      utf8 = kind == TextKind::Utf8;
      if (kind != TextKind::Ascii) SetLineEncoding(utf8);
    }
    widens = std::memchr(seen.data(), TabByte, std::min(end, seen.size())) != nullptr;
  }
  const std::string_view line = text.substr(0, end);
  kept = end;
  // Without a tab no line takes more columns than it has bytes: only a longer one is
  // measured, and in UTF-8 only one that may take more columns than there are.
  const bool goesOn = end == text.size() && LineSource->LineGoesOn();
  const bool fitsWhole =
      prefix.size() + end <= PageWidth || (utf8 && !codeEscape_ && !goesOn && end <= seen.size() &&
                                           prefix.size() + MostColumnsOfUtf8(line) <= PageWidth);
  if (!fitsWhole || widens) {
    const std::size_t columns = LineColumns(prefix.size());
    if (columns <= prefix.size()) {
      prefix = prefix.substr(0, columns);
      kept = 0;
    } else if (!cells) {
      kept = BytesWithin(line, columns - prefix.size(), codeEscape_);
    } else {
      kept = FitInColumns(line, utf8, prefix.size(), columns, codeEscape_, goesOn, WrapLines).Bytes;
    }
  }
  PutShapedLine(text, prefix, kept, end);
}

std::size_t FormatJob::LineColumns(std::size_t prefixColumns) const {
  // Every continuation carries text, however wide its number has grown.
  return WrapLines ? std::max<std::size_t>(PageWidth, prefixColumns + 1) : PageWidth;
}

bool FormatJob::FitsAsPlainText(std::string_view text, std::size_t prefixColumns,
                                std::size_t& kept) {
  // A line read whole, with no codes, that is valid UTF-8 of plain characters, most
  // often letters of any alphabet: measured in one pass.
  const std::optional<PlainTextFit> measured = std::exchange(lineFit_, std::nullopt);
  if (codeEscape_ || LineSource->LineGoesOn() || lineKind_ == TextKind::Other) return false;
  const std::size_t columns = LineColumns(prefixColumns);
  if (columns <= prefixColumns) return false;
  const std::size_t room = columns - prefixColumns;
  // The rest of a wrapped line of plain text is known to be plain text, and its columns.
  PlainTextFit fit;
  if (const std::optional<PlainRest> rest = std::exchange(plainRest_, std::nullopt)) {
    if (rest->Utf8) SetLineEncoding(true);
    if (rest->Columns <= room) {
      kept = text.size();
      return true;
    }
    fit = FitKnownPlainText(text, room, PlainTextReading::Fastest, AfterText::Slack);
    fit.Columns = rest->Columns;
  } else {
    fit = measured ? *measured
                   : FitPlainText(text, room, PlainTextReading::Fastest, AfterText::Slack);
    if (!fit.Plain) return false;
    if (fit.Utf8) {
      lineKind_ = TextKind::Utf8;
      SetLineEncoding(true);
    }
  }
  kept = fit.Bytes;
  std::size_t keptColumns = fit.FitColumns;
  // Every continuation carries text, so a first character too wide by itself is taken.
  if (kept == 0 && WrapLines && !text.empty()) {
    const Cluster first = NextCluster(text, 0);
    kept = first.Bytes;
    keptColumns = first.Columns;
  }
  if (kept < text.size() && WrapLines) {
    // A character of more than one byte takes fewer columns than it has bytes.
    const std::size_t restColumns = fit.Columns - keptColumns;
    plainRest_ = PlainRest{restColumns, restColumns < text.size() - kept};
  }
  return true;
}

void FormatJob::PutShapedLine(std::string_view text, std::string_view prefix, std::size_t kept,
                              std::size_t end) {
  if (kept < end && WrapLines) {
    Remainder = text.substr(kept);
    ContinuationPending = true;
  } else if (end < text.size()) {
    Remainder = text.substr(end);  // the form feed, and the text of the next page
    ContinuationPending = true;
  }

  const std::string_view body = text.substr(0, kept);
  if (AllowPrinterCodes) {
    std::string_view numbered = body;
    if (!prefix.empty()) numbered = numbered_.assign(prefix).append(body);
    substituted_.clear();
    ReplaceEscapeCodes(numbered, settings_.EscapeChar, codes_, reporter_, substituted_);
    PutLine(substituted_);
  } else {
    PutPieces(prefix, body);
  }
}

std::string_view FormatJob::NumberPrefix(uint64_t number) {
  char* const digitsEnd = prefix_ + sizeof prefix_ - 1;  // the space after the number
  if (number == prefixNumber_ + 1 && prefixNumber_ != 0) {
    char* const start = prefix_ + prefixStart_;
    char* digit = digitsEnd - 1;
    while (digit >= start && *digit == '9') *digit-- = '0';
    if (digit < start) {
      prefixStart_ = digit - prefix_;  // one digit more than before
      *digit = '1';
    } else {
      *digit = *digit == ' ' ? '1' : static_cast<char>(*digit + 1);
    }
  } else {
    *digitsEnd = ' ';
    prefixStart_ = AlignedBefore(digitsEnd, number, 5) - prefix_;
  }
  prefixNumber_ = number;
  return {prefix_ + prefixStart_, sizeof prefix_ - prefixStart_};
}

std::string FormatJob::StandardLine(uint8_t format) const {
  std::string line;
  switch (format) {
    case 1:
      line =
          "MIVO V4.0, " + CurrentName + ", Page #" + Aligned(PageNumber, 4) + "   Date " + DateText;
      break;
    case 2: line = "- " + Aligned(PageNumber, 4) + " -"; break;
    case 3: line = "- " + CurrentName + " -"; break;
    default: line = Aligned(PageNumber, 4);
  }
  return line;
}

void FormatJob::WriteDecoration(bool on, bool standard, uint8_t format, const std::string& text,
                                bool center) {
  if (!on) return;
  std::string line = standard ? StandardLine(format) : text;
  // The line stands on its page: a form feed in it (from a name or a text) would end the
  // page in its middle.
  std::erase(line, FormFeedByte);
  const std::size_t width = TextColumns(line);
  if (center && width < PageWidth) line.insert(0, (PageWidth - width) / 2, ' ');
  if (HasHighByte(line)) SetLineEncoding(KindOf(line, std::nullopt, false) == TextKind::Utf8);
  PutLine(line);
}

void FormatJob::WriteHeader() {
  WriteDecoration(HeaderOn, StandardHeader, settings_.HeaderFormat, HeaderText, CenterHeader);
}

void FormatJob::WriteFooter() {
  WriteDecoration(FooterOn, StandardFooter, settings_.FooterFormat, FooterText, CenterFooter);
}

}  // namespace mivo
