// Ending the program with an exit code. The routine that detects a fatal condition reports
// it and throws ProgramExit; only each program's main catches it, so destructors run
// (the terminal is restored, a print job is cancelled) and tests can observe the code.
#pragma once

namespace mivo {

struct ProgramExit {
  int Code;
};

// Every exit code of the three programs.
namespace ExitCode {
inline constexpr int Normal = 0;
inline constexpr int Usage = 1;  // usage or help screen, or settings that cannot run
inline constexpr int InputNotOpened = 48;
inline constexpr int OutputFailed = 49;  // the output cannot be created or written
inline constexpr int Aborted = 77;       // the user chose "Abort" at the termination question
inline constexpr int BadPrinterCode = 88;
inline constexpr int PrinterFileNotOpened = 90;
inline constexpr int PrinterFileFormat = 91;
}  // namespace ExitCode

}  // namespace mivo
