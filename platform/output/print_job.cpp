/*
 * Streams one document to a CUPS job through functions of libcups that are loaded at run time. The
 * constructor does the whole setup in a fixed order: check the forced format, connect, find the
 * destination, choose the format, create the job, arm the signal guard, start the document. Write
 * and Finish then use that connection, while a cancellation opens one of its own. Until finished_
 * is set, a nonzero jobId_ marks a job that still has to be withdrawn.
 */
#include "platform/output/print_job.h"

#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/output/signal_guard.h"
#include "platform/output/spooler_library.h"

namespace mivo {

namespace {

// A spooler that is absent refuses at once; these bound one that does not answer.
constexpr int ConnectTimeoutMs = 5000;
constexpr double AnswerTimeoutSeconds = 5.0;

constexpr const char* PdfFormat = "application/pdf";
constexpr const char* PclFormat = "application/vnd.hp-PCL";
constexpr const char* RawQueueModel = "Local Raw Printer";

// Ends the wait for an answer and notes it: libcups then reports other errors instead.
int GiveUp(http_t*, void* timedOut) {
  *static_cast<bool*>(timedOut) = true;
  // Zero tells libcups to stop waiting; any other value would start another wait.
  return 0;
}

http_t* ConnectToSpooler(const SpoolerLibrary& cups, bool& timedOut) {
  // Used only when connecting fails: an attempt of 4500 ms or more (nine tenths of 5000) counts as
  // timed out, which allows for a wait that ends slightly early.
  const auto start = std::chrono::steady_clock::now();
  http_t* http = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                   cups.cupsEncryption(), 1, ConnectTimeoutMs, nullptr);
  if (http) {
    // libcups keeps the address of the flag, so the flag must live as long as the connection.
    cups.httpSetTimeout(http, AnswerTimeoutSeconds, GiveUp, &timedOut);
  } else {
    // A refused connection fails at once: only an address that does not answer takes this long.
    timedOut = std::chrono::steady_clock::now() - start >=
               std::chrono::milliseconds(ConnectTimeoutMs * 9 / 10);
  }
  return http;
}

// IPP numbers its success codes lowest, so "attributes ignored or substituted" (1) passes and "not
// found" (0x0406) fails.
bool Failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// The sizes are compared first, so "pc" does not match "pcl", and no terminating zero is needed.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool Takes(const PrintJob::QueueAttributes& queue, std::string_view format) {
  return std::any_of(queue.DocumentFormats.begin(), queue.DocumentFormats.end(),
                     [&](const std::string& each) { return SameName(each, format); });
}

}  // namespace

std::optional<PrintJob::Format> PrintJob::ChooseFormat(const QueueAttributes& queue,
                                                       std::string_view forced) {
  if (SameName(forced, "pcl")) return Format::Raw;
  if (SameName(forced, "pdf")) return Format::Pdf;
  if (!forced.empty()) return std::nullopt;
  // A queue that lists both PDF and PCL gets raw bytes, one that lists PDF alone gets PDF, and one
  // that lists no formats gets raw bytes.
  if (queue.MakeAndModel == RawQueueModel || !Takes(queue, PdfFormat) || Takes(queue, PclFormat))
    return Format::Raw;
  return Format::Pdf;
}

// The result points to a string constant, so it stays valid after the queue's attributes are gone.
const char* PrintJob::SentAs(const QueueAttributes& queue, Format format) {
  if (format == Format::Raw) return CUPS_FORMAT_RAW;
  if (Takes(queue, PdfFormat)) return PdfFormat;
  if (Takes(queue, CUPS_FORMAT_RAW)) return CUPS_FORMAT_RAW;
  return nullptr;
}

