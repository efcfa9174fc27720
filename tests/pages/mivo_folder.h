// The folder of a test that runs mivo as a user runs it: on A4 paper and on a fixed date,
// so that every run writes the same pages. The test's target defines MIVO_PROGRAM.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/pages/pdf_tools.h"

namespace mivo::test {

class MivoFolder : public Folder {
 protected:
  void SetUp() override {
    Folder::SetUp();
    ::setenv("PAPERSIZE", "a4", 1);
    ::setenv("SOURCE_DATE_EPOCH", "749001600", 1);  // 26 September 1993
  }
  Ran RunMivo(const std::string& arguments) {
    return Shell("'" + std::string(MIVO_PROGRAM) + "' " + arguments);
  }
};

}  // namespace mivo::test
