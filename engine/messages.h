// The wording of the programs' messages, in one place. The lower layers report a failure
// as data (what failed, the name, the system's reason); here it becomes the message the
// user reads, with each outside text kept a piece of its own so that each reporter can
// show it safely (Message).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/job_settings.h"
#include "engine/message.h"
#include "engine/settings_check.h"
#include "platform/files/standard_input.h"
#include "platform/files/system_date.h"
#include "platform/output/output.h"

namespace mivo {

// Why the output must not be created, found before the run.
struct OutputRefusal {
  enum class Kind {
    None,
    StandardOutputClosed,  // the console, and standard output was closed
    ConsoleIsInput,        // the console, whose standard output leads to the input
    IsInput,
    IsPrinterFile,
    IsOptionFile,
  };
  Kind What = Kind::None;
  std::string OptionFile;  // for IsOptionFile: the option file as it was named
};

// "Error opening " name and " .. Aborting" (the job's input) or " ... Skipped" (a file a
// command file lists), with a line end.
Message InputNotOpenedMessage(std::string_view name, bool aborting);
// The same in a message box: "Error Opening File " and the name.
Message InputNotOpenedBoxMessage(std::string_view name);
// " processed " lines " lines, and " pages " pages.", with a line end.
Message JobEndedMessage(uint64_t lines, uint64_t pages);
Message JobStoppedMessage();

// The messages of failures that end the run, without a line end.
Message OutputFailedMessage(const OutputError& error);
Message OutputRefusedMessage(std::string_view outputName, const OutputRefusal& refusal);
Message SettingsProblemMessage(SettingsProblem problem, const JobSettings& settings);
Message SourceDateEpochMessage(const BadSourceDateEpoch& error);
Message StandardInputMessage(StandardInputState state);
Message InputBreaksOffMessage(std::string_view name, int error);

// The warning of a paper name that the system gives and libpaper does not know, without a
// line end.
Message UnknownPaperMessage(std::string_view name);

// The printer definition file's messages, with their line ends.
Message PrinterFileNotOpenedMessage();
Message PrinterFileFormatMessage(std::string_view keyword, std::string_view fileName);

// The settings file of the front ends, `path`, was not written because of `error`.
Message SettingsNotSavedMessage(std::string_view path, std::error_code error);

}  // namespace mivo
