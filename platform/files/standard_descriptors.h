// Standard input, output and error at the start of a program. A descriptor among 0, 1 and
// 2 that is closed is opened to /dev/null in its place, so that no file the program opens
// later takes its number: an output file that became descriptor 1 would receive the
// program's messages, an input that became descriptor 0 would be read twice.
#pragma once

namespace mivo {

// Call first thing in main, before anything is opened.
void OpenStandardDescriptors();

// True when the standard descriptor `fd` (0, 1 or 2) was closed when the program started
// (it leads to /dev/null now).
bool ClosedAtStart(int fd);

}  // namespace mivo
