/*
 * Makes zlib streams with one libdeflate compressor and one output buffer, both kept from call to
 * call.
 */
#include "pages/deflate.h"

#include <libdeflate.h>

#include <new>

namespace mivo {

Deflater::Deflater(int level) : compressor_(libdeflate_alloc_compressor(level)) {
  if (!compressor_) throw std::bad_alloc();
}

Deflater::~Deflater() { libdeflate_free_compressor(compressor_); }

std::string_view Deflater::Compress(std::string_view data) {
  std::size_t bound = libdeflate_zlib_compress_bound(compressor_, data.size());
  // The buffer only grows, and the bound leaves room for the worst case, so the returned size
  // alone marks the stream's end.
  if (buffer_.size() < bound) buffer_.resize(bound);
  std::size_t size = libdeflate_zlib_compress(compressor_, data.data(), data.size(), buffer_.data(),
                                              buffer_.size());
  return {buffer_.data(), size};
}

}  // namespace mivo
