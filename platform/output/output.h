// Where a job's bytes go: a file, or a device named by its DOS name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace mivo {

// What could not be done with an output.
enum class OutputFailure { Created, Written, Printed, Drawn };

// The output cannot be created or written: which output, what failed and why, as data
// that each program words for its user.
struct OutputError {
  OutputFailure Failed;
  std::string Name;    // the output as the user named it; empty for an empty name
  std::string Reason;  // the system's reason (strerror), or the spooler's, or the fonts'
};

// The error of a failed system call on the output `name`, with errno's reason.
OutputError SystemOutputError(OutputFailure failed, const std::string& name, int error);

class Output {
 public:
  // Ending an output that was not finished abandons it: a file keeps every byte written
  // so far, a print job is cancelled.
  virtual ~Output() = default;
  virtual void Write(std::string_view bytes) = 0;  // throws OutputError
  virtual void Finish() = 0;                       // completes the output; throws OutputError
  // Ends the output early because the user stopped the job: a file keeps what was written,
  // a print job is cancelled. Throws OutputError.
  virtual void Stop() { Finish(); }
  // After Finish: a line that says where the output went when its name does not tell
  // (a print job names its printer and job number); empty otherwise.
  virtual std::string Receipt() const { return {}; }
  // The lines written from now on come from source lines judged UTF-8 (true) or not (false:
  // bytes of a code page). An output that draws characters decodes them so; others ignore it.
  // The engine judges every line that holds a byte above 127 (once, whole) and calls this,
  // after flushing what it has buffered, only when the judgement differs from the last one
  // given; ASCII lines change nothing. Header and footer lines are judged the same way.
  virtual void LineEncoding(bool /*utf8*/) {}
};

// What a job's output is opened for.
struct OutputRequest {
  std::string Name;    // the file or device
  std::string Title;   // names the job where the output has titles (a print job): the input
  uint8_t Lines = 66;  // the page grid, for outputs that draw the pages
  uint8_t Columns = 80;
  // Told the paper name the system gives when it names no paper size known (A4 is used
  // then); the run goes on.
  std::function<void(const std::string& name)> UnknownPaper = nullptr;
};

}  // namespace mivo
