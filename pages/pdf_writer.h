// The PDF object layer: numbered objects written to the output as they are finished, a
// byte offset kept for each, and at the end the cross-reference table and the trailer.
// An object may be referred to before it is written: its number is reserved first.
// The document's /ID is a hash of every byte before the trailer, so the same pages
// always give the same file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output/output.h"

namespace mivo {

class PdfWriter {
 public:
  explicit PdfWriter(Output& sink);

  uint32_t Reserve();
  void Begin(uint32_t object);
  void End();
  // The text of the object being written.
  void Append(std::string_view text);
  // A whole stream object; `entries` are its dictionary entries besides /Length.
  void Stream(uint32_t object, std::string_view entries, std::string_view data);
  // The stream compressed with FlateDecode.
  void DeflatedStream(uint32_t object, std::string_view entries, std::string_view deflated);
  // Writes the cross-reference table and the trailer, and hands every byte to the sink.
  void Finish(uint32_t catalog, uint32_t info);

 private:
  void Flush();

  Output& sink_;
  std::string buffer_;
  uint64_t flushed_ = 0;  // bytes already handed to the sink
  std::vector<uint64_t> offsets_{0};
  uint64_t hash_[2] = {0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL};
};

}  // namespace mivo
