/*
 * Pairs the version macros of the headers with what the loaded libraries report of themselves, and
 * shows the second only where the two strings differ.
 */
#include "pages/library_versions.h"

#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <hb.h>
#include <libdeflate.h>
#include <png.h>
#include <utf8proc.h>

namespace mivo {

namespace {

std::string Version(int major, int minor, int revision) {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

// The strings are compared as they stand, so both have to be written in the same form for equal
// versions to match.
std::string Entry(const std::string& name, const std::string& built, const std::string& running) {
  if (running == built) return name + " " + built;
  return name + " " + built + " (running " + running + ")";
}

}  // namespace

std::vector<std::string> PagesLibraryVersions() {
  // Taken apart by integer division: 21402 gives 2, then 214 % 100 = 14, then 2, so "2.14.2".
  int fontconfig = FcGetVersion();  // major * 10000 + minor * 100 + revision
  return {
      Entry("HarfBuzz", HB_VERSION_STRING, hb_version_string()),
      Entry("fontconfig", Version(FC_MAJOR, FC_MINOR, FC_REVISION),
            Version(fontconfig / 10000, fontconfig / 100 % 100, fontconfig % 100)),
      std::string("FriBidi ") + FRIBIDI_VERSION,
      std::string("libdeflate ") + LIBDEFLATE_VERSION_STRING,
      Entry("libpng", PNG_LIBPNG_VER_STRING, png_get_libpng_ver(nullptr)),
      Entry("utf8proc",
            Version(UTF8PROC_VERSION_MAJOR, UTF8PROC_VERSION_MINOR, UTF8PROC_VERSION_PATCH),
            utf8proc_version()),
      // libpaper's header names no version.
      "libpaper",
  };
}

}  // namespace mivo
