#include "pages/paper_size.h"

#include <paper.h>

#include <cstdlib>

namespace mivo {

SystemPaper SystemPaperSize() {
  SystemPaper paper{{595.276, 841.89}, {}};  // A4
  paperinit();
  if (char* name = systempapername()) {  // the caller's to free
    if (const struct paper* known = paperinfo(name)) {
      if (paperpswidth(known) > 72 && paperpsheight(known) > 72)
        paper.Size = {paperpswidth(known), paperpsheight(known)};
    } else {
      paper.UnknownName = name;  // an empty PAPERSIZE names nothing
    }
    std::free(name);
  }
  paperdone();
  return paper;
}

}  // namespace mivo
