// The printer outputs against the private spooler that private_spooler.sh runs this test in:
// the default queue prints into the file $MIVO_PRINTED, the other one into $MIVO_PRINTED_OTHER.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "pages/open_output.h"

namespace mivo {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path Printed() { return std::getenv("MIVO_PRINTED"); }
fs::path PrintedOther() { return std::getenv("MIVO_PRINTED_OTHER"); }

struct EndedJob {
  ipp_jstate_t State;
  std::string Destination;
};

// Waits until the job of this title has ended (printed, cancelled or aborted).
std::optional<EndedJob> WaitForJob(const std::string& title) {
  for (int tries = 0; tries < 200; ++tries) {
    cups_job_t* jobs = nullptr;
    int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::optional<EndedJob> ended;
    for (int i = 0; i < count; ++i) {
      if (title == jobs[i].title && jobs[i].state >= IPP_JSTATE_CANCELED) {
        ended = EndedJob{jobs[i].state, jobs[i].dest};
      }
    }
    cupsFreeJobs(count, jobs);
    if (ended) return ended;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

// A document that holds every byte value and is larger than any buffer on the way.
std::string Document() {
  std::string bytes;
  for (int round = 0; round < 1200; ++round) {
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>((i + round) % 256);
  }
  return bytes;
}

std::string OutputErrorOf(const std::string& name) {
  try {
    OpenOutput({name, "report.txt"});
  } catch (const OutputError& error) {
    return error.what();
  }
  return "";
}

class PrintJobTest : public testing::Test {
 protected:
  void TearDown() override {
    unsetenv("LPDEST");
    unsetenv("PRINTER");
  }
};

TEST_F(PrintJobTest, TheDefaultPrinterReceivesTheExactBytesInPieces) {
  const std::string document = Document();
  auto out = OpenOutput({"PRN", "report.txt"});
  for (std::size_t at = 0, piece = 1; at < document.size(); at += piece, piece = piece * 3 + 1) {
    out->Write(std::string_view(document).substr(at, piece));
  }
  out->Finish();
  out.reset();
  auto job = WaitForJob("report.txt");
  ASSERT_TRUE(job);
  EXPECT_EQ(job->State, IPP_JSTATE_COMPLETED);
  EXPECT_EQ(job->Destination, "mivo-test");
  EXPECT_TRUE(ReadFile(Printed()) == document) << "the printed bytes differ";
}

TEST_F(PrintJobTest, EveryPrinterNamePrintsOnTheDefaultPrinter) {
  for (const char* name : {"prn", "PRN:", "LPT1", "lpt2:", "Lpt3"}) {
    const std::string title = std::string("names ") + name;
    auto out = OpenOutput({name, title});
    out->Write(title + "\f");
    out->Finish();
    auto job = WaitForJob(title);
    ASSERT_TRUE(job) << name;
    EXPECT_EQ(job->State, IPP_JSTATE_COMPLETED) << name;
    EXPECT_EQ(ReadFile(Printed()), title + "\f");
  }
}

TEST_F(PrintJobTest, LpdestOrPrinterChooseAnotherPrinter) {
  for (const char* variable : {"LPDEST", "PRINTER"}) {
    const std::string title = std::string("chosen by ") + variable;
    setenv(variable, "mivo-other", 1);
    auto out = OpenOutput({"PRN", title});
    out->Write(title);
    out->Finish();
    unsetenv(variable);
    auto job = WaitForJob(title);
    ASSERT_TRUE(job) << variable;
    EXPECT_EQ(job->State, IPP_JSTATE_COMPLETED) << variable;
    EXPECT_EQ(job->Destination, "mivo-other") << variable;
    EXPECT_EQ(ReadFile(PrintedOther()), title);
  }
}

TEST_F(PrintJobTest, AJobThatIsNotFinishedIsCancelledAndPrintsNothing) {
  fs::remove(Printed());
  {
    auto out = OpenOutput({"PRN", "half a document"});
    out->Write("first page\r\n\f");
  }
  { auto out = OpenOutput({"PRN", "nothing written"}); }
  for (const char* title : {"half a document", "nothing written"}) {
    auto job = WaitForJob(title);
    ASSERT_TRUE(job) << title;
    EXPECT_EQ(job->State, IPP_JSTATE_CANCELED) << title;
  }
  EXPECT_FALSE(fs::exists(Printed()));
}

TEST_F(PrintJobTest, APrinterThatDoesNotExistIsNamed) {
  setenv("LPDEST", "no-such-queue", 1);
  std::string message = OutputErrorOf("LPT1:");
  EXPECT_NE(message.find("output LPT1: cannot be printed"), std::string::npos) << message;
  EXPECT_NE(message.find("\"no-such-queue\" does not exist"), std::string::npos) << message;
}

TEST(NoDefaultPrinter, TheMessageSaysSoAndHowToWriteToAFile) {
  std::string message = OutputErrorOf("PRN");
  EXPECT_NE(message.find("output PRN cannot be printed"), std::string::npos) << message;
  EXPECT_NE(message.find("no default printer is set"), std::string::npos) << message;
  EXPECT_NE(message.find("name a file as the output"), std::string::npos) << message;
}

}  // namespace
}  // namespace mivo
