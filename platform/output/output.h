// Where a job's bytes go: a file, or a device named by its DOS name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mivo {

// The output cannot be created or written; the text says which output and why.
struct OutputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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
};

// What a job's output is opened for.
struct OutputRequest {
  std::string Name;    // the file or device
  std::string Title;   // names the job where the output has titles (a print job): the input
  uint8_t Lines = 66;  // the page grid, for outputs that draw the pages
  uint8_t Columns = 80;
  // Takes a warning about the output that does not stop the run (an unknown paper size);
  // none drops it.
  std::function<void(const std::string&)> Warn = nullptr;
};

}  // namespace mivo
