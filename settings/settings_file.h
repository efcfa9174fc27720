// The front ends' settings file "mivof.cfg": the four texts and six switches of the
// dialogs that the last accepted run left, read at start-up and written after it.
//
// Ten lines, each ended by CR LF: input name, output name, header text, footer text,
// then the flags StandardHeader, StandardFooter, CenterFooter, CenterHeader, FormFeed and
// LineNumbers as 0 or 1. Everything else starts from the record's defaults on every run.
// The texts are UTF-8 in the file and in the record; a file whose texts are not UTF-8 was
// written by an older front end in code page 437 and is read as such.
#pragma once

#include <string>
#include <system_error>

#include "engine/job_settings.h"

namespace mivo {

// The settings file's name: relative, so it lives in the current directory.
inline constexpr const char* SettingsFileName = "mivof.cfg";

// The most bytes a text read from the file holds: MaxTextLength characters of UTF-8.
inline constexpr std::size_t MaxSettingsTextBytes = 4 * MaxTextLength;

// Reads the settings file into `settings`. A file that cannot be opened, or that is no
// regular file (a folder, a device, a pipe), leaves every setting as it is; a short or
// damaged file gives empty texts and false flags where it ends or stops making sense.
// Nothing is reported.
void LoadSettings(JobSettings& settings, const std::string& path = SettingsFileName);

// Writes the settings file, at once (see WriteFileAtomically): through a symbolic link to
// the file it names, with that file's permissions; a read-only file is not replaced.
// Returns no error when saved, else the system's error that kept it from being saved.
[[nodiscard]] std::error_code SaveSettings(const JobSettings& settings,
                                           const std::string& path = SettingsFileName);

}  // namespace mivo
