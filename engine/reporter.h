// How the engine speaks to the user. One engine, three reporters: the console of mivo,
// the text console of mivof, message boxes in mivowf.
#pragma once

#include <cstdint>
#include <string_view>

namespace mivo {

class Reporter {
 public:
  virtual ~Reporter() = default;

  // Console text of a run: the option summary, error listings. Lines end with '\n'.
  // A program without a console drops it.
  virtual void Console(std::string_view text) = 0;

  // An input could not be opened: the job's input (aborting) or a file that a command
  // file lists (skipped).
  virtual void InputNotOpened(std::string_view name, bool aborting) = 0;

  // The job ran to its end.
  virtual void JobEnded(uint64_t lines, uint64_t pages) = 0;

  // A failure that ends the run with a message of its own: the output cannot be created
  // or written, or the settings cannot make pages.
  virtual void Error(std::string_view message) = 0;

  // Something the user should know that does not stop the run, in one line (an unknown
  // paper size, for which A4 is used).
  virtual void Warning(std::string_view message) = 0;

  // Asked between lines while a job runs: true stops the job there (a front end's stop
  // key). It is asked often, so the answer must be cheap.
  virtual bool StopRequested() { return false; }

  // The job was stopped at the user's request: its print job is cancelled, a file keeps
  // the pages written so far.
  virtual void JobStopped() {}
};

// Thrown inside the engine when StopRequested answers true; RunJob catches it.
struct JobStopRequested {};

// A reporter whose every message is console text; mivo and mivof differ only in where
// that text goes.
class ConsoleReporter : public Reporter {
 public:
  void InputNotOpened(std::string_view name, bool aborting) override;
  void JobEnded(uint64_t lines, uint64_t pages) override;
  void Error(std::string_view message) override;
  void Warning(std::string_view message) override;
};

}  // namespace mivo
