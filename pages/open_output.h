// Opens a job's output by its name: a device (the printer, the console, NUL) or a file.
// A file whose name ends in .pdf (in any case) gets the drawn pages as a PDF document,
// and so does a print job whose destination takes PDF and not the printer's language;
// every other output gets the bytes as they are.
#pragma once

#include <memory>

#include "platform/output/output.h"

namespace mivo {

// Throws OutputError when the output cannot be created.
std::unique_ptr<Output> OpenOutput(const OutputRequest& request);

}  // namespace mivo
