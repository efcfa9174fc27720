// Helpers of the PDF tests: a fresh folder per test, files, and the real tools that read
// PDF documents back (pdftotext, pdfinfo, pdffonts, qpdf, pdftoppm) run through the shell.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "tests/support/read_file.h"
#include "tests/support/scratch_folder.h"

namespace mivo::test {

namespace fs = std::filesystem;

struct Ran {
  std::string Output;  // standard output and standard error
  int Status;          // the exit code
};

inline Ran Shell(const std::string& command) {
  Ran ran{{}, -1};
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return ran;
  char block[4096];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;)
    ran.Output.append(block, n);
  const int status = ::pclose(pipe);
  ran.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return ran;
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// The number of pages pdfinfo finds; -1 when it cannot read the file.
inline int PageCount(const fs::path& pdf) {
  Ran info = Shell("pdfinfo '" + pdf.string() + "'");
  std::size_t at = info.Output.find("Pages:");
  if (info.Status != 0 || at == std::string::npos) return -1;
  return std::stoi(info.Output.substr(at + 6));
}

// A well-formed document: qpdf finds no fault, poppler renders its first page.
inline void ExpectWellFormed(const fs::path& pdf, const std::string& what) {
  Ran check = Shell("qpdf --check '" + pdf.string() + "'");
  EXPECT_EQ(check.Status, 0) << what << ": " << check.Output;
  Ran render = Shell("pdftoppm -r 20 -f 1 -l 1 -png '" + pdf.string() + "' > /dev/null");
  EXPECT_EQ(render.Status, 0) << what << ": " << render.Output;
  EXPECT_GE(PageCount(pdf), 1) << what;
}

class Folder : public ScratchFolderTest {
 protected:
  Folder() : ScratchFolderTest(Enter::Yes) {}
};

}  // namespace mivo::test
