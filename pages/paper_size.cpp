#include "pages/paper_size.h"

#include <paper.h>

#include <cstdlib>

namespace mivo {

PaperSize SystemPaperSize() {
  PaperSize size{595.276, 841.89};  // A4
  paperinit();
  if (char* name = systempapername()) {  // the caller's to free
    if (const struct paper* paper = paperinfo(name)) {
      if (paperpswidth(paper) > 72 && paperpsheight(paper) > 72)
        size = {paperpswidth(paper), paperpsheight(paper)};
    }
    std::free(name);
  }
  paperdone();
  return size;
}

}  // namespace mivo
