// A job on the print spooler (CUPS). The destination is the user's default one (LPDEST,
// PRINTER, lpoptions, the spooler's default, in the spooler's usual order).
//
// The job's one document is either the printer's own bytes, sent raw so that no filter
// converts them (the setup string, the printer codes and the form feeds all arrive), or
// PDF pages, for a printer that does not take the bytes of the printer codes: the queue's
// attributes decide, and MIVO_PRINT_FORMAT may force either (see ChooseFormat).
//
// The job is created with the output and its document is streamed while the run writes;
// Finish completes the document, which lets the spooler print it. A job that is destroyed
// unfinished is cancelled, so an interrupted run prints nothing; so is one whose program
// is ended by SIGINT, SIGTERM or SIGHUP, before the signal ends it.
#pragma once

#include <cups/cups.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output/output.h"

namespace mivo {

struct SpoolerLibrary;
class SignalGuard;

class PrintJob : public Output {
 public:
  // `outputName` is the device name the user gave (for messages), `title` the job's name.
  // Throws OutputError when no spooler answers, no destination is set or the job is refused.
  PrintJob(std::string outputName, const std::string& title);
  ~PrintJob() override;
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  void Write(std::string_view bytes) override;
  void Finish() override;
  // A stopped job prints nothing: it is cancelled.
  void Stop() override;
  // After Finish: the printer, the format and the job number.
  std::string Receipt() const override { return receipt_; }

  // The language of the job's document: the printer's own bytes, or PDF pages.
  enum class Format { Raw, Pdf };
  Format DocumentFormat() const { return format_; }

  // What the spooler says of a queue.
  struct QueueAttributes {
    std::string MakeAndModel;                  // printer-make-and-model
    std::vector<std::string> DocumentFormats;  // document-format-supported
  };
  // Raw for a queue without a driver ("Local Raw Printer"), one that does not take PDF and
  // one that names PCL among its formats (as printers that describe themselves do); PDF
  // for every other. `forced` ("pcl" or "pdf", any case; empty when not set) overrides;
  // nothing for any other value.
  static std::optional<Format> ChooseFormat(const QueueAttributes& queue, std::string_view forced);
  // The document format a document of `format` is sent as: PDF to a queue that takes PDF,
  // else as a raw job, which the queue hands to the printer unchanged (a printer behind a
  // raw queue that reads PDF itself); nothing for PDF to a queue that takes neither. The
  // printer's own bytes always go as a raw job.
  static const char* SentAs(const QueueAttributes& queue, Format format);

 private:
  void FindDestination();
  void ChooseFormatOfQueue();
  void CreateJob(const std::string& title);
  void CancelAtSpooler(int jobId) const noexcept;
  void EndIfSignalled();
  void Cancel() noexcept;
  void Release() noexcept;
  std::string SpoolerAddress() const;
  std::string LastError() const;
  [[noreturn]] void Fail(const std::string& why) const;

  std::string name_;
  const SpoolerLibrary& cups_;
  std::string forced_;  // MIVO_PRINT_FORMAT
  http_t* http_ = nullptr;
  cups_dest_t* dest_ = nullptr;
  cups_dinfo_t* info_ = nullptr;
  Format format_ = Format::Raw;
  const char* sentAs_ = nullptr;  // the document format the spooler is told
  int jobId_ = 0;
  std::string receipt_;  // once finished
  bool finished_ = false;
  bool timedOut_ = false;                     // the spooler let a wait for its answer run out
  std::unique_ptr<SignalGuard> signalGuard_;  // while the job is open
};

}  // namespace mivo
