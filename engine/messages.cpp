/*
 * Turns failures and job results into the sentences the user reads. Each function builds a fresh
 * Message from its arguments and returns it by value; no state is shared, so they can be called in
 * any order. Fixed wording and numbers go in through Words, names, values and system reasons
 * through Foreign. Nothing is printed or ended here: showing the message and stopping the run are
 * left to the caller.
 */
#include "engine/messages.h"

#include <cstring>

namespace mivo {

namespace {

constexpr std::string_view ErrorPrefix = "MIVO Error - ";

std::string_view FailureWords(OutputFailure failed) {
  switch (failed) {
    case OutputFailure::Created: return " cannot be created";
    case OutputFailure::Written: return " cannot be written";
    case OutputFailure::Printed: return " cannot be printed";
    case OutputFailure::Drawn: return " cannot be drawn";
  }
  // Reached only when no case matched; the empty text then adds no piece to the message.
  return {};
}

}  // namespace

Message InputNotOpenedMessage(std::string_view name, bool aborting) {
  // The chained calls return a reference to this temporary, and returning by value copies it
  // before it is destroyed. A reference return type would dangle. The flag changes only the
  // wording.
  return Message()
      .Words("Error opening ")
      .Foreign(name)
      .Words(aborting ? " .. Aborting\n" : " ... Skipped\n");
}

Message InputNotOpenedBoxMessage(std::string_view name) {
  return Message().Words("Error Opening File ").Foreign(name);
}

Message JobEndedMessage(uint64_t lines, uint64_t pages) {
  return Message().Words(" processed " + std::to_string(lines) + " lines, and " +
                         std::to_string(pages) + " pages.\n");
}

Message JobStoppedMessage() { return Message().Words("Job stopped\n"); }

Message UnknownPaperMessage(std::string_view name) {
  return Message()
      .Words("MIVO Warning - unknown paper size \"")
      .Foreign(name)
      .Words("\", using A4");
}

Message OutputFailedMessage(const OutputError& error) {
  Message message;
  message.Words(ErrorPrefix);
  // Without a name the sentence would have a gap, since an empty text adds no piece, so it gets
  // wording of its own; the kind of failure and the reason are then left out.
  if (error.Name.empty()) return message.Words("output with an empty name cannot be created");
  // For the name "a.prt", Created and the reason "No space", the text is "MIVO Error - output
  // a.prt cannot be created: No space" in four pieces, because neighbouring Words calls merge into
  // one.
  message.Words("output ").Foreign(error.Name).Words(FailureWords(error.Failed));
  if (!error.Reason.empty()) message.Words(": ").Foreign(error.Reason);
  return message;
}

Message OutputRefusedMessage(std::string_view outputName, const OutputRefusal& refusal) {
  Message message;
  message.Words(ErrorPrefix).Words("output ").Foreign(outputName);
  using Kind = OutputRefusal::Kind;
  switch (refusal.What) {
    // Adds no reason, so the sentence would stop after the output name; callers need a real
    // refusal.
    case Kind::None: break;
    case Kind::StandardOutputClosed:
      message.Words(" cannot be written: standard output is closed");
      break;
    case Kind::ConsoleIsInput:
      message.Words(" (standard output) is the input file: the run would read its own pages");
      break;
    case Kind::IsInput:
      message.Words(" is the input file: it would be overwritten before it is read");
      break;
    case Kind::IsPrinterFile:
      message.Words(" is the printer definition file: it would be overwritten");
      break;
    case Kind::IsOptionFile:
      message.Words(" is the option file ")
          .Foreign(refusal.OptionFile)
          .Words(": it would be overwritten");
      break;
  }
  return message;
}

Message SettingsProblemMessage(SettingsProblem problem, const JobSettings& s) {
  Message message;
  message.Words(ErrorPrefix);
  switch (problem) {
    case SettingsProblem::None: break;
    case SettingsProblem::TooFewLines:
      // The count is a uint8_t; to_string promotes it to int, so 3 is shown as the digit "3" and
      // not as a character code.
      message.Words(std::to_string(s.LinesPerPage) +
                    " lines per page are too few: a page needs at least " +
                    std::to_string(FewestLines) + " lines (/L)");
      break;
    case SettingsProblem::NoColumnToWrap:
      message.Words("wrapping lines needs at least 1 column (/C, /W)");
      break;
    case SettingsProblem::TooFewColumnsForNumbers:
      // One column beyond LineNumberColumns is the least that leaves room for text after the
      // number.
      message.Words(std::to_string(s.Columns) +
                    " columns are too few for wrapping numbered lines: at least " +
                    std::to_string(LineNumberColumns + 1) + " are needed (/C, /W, /N)");
      break;
  }
  return message;
}

Message SourceDateEpochMessage(const BadSourceDateEpoch& error) {
  return Message()
      .Words(ErrorPrefix)
      .Words("SOURCE_DATE_EPOCH=")
      .Foreign(error.Value)
      .Words(" is not a whole number of seconds that can be made a date");
}

Message StandardInputMessage(StandardInputState state) {
  Message message;
  message.Words(ErrorPrefix);
  if (state == StandardInputState::Closed) return message.Words("standard input is closed");
  // Every state other than Closed ends up here, so the caller must have found a failure first.
  return message.Words(
      "standard input is a terminal, not a text piped or redirected to the program");
}

Message InputBreaksOffMessage(std::string_view name, int error) {
  // The error number comes as an argument because errno may change before the message is built.
  // The text of strerror may be overwritten by a later call, but the piece holds its own copy.
  return Message()
      .Words(ErrorPrefix)
      .Words("input ")
      .Foreign(name)
      .Words(" cannot be read to its end: ")
      .Foreign(std::strerror(error));
}

Message PrinterFileNotOpenedMessage() {
  return Message().Words(ErrorPrefix).Words("Can not open printer definition file\n");
}

Message PrinterFileFormatMessage(std::string_view keyword, std::string_view fileName) {
  return Message()
      .Words(ErrorPrefix)
      .Words("printer definition file format error\n")
      .Words("           - unrecognized option - ")
      .Foreign(keyword)
      .Words("\n           - in printer file     - ")
      .Foreign(fileName)
      .Words("\n");
}

Message SettingsNotSavedMessage(std::string_view path, std::error_code error) {
  return Message()
      .Words("Settings not saved. The settings could not be saved in ")
      .Foreign(path)
      .Words(": ")
      .Foreign(error.message());
}

}  // namespace mivo
