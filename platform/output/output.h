// Where a job's bytes go: a file, or a device named by its DOS name.
#pragma once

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
};

// Opens the output of a job. `title` names the job where the output has titles
// (a print job): the input name.
std::unique_ptr<Output> OpenOutput(const std::string& name, const std::string& title);

}  // namespace mivo