// name_ is declared before cups_ and so is set first; outputName has been moved from by the time
// Spooler needs the name.
PrintJob::PrintJob(std::string outputName, const std::string& title)
    : name_(std::move(outputName)), cups_(Spooler(name_)) {
  if (const char* forced = std::getenv("MIVO_PRINT_FORMAT")) forced_ = forced;
  if (!ChooseFormat({}, forced_)) {
    Fail("MIVO_PRINT_FORMAT is \"" + forced_ +
         "\"; it takes \"pcl\" (the printer codes, raw) or \"pdf\" (the pages as PDF).");
  }
  http_ = ConnectToSpooler(cups_, timedOut_);
  if (!http_) {
    Fail("no print spooler answers at " + SpoolerAddress() +
         ". Name a file as the output to write the pages to a file instead.");
  }
  try {
    FindDestination();
    CreateJob(title);
  } catch (const OutputError&) {
    // A constructor that throws gets no destructor call, so the cleanup happens here. Cancel comes
    // first because it still needs dest_, which Release frees.
    Cancel();
    Release();
    throw;
  }
}

PrintJob::~PrintJob() {
  if (!finished_) Cancel();
  Release();
}

void PrintJob::FindDestination() {
  dest_ = cups_.cupsGetNamedDest(http_, nullptr, nullptr);
  if (dest_) return;
  // "Not found" is let through, so that the messages below can tell a missing default from a
  // default that names no printer.
  if (timedOut_ ||
      (Failed(cups_.cupsLastError()) && cups_.cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)) {
    Fail("the print spooler reports an error: " + LastError());
  }
  const char* wanted = cups_.cupsGetDefault2(http_);
  if (!wanted || !*wanted) {
    Fail(
        "no default printer is set. Choose one with \"lpoptions -d PRINTER\" or the LPDEST "
        "variable, or name a file as the output to write the pages to a file instead.");
  }
  Fail(std::string("the printer \"") + wanted +
       "\" does not exist on the print spooler (lpstat -p lists the printers).");
}

// The queue's attributes come from the spooler's answers for the destination (its
// printer attributes), so they describe the queue as it is now.
void PrintJob::ChooseFormatOfQueue() {
  QueueAttributes queue;
  if (const char* model =
          cups_.cupsGetOption("printer-make-and-model", dest_->num_options, dest_->options)) {
    queue.MakeAndModel = model;
  }
  if (ipp_attribute_t* formats =
          cups_.cupsFindDestSupported(http_, dest_, info_, "document-format")) {
    for (int i = 0; i < cups_.ippGetCount(formats); ++i) {
      if (const char* format = cups_.ippGetString(formats, i, nullptr))
        queue.DocumentFormats.emplace_back(format);
    }
  }
  // Never empty: the constructor has already refused a forced value that ChooseFormat does not
  // know.
  format_ = *ChooseFormat(queue, forced_);
  sentAs_ = SentAs(queue, format_);
  // The spooler would refuse the document only once it has been sent whole.
  if (!sentAs_) {
    // Reached only with PDF forced, since ChooseFormat picks PDF by itself only for a queue that
    // takes it; forced_ is therefore set for the message.
    Fail(std::string("the printer \"") + dest_->name +
         "\" takes neither PDF nor raw jobs, which MIVO_PRINT_FORMAT=" + forced_ + " asks for.");
  }
}

void PrintJob::CreateJob(const std::string& title) {
  info_ = cups_.cupsCopyDestInfo(http_, dest_);
  if (!info_)
    Fail(std::string("the printer \"") + dest_->name + "\" does not answer: " + LastError());
  ChooseFormatOfQueue();
  if (Failed(cups_.cupsCreateDestJob(http_, dest_, info_, &jobId_, title.c_str(),
                                     dest_->num_options, dest_->options))) {
    Fail(std::string("the printer \"") + dest_->name + "\" refuses the job: " + LastError());
  }
  // From here on, a signal that ends the program cancels the job first.
  try {
    // The job number is copied because the action runs on the guard's thread, while this thread
    // may set jobId_ to 0.
    signalGuard_ = std::make_unique<SignalGuard>([this, job = jobId_] { CancelAtSpooler(job); });
  } catch (const std::system_error& error) {
    Fail(std::string("the job cannot be kept from outliving the program: ") + error.what());
  }
  // The final 1 marks this as the job's last document.
  if (cups_.cupsStartDestDocument(http_, dest_, info_, jobId_, title.c_str(), sentAs_, 0, nullptr,
                                  1) != HTTP_STATUS_CONTINUE) {
    Fail(std::string("the printer \"") + dest_->name + "\" refuses the document: " + LastError());
  }
}

