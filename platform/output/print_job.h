// A raw job on the print spooler (CUPS). The bytes reach the printer exactly as written:
// no filter converts them, so the setup string, the printer codes and the form feeds of a
// document all arrive. The destination is the user's default one (LPDEST, PRINTER,
// lpoptions, the spooler's default, in the spooler's usual order).
//
// The job is created with the output and its one document is streamed while the run
// writes; Finish completes the document, which lets the spooler print it. A job that is
// destroyed unfinished is cancelled, so an interrupted run prints nothing.
#pragma once

#include <cups/cups.h>

#include <string>

#include "platform/output/output.h"

namespace mivo {

struct SpoolerLibrary;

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

  // The language of the job's document: the printer's own bytes, or PDF pages.
  enum class Format { Raw, Pdf };
  Format DocumentFormat() const { return Format::Raw; }

 private:
  void FindDestination();
  void CreateJob(const std::string& title);
  void Cancel() noexcept;
  void Release() noexcept;
  std::string LastError() const;
  [[noreturn]] void Fail(const std::string& why) const;

  std::string name_;
  const SpoolerLibrary& cups_;
  http_t* http_ = nullptr;
  cups_dest_t* dest_ = nullptr;
  cups_dinfo_t* info_ = nullptr;
  int jobId_ = 0;
  bool finished_ = false;
  bool timedOut_ = false;  // the spooler let a wait for its answer run out
};

}  // namespace mivo
