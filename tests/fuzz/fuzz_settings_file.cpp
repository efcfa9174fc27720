// The front ends' settings file reader on arbitrary file contents. Whatever it reads must
// survive a save and a second load unchanged: the file the front ends write is the one
// they read back next time. Since a text that is not UTF-8 would be read back converted,
// that also holds every text read to UTF-8.
#include "engine/job_settings.h"
#include "settings/settings_file.h"
#include "tests/fuzz/scratch_dir.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace {

auto StoredFields(const mivo::JobSettings& s) {
  return std::tie(s.InputName, s.OutputName, s.HeaderText, s.FooterText, s.StandardHeader,
                  s.StandardFooter, s.CenterFooter, s.CenterHeader, s.FormFeed, s.LineNumbers);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = mivo::fuzz::ScratchPath("mivof.cfg");
  mivo::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
  mivo::JobSettings loaded;
  mivo::LoadSettings(loaded, path);
  for (const std::string* text :
       {&loaded.InputName, &loaded.OutputName, &loaded.HeaderText, &loaded.FooterText}) {
    auto characters = std::count_if(text->begin(), text->end(), [](char c) {
      return (static_cast<uint8_t>(c) & 0xC0) != 0x80;
    });
    if (static_cast<std::size_t>(characters) > mivo::MaxTextLength) std::abort();
    if (text->size() > mivo::MaxSettingsTextBytes) std::abort();
  }
  if (std::error_code failure = mivo::SaveSettings(loaded, path)) {
    std::fprintf(stderr, "%s\n", failure.message().c_str());
    std::abort();
  }
  mivo::JobSettings reloaded;
  mivo::LoadSettings(reloaded, path);
  if (StoredFields(reloaded) != StoredFields(loaded)) {
    std::fprintf(stderr, "saved settings read back differently\n");
    std::abort();
  }
  return 0;
}
