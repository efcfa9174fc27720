// The print spooler's client library (libcups), loaded when the first print job starts.
// Loading it on demand keeps every run that writes a file or the console free of the
// spooler's library and all that it brings in (several MiB of shared libraries).
#pragma once

#include <cups/cups.h>

#include <string>

namespace mivo {

// clang-format off
#define MIVO_SPOOLER_FUNCTIONS(F) \
  F(cupsServer)                   \
  F(ippPort)                      \
  F(cupsEncryption)               \
  F(httpConnect2)                 \
  F(httpSetTimeout)               \
  F(httpClose)                    \
  F(cupsLastError)                \
  F(cupsLastErrorString)          \
  F(cupsGetNamedDest)             \
  F(cupsGetDefault2)              \
  F(cupsCopyDestInfo)             \
  F(cupsFreeDestInfo)             \
  F(cupsFreeDests)                \
  F(cupsCreateDestJob)            \
  F(cupsStartDestDocument)        \
  F(cupsWriteRequestData)         \
  F(cupsFinishDestDocument)       \
  F(cupsCancelDestJob)            \
  F(cupsGetOption)                \
  F(cupsFindDestSupported)        \
  F(ippGetCount)                  \
  F(ippGetString)
// clang-format on

// The functions of the library that print jobs use, under their own names.
struct SpoolerLibrary {
#define MIVO_SPOOLER_FUNCTION(name) decltype(&::name) name;
  MIVO_SPOOLER_FUNCTIONS(MIVO_SPOOLER_FUNCTION)
#undef MIVO_SPOOLER_FUNCTION
};

// The library, loaded on first use. Throws OutputError, naming `outputName`, when the
// library cannot be loaded.
const SpoolerLibrary& Spooler(const std::string& outputName);

// The library and the version of its header, for --version; it is not loaded for this.
std::string SpoolerLibraryVersion();

}  // namespace mivo
