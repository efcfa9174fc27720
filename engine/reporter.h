// How the engine speaks to the user. One engine, three reporters: the console of mivo,
// the text console of mivof, message boxes in mivowf. The messages come worded
// (engine/messages.h), in pieces; each reporter shows their outside texts safely for
// where they go.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/message.h"

namespace mivo {

class Reporter {
 public:
  virtual ~Reporter() = default;

  // Console text of a run: the option summary, error listings. Lines end with '\n'.
  // A program without a console drops it.
  virtual void Console(const Message& text) = 0;
  // Console text of the program's own words alone (the help screens).
  void Console(std::string_view words) { Console(Message().Words(words)); }

  // An input could not be opened: the job's input (aborting) or a file that a command
  // file lists (skipped).
  virtual void InputNotOpened(std::string_view name, bool aborting) = 0;

  // The job ran to its end.
  virtual void JobEnded(uint64_t lines, uint64_t pages) = 0;

  // A failure that ends the run with a message of its own: the output cannot be created
  // or written, or the settings cannot make pages.
  virtual void Error(const Message& message) = 0;

  // Something the user should know that does not stop the run, in one line (an unknown
  // paper size, for which A4 is used).
  virtual void Warning(const Message& message) = 0;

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
  void Error(const Message& message) override;
  void Warning(const Message& message) override;
  void JobStopped() override;
};

}  // namespace mivo