void PrintJob::Write(std::string_view bytes) {
  EndIfSignalled();
  if (bytes.empty()) return;
  if (cups_.cupsWriteRequestData(http_, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
    Fail("the print spooler stopped taking the document: " + LastError());
  }
}

void PrintJob::Finish() {
  EndIfSignalled();
  if (Failed(cups_.cupsFinishDestDocument(http_, dest_, info_))) {
    Fail(std::string("the printer \"") + dest_->name +
         "\" did not accept the document: " + LastError());
  }
  signalGuard_.reset();
  finished_ = true;
  std::string printer = dest_->name;
  if (dest_->instance) printer += std::string("/") + dest_->instance;
  const char* form = format_ == Format::Raw                   ? " as raw printer codes"
                     : std::string_view(sentAs_) == PdfFormat ? " as PDF"
                                                              : " as PDF in a raw job";
  receipt_ = "Printed on " + printer + form + ", job " + std::to_string(jobId_);
}

// A signal is cancelling the job: waiting for that normally ends the program.
void PrintJob::EndIfSignalled() {
  if (!SignalGuard::Caught()) return;
  // Ending the guard waits for its thread, which cancels the job and raises the signal again. What
  // follows runs only if an earlier handler lets the program go on.
  signalGuard_.reset();
  jobId_ = 0;  // cancelled
  Fail("the job was cancelled by a signal.");
}

void PrintJob::Stop() {
  Cancel();
  finished_ = true;
}

// May run on the guard's thread while the job's thread is using http_, hence the separate
// connection and the local flag. Nothing is reported if no connection can be made.
void PrintJob::CancelAtSpooler(int jobId) const noexcept {
  bool timedOut = false;
  if (http_t* http = ConnectToSpooler(cups_, timedOut)) {
    cups_.cupsCancelDestJob(http, dest_, jobId);
    cups_.httpClose(http);
  }
}

void PrintJob::Cancel() noexcept {
  if (jobId_ == 0) return;
  // The connection may be in the middle of the document: closing it drops what was sent.
  cups_.httpClose(http_);
  http_ = nullptr;
  CancelAtSpooler(jobId_);
  jobId_ = 0;
  signalGuard_.reset();
}

void PrintJob::Release() noexcept {
  // The guard goes first: its action reads dest_, so its thread must have ended before dest_ is
  // freed.
  signalGuard_.reset();
  cups_.cupsFreeDestInfo(info_);
  cups_.cupsFreeDests(1, dest_);
  cups_.httpClose(http_);
  info_ = nullptr;
  dest_ = nullptr;
  http_ = nullptr;
}

// The server as a user would name it: a socket's path, or a host and its port.
std::string PrintJob::SpoolerAddress() const {
  std::string server = cups_.cupsServer();
  if (server.starts_with('/')) return server;
  return server + ":" + std::to_string(cups_.ippPort());
}

std::string PrintJob::LastError() const {
  const char* error = cups_.cupsLastErrorString();
  return error ? error : "no answer";
}

void PrintJob::Fail(const std::string& why) const {
  std::string reason = timedOut_ ? "the print spooler at " + SpoolerAddress() +
                                       " does not answer. Name a file as the output to write "
                                       "the pages to a file instead."
                                 : why;
  throw OutputError{OutputFailure::Printed, name_, reason};
}

}  // namespace mivo
