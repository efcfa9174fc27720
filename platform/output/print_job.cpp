#include "platform/output/print_job.h"

#include <sys/socket.h>

#include <utility>

#include "platform/output/spooler_library.h"

namespace mivo {

namespace {

// A spooler that is absent refuses at once; these bound one that does not answer.
constexpr int ConnectTimeoutMs = 5000;
constexpr double AnswerTimeoutSeconds = 5.0;

// Ends the wait for an answer and notes it: libcups then reports other errors instead.
int GiveUp(http_t*, void* timedOut) {
  *static_cast<bool*>(timedOut) = true;
  return 0;
}

http_t* ConnectToSpooler(const SpoolerLibrary& cups, bool& timedOut) {
  http_t* http = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                   cups.cupsEncryption(), 1, ConnectTimeoutMs, nullptr);
  if (http) cups.httpSetTimeout(http, AnswerTimeoutSeconds, GiveUp, &timedOut);
  return http;
}

bool Failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

}  // namespace

PrintJob::PrintJob(std::string outputName, const std::string& title)
    : name_(std::move(outputName)), cups_(Spooler(name_)) {
  http_ = ConnectToSpooler(cups_, timedOut_);
  if (!http_) {
    Fail(std::string("no print spooler answers at ") + cups_.cupsServer() +
         ". Name a file as the output to write the pages to a file instead.");
  }
  try {
    FindDestination();
    CreateJob(title);
  } catch (const OutputError&) {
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

void PrintJob::CreateJob(const std::string& title) {
  info_ = cups_.cupsCopyDestInfo(http_, dest_);
  if (!info_)
    Fail(std::string("the printer \"") + dest_->name + "\" does not answer: " + LastError());
  if (Failed(cups_.cupsCreateDestJob(http_, dest_, info_, &jobId_, title.c_str(),
                                     dest_->num_options, dest_->options))) {
    Fail(std::string("the printer \"") + dest_->name + "\" refuses the job: " + LastError());
  }
  if (cups_.cupsStartDestDocument(http_, dest_, info_, jobId_, title.c_str(), CUPS_FORMAT_RAW, 0,
                                  nullptr, 1) != HTTP_STATUS_CONTINUE) {
    Fail(std::string("the printer \"") + dest_->name + "\" refuses the document: " + LastError());
  }
}

void PrintJob::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (cups_.cupsWriteRequestData(http_, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
    Fail("the print spooler stopped taking the document: " + LastError());
  }
}

void PrintJob::Finish() {
  if (Failed(cups_.cupsFinishDestDocument(http_, dest_, info_))) {
    Fail(std::string("the printer \"") + dest_->name +
         "\" did not accept the document: " + LastError());
  }
  finished_ = true;
}

void PrintJob::Stop() {
  Cancel();
  finished_ = true;
}

void PrintJob::Cancel() noexcept {
  if (jobId_ == 0) return;
  // The connection may be in the middle of the document: closing it drops what was sent.
  cups_.httpClose(http_);
  http_ = ConnectToSpooler(cups_, timedOut_);
  if (http_) cups_.cupsCancelDestJob(http_, dest_, jobId_);
  jobId_ = 0;
}

void PrintJob::Release() noexcept {
  cups_.cupsFreeDestInfo(info_);
  cups_.cupsFreeDests(1, dest_);
  cups_.httpClose(http_);
  info_ = nullptr;
  dest_ = nullptr;
  http_ = nullptr;
}

std::string PrintJob::LastError() const {
  const char* error = cups_.cupsLastErrorString();
  return error ? error : "no answer";
}

void PrintJob::Fail(const std::string& why) const {
  std::string reason =
      timedOut_ ? std::string("the print spooler at ") + cups_.cupsServer() + " does not answer."
                : why;
  throw OutputError("MIVO Error - output " + name_ + " cannot be printed: " + reason);
}

}  // namespace mivo
