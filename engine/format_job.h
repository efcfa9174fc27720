// One formatting job: the paged writer fed from a text file, or from the texts that a
// command file lists (with NEWPAGE lines forcing page breaks). It writes the header and
// footer lines, numbers the body lines, wraps or cuts long lines, replaces escape codes
// with printer control strings, and brackets the pages with the setup and termination
// strings.
#pragma once

#include "engine/job_settings.h"
#include "engine/paged_writer.h"
#include "engine/printer_code_table.h"
#include "engine/reporter.h"
#include "engine/text_width.h"
#include "platform/codepage/plain_text.h"
#include "platform/files/text_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace mivo {

class FormatJob final : public PagedWriter {
 public:
  // Opens the input (the text or the command file; "-" and "CON" read standard input);
  // when it cannot, reports it and ends the program with exit code 48 (no output is
  // created then).
  FormatJob(const JobSettings& settings, const PrinterCodeTable& codes, Reporter& reporter,
            std::string dateText);

 protected:
  void Start() override;
  void Finish() override;
  void NextLine() override;
  void WriteHeader() override;
  void WriteFooter() override;

 private:
  bool OpenInput();
  // The next line of the text, or its first piece when it is long; false at the end of
  // the input. Sets LineSource.
  bool NextRawLine(std::string_view& line);
  // True at the end of `file`, which is read under `name`. A read that failed before the
  // end is reported and ends the program with exit code 48: a text is never cut short
  // in silence.
  bool AtEndOf(TextFile& file, const std::string& name);
  // `text`, a piece of a long line that goes on, extended from the line until it holds
  // enough to cut it as if the whole line were there.
  std::string_view EnoughOfLine(std::string_view text);
  bool HoldsEnough(std::string_view text);
  // Numbers, wraps or cuts, and substitutes one body line, then puts it on the page.
  // `text` is the whole rest of the line, or a piece of it long enough to decide the cut.
  // The printed line ends at a form feed; the form feed and what follows come next.
  void ShapeLine(std::string_view text);
  // The columns of a printed line whose number prefix takes `prefixColumns`.
  std::size_t LineColumns(std::size_t prefixColumns) const;
  // When `text` is plain text (see FitPlainText) that the line can be measured by at once,
  // the bytes of it that go on the printed line after a number prefix of `prefixColumns`
  // into `kept`. False when its cells must be walked.
  bool FitsAsPlainText(std::string_view text, std::size_t prefixColumns, std::size_t& kept);
  // Puts the number prefix and the first `kept` bytes of `text` on the page, and leaves
  // what follows (the rest of a wrapped line, or a form feed at `end` and its text) for
  // the next line.
  void PutShapedLine(std::string_view text, std::string_view prefix, std::size_t kept,
                     std::size_t end);
  // `text` begins with a form feed: ends the page, and leaves the rest of the text for
  // the next page. A form feed makes no body line.
  void BreakAtFormFeed(std::string_view text);
  // Whether the input holds more (a command file counts as holding more while it has
  // lines, even if they name no file that opens). Only between lines.
  bool TextFollows();
  // What the current line holds, judged from `text` (the line, or what is read of it).
  TextKind KindOfLine(std::string_view text);
  // Puts the following lines of a plain text that need no shaping straight on the page,
  // as many as its body still holds: the same as that many steps, only faster.
  void PutPlainLines();
  // The prefix of the line numbered `number`: the number right-aligned in five columns
  // and a space. The following number, the usual case, is counted up in place.
  std::string_view NumberPrefix(uint64_t number);
  // Asks the reporter whether the user stopped the job, every StopPollInterval lines;
  // throws JobStopRequested when so.
  void PollStop();
  void WriteDecoration(bool on, bool standard, uint8_t format, const std::string& text,
                       bool center);
  std::string StandardLine(uint8_t format) const;

  const JobSettings& settings_;  // for the settings the job does not copy
  const PrinterCodeTable& codes_;
  Reporter& reporter_;
  const std::string DateText;
  std::string CurrentName;  // input name shown in the standard formats

  const bool HeaderOn, StandardHeader, FooterOn, StandardFooter;
  const std::string HeaderText, FooterText;
  const bool CenterFooter, CenterHeader, LineNumbers, WrapLines;
  const char InputKind;
  const bool AllowPrinterCodes;
  const CodeEscape codeEscape_;  // the escape character of the body lines' codes, if any
  const bool plainLines_;        // lines need no shaping unless wider than the page
  const std::string SetupString, TerminationString;

  // Rest of a wrapped line, or of the piece of it read so far; lies at the end of what
  // LineSource has read.
  std::string_view Remainder;
  bool ContinuationPending = false;
  // What the current line holds, once judged: when it holds a byte above 127, or for a
  // line read in pieces with each piece, until one is not UTF-8.
  std::optional<TextKind> lineKind_;
  bool linePlain_ = false;  // the current line was read whole and is plain ASCII
  // The rest of a wrapped line of plain text (see FitPlainText) that the next line takes.
  struct PlainRest {
    std::size_t Columns;
    bool Utf8;  // it holds a character of more than one byte
  };
  std::optional<PlainRest> plainRest_;
  // The quick measure of the current line within a printed line without number, made as
  // the line was taken (see PutPlainLines), until the shaping of its first part uses it.
  std::optional<PlainTextFit> lineFit_;
  TextFile Input;    // the text, or the command file
  TextFile SubFile;  // the text named by the current command-file line
  bool SubFileOpen = false;
  TextFile* LineSource = &Input;  // the file the current line comes from

  char prefix_[24] = {};  // the last number prefix, at the end of the array
  std::size_t prefixStart_ = 0;
  uint64_t prefixNumber_ = 0;  // its number; 0 for none
  std::string numbered_;       // the line with its number, where codes are replaced
  std::string substituted_;    // the line with its escape codes replaced

  static constexpr uint32_t StopPollInterval = 256;
  uint32_t pollCountdown_ = StopPollInterval;
};

}  // namespace mivo
