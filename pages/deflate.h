// Compression of PDF streams (FlateDecode) with libdeflate, which compresses a whole
// buffer at once: page contents are small and complete when they are compressed.
#pragma once

#include <string>
#include <string_view>

struct libdeflate_compressor;

namespace mivo {

class Deflater {
 public:
  // Level 1 is the fastest; 6 packs tighter for data that is written once (font files).
  explicit Deflater(int level);
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // The zlib stream of the data; valid until the next call.
  std::string_view Compress(std::string_view data);

 private:
  libdeflate_compressor* compressor_;
  std::string buffer_;
};

}  // namespace mivo
