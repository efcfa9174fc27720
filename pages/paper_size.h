// The system's paper size (libpaper: the PAPERSIZE variable, then the system's setting),
// in points.
#pragma once

#include <string>

namespace mivo {

struct PaperSize {
  double Width;
  double Height;
};

struct SystemPaper {
  PaperSize Size;
  // The paper name the system gives when libpaper does not know it; empty otherwise.
  std::string UnknownName;
};

// A4 when the system names no paper size that libpaper knows.
SystemPaper SystemPaperSize();

}  // namespace mivo
