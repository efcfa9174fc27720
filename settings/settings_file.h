// The front ends' settings file "mivof.cfg": the four texts and six switches of the
// dialogs that the last accepted run left, read at start-up and written after it.
//
// Ten lines, each ended by CR LF: input name, output name, header text, footer text,
// then the flags StandardHeader, StandardFooter, CenterFooter, CenterHeader, FormFeed and
// LineNumbers as 0 or 1. Everything else starts from the record's defaults on every run.
#pragma once

#include <optional>
#include <string>

#include "engine/job_settings.h"

namespace mivo {

// The settings file's name: relative, so it lives in the current directory.
inline constexpr const char* SettingsFileName = "mivof.cfg";

// Reads the settings file into `settings`. A file that cannot be opened leaves every
// setting as it is; a short or damaged file gives empty texts and false flags where it
// ends or stops making sense. Nothing is reported.
void LoadSettings(JobSettings& settings, const std::string& path = SettingsFileName);

// Writes the settings file. The new content goes to a file beside it that then replaces
// the old one, so a save that fails or is interrupted leaves the previous file whole.
// Returns nothing when saved, else a message for the user saying why it was not.
[[nodiscard]] std::optional<std::string> SaveSettings(const JobSettings& settings,
                                                      const std::string& path = SettingsFileName);

}  // namespace mivo
