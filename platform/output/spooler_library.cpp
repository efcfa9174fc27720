/*
 * Opens libcups at run time and resolves its functions into a table that print jobs call through.
 * The first call of Spooler does the loading, and its outcome, good or bad, is kept for the whole
 * run.
 */
#include "platform/output/spooler_library.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "platform/output/output.h"

namespace mivo {

namespace {

constexpr const char* LibraryName = "libcups.so.2";

// The library's functions, or the reason why they cannot be had.
struct Loaded {
  std::optional<SpoolerLibrary> Library;
  std::string Problem;
};

Loaded Load() {
  void* handle = ::dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return {std::nullopt, ::dlerror()};
  SpoolerLibrary library;
// The header supplies only each function's type, while dlsym supplies its address. One missing
// function fails the whole load, so callers need not test the pointers.
#define MIVO_SPOOLER_RESOLVE(name)                                            \
  library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
  if (!library.name) return {std::nullopt, std::string(#name) + " is missing from " + LibraryName};
  MIVO_SPOOLER_FUNCTIONS(MIVO_SPOOLER_RESOLVE)
#undef MIVO_SPOOLER_RESOLVE
  return {library, {}};  // the library stays loaded for the rest of the run
}

}  // namespace

const SpoolerLibrary& Spooler(const std::string& outputName) {
  // Runs once, so a failed load is not tried again.
  static const Loaded loaded = Load();
  if (!loaded.Library) {
    throw OutputError{
        OutputFailure::Printed, outputName,
        "the print spooler's client library cannot be loaded (" + loaded.Problem + ")."};
  }
  return *loaded.Library;
}

std::string SpoolerLibraryVersion() {
  return "CUPS " + std::to_string(CUPS_VERSION_MAJOR) + "." + std::to_string(CUPS_VERSION_MINOR) +
         "." + std::to_string(CUPS_VERSION_PATCH) + " (" + LibraryName +
         ", loaded when a job goes to the printer)";
}

}  // namespace mivo
