// The system's paper size (libpaper: the PAPERSIZE variable, then the system's setting),
// in points.
#pragma once

namespace mivo {

struct PaperSize {
  double Width;
  double Height;
};

// A4 when the system names no paper size that libpaper knows.
PaperSize SystemPaperSize();

}  // namespace mivo
