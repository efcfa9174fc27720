#include "pages/paper_size.h"

#include <paper.h>

namespace mivo {

PaperSize SystemPaperSize() {
  PaperSize size{595.276, 841.89};  // A4
  paperinit();
  if (const char* name = systempapername()) {
    if (const struct paper* paper = paperinfo(name)) {
      if (paperpswidth(paper) > 72 && paperpsheight(paper) > 72) size = {paperpswidth(paper), paperpsheight(paper)};
    }
  }
  paperdone();
  return size;
}

}  // namespace mivo
