// The printer outputs against the private spooler that private_spooler.sh runs this test in
// (its queues are described there).
#include <arpa/inet.h>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "pages/open_output.h"
#include "platform/output/print_job.h"
#include "tests/support/read_file.h"

namespace mivo {
namespace {

namespace fs = std::filesystem;

// Where the output of mivo-test, mivo-other and mivo-pdf ends up. The environment must set all
// three variables, since a path cannot be built from the null that getenv gives for a missing one.
fs::path Printed() { return std::getenv("MIVO_PRINTED"); }
fs::path PrintedOther() { return std::getenv("MIVO_PRINTED_OTHER"); }
fs::path PrintedPdf() { return std::getenv("MIVO_PRINTED_PDF"); }
// The queue without a driver writes nothing: the spooler keeps the document of each job.
fs::path Spooled(int job) {
  // Job 7 gives d00007-001, its first document. The folder is found beside the spooler's socket,
  // so cupsServer() has to be a socket path here, not a host name.
  char name[32];
  std::snprintf(name, sizeof name, "d%05d-001", job);
  return fs::path(cupsServer()).parent_path() / "spool" / name;
}

struct EndedJob {
  ipp_jstate_t State;
  std::string Destination;
  int Id;
  std::string Format;  // the document format it was sent as
};

// Waits until the job of this title has ended (printed, cancelled or aborted).
std::optional<EndedJob> WaitForJob(const std::string& title) {
  // 200 tries with pauses of 100 ms: a job counts as missing after about 20 seconds.
  for (int tries = 0; tries < 200; ++tries) {
    cups_job_t* jobs = nullptr;
    // The null name and the 0 ask for the jobs of all queues and all users; CUPS_WHICHJOBS_ALL
    // includes those already ended.
    int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::optional<EndedJob> ended;
    for (int i = 0; i < count; ++i) {
      // The states are ordered: pending, held, processing and stopped lie below
      // IPP_JSTATE_CANCELED, aborted and completed above it. If several ended jobs share the
      // title, the last in the list wins, so a title should belong to one job.
      if (title == jobs[i].title && jobs[i].state >= IPP_JSTATE_CANCELED) {
        // The texts are copied into strings because cupsFreeJobs releases those in the list.
        ended = EndedJob{jobs[i].state, jobs[i].dest, jobs[i].id, jobs[i].format};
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
  // 1200 rounds of 256 bytes make 307200. Each round starts one value later than the last (round 1
  // runs 1, 2, ... 255, 0), so neighbouring blocks differ and a swapped one shows.
  std::string bytes;
  for (int round = 0; round < 1200; ++round) {
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>((i + round) % 256);
  }
  return bytes;
}

// Counts the jobs of all users on all queues that have not ended; the tests use it to show that no
// job was left behind.
int UnfinishedJobs() {
  cups_job_t* jobs = nullptr;
  int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
  cupsFreeJobs(count, jobs);
  return count;
}

// The failure of opening the output: "output NAME cannot be printed: REASON" for a print
// job's, as its message reads; empty when the output opened.
std::string OutputErrorOf(const std::string& name) {
  try {
    // The returned output is destroyed at once, so if it does open, its job is cancelled for want
    // of a Finish.
    OpenOutput({name, "report.txt"});
  } catch (const OutputError& error) {
    const bool printed = error.Failed == OutputFailure::Printed;
    return "output " + error.Name + (printed ? " cannot be printed: " : " failed: ") + error.Reason;
  }
  return "";
}

// The three variables steer the queue and the format of each later job in this process, so they
// are cleared even when an ASSERT leaves a test early.
class PrintJobTest : public testing::Test {
 protected:
  void TearDown() override {
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    unsetenv("MIVO_PRINT_FORMAT");
  }
};

TEST_F(PrintJobTest, TheDefaultPrinterReceivesTheExactBytesInPieces) {
  const std::string document = Document();
  auto out = OpenOutput({"PRN", "report.txt"});
  // The pieces grow as 1, 4, 13, 40 and so on, starting at bytes 0, 1, 5, 18; substr cuts the last
  // one to what is left.
  for (std::size_t at = 0, piece = 1; at < document.size(); at += piece, piece = piece * 3 + 1) {
    out->Write(std::string_view(document).substr(at, piece));
  }
  out->Finish();
  // Destroying a finished output must not cancel its job, which the COMPLETED state below
  // confirms.
  out.reset();
  auto job = WaitForJob("report.txt");
  ASSERT_TRUE(job);
  EXPECT_EQ(job->State, IPP_JSTATE_COMPLETED);
  EXPECT_EQ(job->Destination, "mivo-test");
  // Compared inside EXPECT_TRUE, so that a failure does not dump both documents into the log.
  EXPECT_TRUE(ReadFile(Printed()) == document) << "the printed bytes differ";
}

TEST_F(PrintJobTest, EveryPrinterNamePrintsOnTheDefaultPrinter) {
  for (const char* name : {"prn", "PRN:", "LPT1", "lpt2:", "Lpt3"}) {
    // The title is also the content, so the file read below proves to come from this job and not
    // from the round before.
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
    // Cleared within the round: LPDEST left standing would choose the queue in the round meant for
    // PRINTER.
    unsetenv(variable);
    auto job = WaitForJob(title);
    ASSERT_TRUE(job) << variable;
    EXPECT_EQ(job->State, IPP_JSTATE_COMPLETED) << variable;
    EXPECT_EQ(job->Destination, "mivo-other") << variable;
    EXPECT_EQ(ReadFile(PrintedOther()), title);
  }
}

TEST_F(PrintJobTest, AJobThatIsNotFinishedIsCancelledAndPrintsNothing) {
  // A file left by an earlier test would make the last check fail.
  fs::remove(Printed());
  {
    // Leaving the block without Finish is what cancels the job.
    auto out = OpenOutput({"PRN", "half a document"});
    out->Write("first page\r\n\f");
  }
  { auto out = OpenOutput({"PRN", "nothing written"}); }
  // Both titles must turn up at the spooler: opening alone creates the job, even when no byte
  // follows.
  for (const char* title : {"half a document", "nothing written"}) {
    auto job = WaitForJob(title);
    ASSERT_TRUE(job) << title;
    EXPECT_EQ(job->State, IPP_JSTATE_CANCELED) << title;
  }
  EXPECT_FALSE(fs::exists(Printed()));
}

TEST(PrintFormat, TheQueueChoosesRawOrPdfAndMivoPrintFormatOverrides) {
  using enum PrintJob::Format;
  const std::string pdf = "application/pdf", pcl = "application/vnd.hp-PCL";
  const std::string raw = "application/vnd.cups-raw", octets = "application/octet-stream";
  struct Case {
    const char* Why;
    PrintJob::QueueAttributes Queue;
    const char* Forced;
    // nullopt means the forced name is not accepted: letter case is ignored, a trailing blank is
    // not.
    std::optional<PrintJob::Format> Expected;
  };
  // The model name counts as well as the formats: "Local Raw Printer" and "MIVO PDF file" list the
  // same three, yet the first gets Raw and the second Pdf. A PCL entry outweighs a PDF one, and a
  // forced format outweighs both.
  const Case cases[] = {
      {"a queue without a driver", {"Local Raw Printer", {octets, pdf, raw}}, "", Raw},
      {"a driver that takes raw jobs only", {"MIVO raw file", {octets, raw}}, "", Raw},
      {"a printer that names PCL", {"HP LaserJet", {pdf, pcl, "image/urf"}}, "", Raw},
      {"formats in any case", {"HP", {"Application/PDF", "APPLICATION/VND.HP-PCL"}}, "", Raw},
      {"a printer that takes PDF and no PCL", {"Brother HL", {pdf, "image/pwg-raster"}}, "", Pdf},
      {"a driver that takes PDF and raw jobs", {"MIVO PDF file", {octets, pdf, raw}}, "", Pdf},
      {"a queue that says nothing", {"", {}}, "", Raw},
      {"pdf forced on a raw queue", {"Local Raw Printer", {pdf, raw}}, "pdf", Pdf},
      {"PDF forced on a PCL printer", {"HP LaserJet", {pdf, pcl}}, "PDF", Pdf},
      {"pcl forced on a PDF printer", {"Brother HL", {pdf}}, "pcl", Raw},
      {"Pcl forced", {"Brother HL", {pdf}}, "Pcl", Raw},
      {"no such format", {"Brother HL", {pdf}}, "ps", std::nullopt},
      {"a blank around the name", {"Brother HL", {pdf}}, "pdf ", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrintJob::ChooseFormat(c.Queue, c.Forced), c.Expected) << c.Why;
  }
}

TEST(PrintFormat, PdfGoesAsPdfElseAsARawJobAndIsRefusedWhereNeitherIsTaken) {
  using enum PrintJob::Format;
  const std::string pdf = "application/pdf", raw = "application/vnd.cups-raw";
  struct Case {
    const char* Why;
    std::vector<std::string> Formats;
    PrintJob::Format Format;
    const char* Expected;  // nullptr: refused
  };
  // PDF is sent under its own type if the queue lists it, otherwise as a raw job if that is
  // listed, otherwise not at all. Printer codes go as a raw job even to a queue that lists only
  // PDF.
  const Case cases[] = {
      {"PDF to a queue that takes PDF", {pdf, raw}, Pdf, "application/pdf"},
      {"PDF to a queue that takes raw jobs only",
       {"application/octet-stream", raw},
       Pdf,
       "application/vnd.cups-raw"},
      {"PDF to a queue that takes neither", {"image/urf", "image/pwg-raster"}, Pdf, nullptr},
      {"PDF to a queue that says nothing", {}, Pdf, nullptr},
      {"printer codes to a PDF queue", {pdf}, Raw, "application/vnd.cups-raw"},
  };
  for (const Case& c : cases) {
    // The queue built here is gone after this statement, so the returned text must not point into
    // its Formats.
    const char* sent = PrintJob::SentAs({"", c.Formats}, c.Format);
    // Null becomes "refused" on both sides, so texts are compared and not pointers.
    EXPECT_EQ(sent ? std::string(sent) : "refused", c.Expected ? c.Expected : "refused") << c.Why;
  }
}

// The queues pass every document through unchanged, so what they received shows what was
// sent, and the job at the spooler shows as which format.
TEST_F(PrintJobTest, EachQueueGetsItsFormatUnlessMivoPrintFormatSaysOtherwise) {
  using enum PrintJob::Format;
  struct Case {
    const char* Queue;
    const char* Forced;
    PrintJob::Format Expected;
    const char* SentAs;
    const char* Receipt;
  };
  const char* const pdf = "application/pdf";
  const char* const raw = "application/vnd.cups-raw";
  // In the last row the forced PDF reaches mivo-test inside a raw job: Expected is what the
  // document holds, SentAs the type the spooler is told.
  const Case cases[] = {
      {"mivo-test", nullptr, Raw, raw, "raw printer codes"},
      {"mivo-pdf", nullptr, Pdf, pdf, "PDF"},
      {"mivo-plain", nullptr, Raw, raw, "raw printer codes"},
      {"mivo-pdf", "pcl", Raw, raw, "raw printer codes"},
      {"mivo-plain", "PDF", Pdf, pdf, "PDF"},
      {"mivo-test", "pdf", Pdf, raw, "PDF in a raw job"},
  };
  for (const Case& c : cases) {
    const std::string title =
        std::string("format on ") + c.Queue + " " + (c.Forced ? c.Forced : "-");
    setenv("LPDEST", c.Queue, 1);
    if (c.Forced) setenv("MIVO_PRINT_FORMAT", c.Forced, 1);
    // The constructor settles queue and format, so the variable can go right after it and cannot
    // leak into a later row.
    PrintJob job("PRN", title);
    unsetenv("MIVO_PRINT_FORMAT");
    EXPECT_EQ(job.DocumentFormat(), c.Expected) << title;
    // The receipt stays empty until Finish; only then does it name queue, format and job number.
    EXPECT_EQ(job.Receipt(), "") << title;
    job.Write(title);
    job.Finish();
    auto ended = WaitForJob(title);
    ASSERT_TRUE(ended) << title;
    EXPECT_EQ(ended->State, IPP_JSTATE_COMPLETED) << title;
    EXPECT_EQ(ended->Destination, c.Queue) << title;
    EXPECT_EQ(ended->Format, c.SentAs) << title;
    EXPECT_EQ(job.Receipt(), std::string("Printed on ") + c.Queue + " as " + c.Receipt + ", job " +
                                 std::to_string(ended->Id))
        << title;
    // One side is made a std::string because comparing two char pointers would compare addresses.
    const fs::path received = c.Queue == std::string("mivo-pdf")     ? PrintedPdf()
                              : c.Queue == std::string("mivo-plain") ? Spooled(ended->Id)
                                                                     : Printed();
    EXPECT_EQ(ReadFile(received), title) << title;
  }
}

TEST_F(PrintJobTest, AFormatThatCannotBeSentIsRefusedBeforeTheJob) {
  struct Case {
    const char* Forced;
    const char* Message;
  };
  const Case cases[] = {
      {"ps", "MIVO_PRINT_FORMAT is \"ps\"; it takes \"pcl\""},
  };
  setenv("LPDEST", "mivo-test", 1);
  for (const Case& c : cases) {
    // The count before and after must agree: the refusal has to come before a job is created.
    const int before = UnfinishedJobs();
    setenv("MIVO_PRINT_FORMAT", c.Forced, 1);
    std::string message = OutputErrorOf("LPT1");
    EXPECT_NE(message.find("output LPT1 cannot be printed: "), std::string::npos) << message;
    EXPECT_NE(message.find(c.Message), std::string::npos) << message;
    EXPECT_EQ(UnfinishedJobs(), before) << c.Forced;
  }
}

// A print job that a signal ends is cancelled at the spooler before the signal ends the
// program; an action the program had for that signal still runs (the terminal's, say).
TEST_F(PrintJobTest, ASignalCancelsTheJobAndThenEndsTheProgram) {
  // In this style the child is the test program started anew, which runs this test again up to its
  // own EXPECT_EXIT, so the lines ahead of it run in the child too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The handler runs in the child process, so it reports back through a file.
  const fs::path ranBefore = fs::path(cupsServer()).parent_path() / "previous-action-ran";
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // sigabbrev_np gives the name without SIG: "ended by INT".
    const std::string title = std::string("ended by ") + sigabbrev_np(signal);
    fs::remove(ranBefore);
    auto printUntilTheSignal = [&] {
      // Static because a signal handler must be a plain function, and a lambda with captures does
      // not convert to one.
      static std::string mark;
      mark = ranBefore;
      ::signal(signal, [](int caught) {
        // Leaves the signal number as proof, then restores the default action and raises the
        // signal again, so that the process still dies of it.
        std::ofstream(mark) << caught;
        ::signal(caught, SIG_DFL);
        ::raise(caught);
      });
      // Opened after the handler is installed, since the job has to find that action in place to
      // pass the signal on to it.
      auto out = OpenOutput({"PRN", title});
      out->Write("first page\r\n\f");
      ::kill(::getpid(), signal);  // as from the terminal or another program
      out->Write("second page\r\n\f");
      // Gives the signal time to end the program. If it does not, _Exit(0) makes EXPECT_EXIT fail,
      // and as it runs no destructors, they cannot be what cancelled the job.
      std::this_thread::sleep_for(std::chrono::seconds(30));
      std::_Exit(0);
    };
    EXPECT_EXIT(printUntilTheSignal(), testing::KilledBySignal(signal), "") << title;
    // Checked without waiting: the job must already be cancelled when the child is dead.
    EXPECT_EQ(UnfinishedJobs(), 0) << title;
    auto job = WaitForJob(title);
    ASSERT_TRUE(job) << title;
    EXPECT_EQ(job->State, IPP_JSTATE_CANCELED) << title;
    EXPECT_EQ(ReadFile(ranBefore), std::to_string(signal)) << title;
  }
}

// Under nohup, say: the job goes on and prints.
TEST_F(PrintJobTest, ASignalThatWasIgnoredStaysIgnored) {
  // Set before the output opens, which has to find the signal ignored, and put back only after the
  // block has closed the output.
  auto previous = ::signal(SIGHUP, SIG_IGN);
  {
    auto out = OpenOutput({"PRN", "hang-up ignored"});
    out->Write("first page\r\n\f");
    ::kill(::getpid(), SIGHUP);
    out->Write("second page\r\n\f");
    out->Finish();
  }
  ::signal(SIGHUP, previous);
  auto job = WaitForJob("hang-up ignored");
  ASSERT_TRUE(job);
  EXPECT_EQ(job->State, IPP_JSTATE_COMPLETED);
  // Both pages arrive, so the signal between them neither ended the program nor the job.
  EXPECT_EQ(ReadFile(Printed()), "first page\r\n\fsecond page\r\n\f");
}

// A listening socket on the loopback that never answers: either the connection is taken and
// the request waits for an answer, or the queue of connections is full and the connection
// itself waits.
class SilentSpooler {
 public:
  explicit SilentSpooler(bool takesConnections) {
    listener_ = Socket();
    // The port stays 0, so bind picks a free one and getsockname reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 0) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "no listening socket";
    }
    port_ = ntohs(address.sin_port);
    // Nobody accepts, so with a backlog of 0 these connections fill the queue and the one under
    // test has to wait. The sockets do not block, so a connect that gets no answer returns at
    // once.
    for (int i = 0; !takesConnections && i < 3; ++i) {
      int filler = Socket();
      ::connect(filler, reinterpret_cast<sockaddr*>(&address), length);
      fillers_.push_back(filler);
    }
  }
  ~SilentSpooler() {
    for (int filler : fillers_) ::close(filler);
    ::close(listener_);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  static int Socket() { return ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0); }
  int listener_;
  int port_ = 0;
  // Held open until the destructor, so that the queue stays full.
  std::vector<int> fillers_;
};

TEST(SpoolerThatDoesNotAnswer, IsReportedAsSuchWithinTheTimeout) {
  // With true the connection succeeds and the answer is missing; with false the connection itself
  // hangs. Both must give the same message.
  for (bool takesConnections : {true, false}) {
    SilentSpooler silent(takesConnections);
    cupsSetServer(silent.Address().c_str());
    const auto start = std::chrono::steady_clock::now();
    std::string message = OutputErrorOf("PRN");
    const auto waited = std::chrono::steady_clock::now() - start;
    // Null returns to the default server; without this, later tests would talk to the silent one.
    cupsSetServer(nullptr);
    const std::string expected = "output PRN cannot be printed: the print spooler at " +
                                 silent.Address() + " does not answer.";
    EXPECT_NE(message.find(expected), std::string::npos) << takesConnections << message;
    // Given up after the five seconds of the connection or the answer, not later.
    EXPECT_LT(waited, std::chrono::seconds(10)) << takesConnections;
  }
}

TEST_F(PrintJobTest, APrinterThatDoesNotExistIsNamed) {
  setenv("LPDEST", "no-such-queue", 1);
  // The message repeats the output name as given, colon included, and the queue from LPDEST
  // separately.
  std::string message = OutputErrorOf("LPT1:");
  EXPECT_NE(message.find("output LPT1: cannot be printed"), std::string::npos) << message;
  EXPECT_NE(message.find("\"no-such-queue\" does not exist"), std::string::npos) << message;
}

// Needs a spooler without a default printer, while the first PrintJobTest needs mivo-test as the
// default, so one setup cannot serve both.
TEST(NoDefaultPrinter, TheMessageSaysSoAndHowToWriteToAFile) {
  std::string message = OutputErrorOf("PRN");
  EXPECT_NE(message.find("output PRN cannot be printed"), std::string::npos) << message;
  EXPECT_NE(message.find("no default printer is set"), std::string::npos) << message;
  EXPECT_NE(message.find("name a file as the output"), std::string::npos) << message;
}

}  // namespace
}  // namespace mivo
