// PDF outputs opened by name: which names get pages, what a stopped, abandoned or
// failing output leaves behind, and the message when no font is installed.
#include <cstdlib>

#include "pages/open_output.h"
#include "tests/pages/pdf_tools.h"

namespace mivo {
namespace {

using namespace test;

// Two full pages and a begun third, as the engine writes them.
const std::string ThreePages = "page one\r\n\fpage two\r\n\fpage thr";

// The paper is fixed in the environment, so the pages do not depend on the setting of the machine.
class PdfOutputTest : public Folder {
 protected:
  void SetUp() override {
    Folder::SetUp();
    ::setenv("PAPERSIZE", "a4", 1);
  }
};

TEST_F(PdfOutputTest, AFileNamedPdfInAnyCaseGetsPagesAndOtherNamesTheBytes) {
  // Only the last extension counts, so "e.pdf.lst" gets the plain bytes, and so does "pdf", which
  // has no dot.
  const struct {
    const char* name;
    bool pdf;
  } names[] = {{"a.pdf", true},   {"B.PDF", true},      {"c.Pdf", true},
               {"d.pdfx", false}, {"e.pdf.lst", false}, {"pdf", false}};
  for (const auto& n : names) {
    auto out = OpenOutput({n.name, "report.txt"});
    out->Write("hello\r\n\f");
    out->Finish();
    const std::string bytes = ReadFile(n.name);
    EXPECT_EQ(bytes.starts_with("%PDF-1.4\n"), n.pdf) << n.name;
    EXPECT_EQ(bytes.ends_with("%%EOF\n"), n.pdf) << n.name;
    if (n.pdf) ExpectWellFormed(n.name, n.name);
  }
}

TEST_F(PdfOutputTest, TheFileAppearsUnderItsNameOnlyWhenComplete) {
  auto out = OpenOutput({"out.pdf", "report.txt"});
  out->Write(ThreePages);
  EXPECT_FALSE(fs::exists("out.pdf"));
  out->Finish();
  // Two form feeds end two pages; the third has none and is completed by Finish.
  EXPECT_EQ(PageCount("out.pdf"), 3);
  // The folder may hold a single entry, the document itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "a temporary file is left";
  EXPECT_EQ((fs::status("out.pdf").permissions() & fs::perms::owner_read), fs::perms::owner_read);
}

TEST_F(PdfOutputTest, AStoppedOutputKeepsAValidDocumentOfThePagesSoFar) {
  auto out = OpenOutput({"out.pdf", "report.txt"});
  out->Write(ThreePages);
  // Stop, unlike destruction without Finish, puts the file under its name, and does so at once:
  // the checks read it while the output still exists.
  out->Stop();
  ExpectWellFormed("out.pdf", "stopped");
  EXPECT_EQ(PageCount("out.pdf"), 3);
  EXPECT_NE(Shell("pdftotext out.pdf -").Output.find("page thr"), std::string::npos);
}

TEST_F(PdfOutputTest, AnAbandonedOutputLeavesNoFile) {
  {
    // Destroyed without Finish or Stop, a PDF output takes its work with it, whereas a plain file
    // keeps the bytes written so far.
    auto out = OpenOutput({"out.pdf", "report.txt"});
    out->Write(ThreePages);
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PdfOutputTest, AnEmptyDocumentHasOneBlankPage) {
  auto out = OpenOutput({"out.pdf", "report.txt"});
  // Nothing was written, so the single page comes from Finish alone.
  out->Finish();
  ExpectWellFormed("out.pdf", "empty");
  EXPECT_EQ(PageCount("out.pdf"), 1);
}

TEST_F(PdfOutputTest, AFolderThatDoesNotExistIsNamedInTheError) {
  try {
    OpenOutput({"no-such-folder/out.pdf", "report.txt"});
    FAIL() << "no error";
  } catch (const OutputError& error) {
    EXPECT_EQ(error.Failed, OutputFailure::Created);
    // The error has to come from opening, before any write, and to carry the name that was asked
    // for, not that of a temporary file.
    EXPECT_EQ(error.Name, "no-such-folder/out.pdf");
    EXPECT_EQ(error.Reason, "No such file or directory");
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PdfOutputTest, WithoutAFontTheErrorNamesThePackageAndNoFileIsMade) {
  fs::create_directory("no-fonts");
  // This configuration gives fontconfig one empty folder to search, so it finds no font whatever
  // the machine has installed. It has to be in the environment before the output is opened.
  WriteFile("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" +
                              (dir_ / "no-fonts").string() + "</dir><cachedir>" +
                              (dir_ / "no-fonts").string() + "</cachedir></fontconfig>\n");
  ::setenv("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str(), 1);
  try {
    OpenOutput({"out.pdf", "report.txt"});
    // FAIL would return from the test here and leave FONTCONFIG_FILE set for the tests that
    // follow.
    ADD_FAILURE() << "no error";
  } catch (const OutputError& error) {
    EXPECT_EQ(error.Failed, OutputFailure::Drawn);
    EXPECT_EQ(error.Name, "out.pdf");
    EXPECT_NE(error.Reason.find("install the package fonts-dejavu-core"), std::string::npos)
        << error.Reason;
  }
  ::unsetenv("FONTCONFIG_FILE");
  // The folder already holds the configuration and the empty font folder, so the check is for the
  // one name and not for an empty folder.
  EXPECT_FALSE(fs::exists("out.pdf"));
}

}  // namespace
}  // namespace mivo
