/*
 * Builds a PDF front to back in a buffer and passes it to the sink in blocks. Begin notes an
 * object's start as flushed_ plus the buffer's size, so offsets hold however the bytes are split.
 * Append belongs between Begin and End; Finish comes last, once every reserved object is written.
 */
#include "pages/pdf_writer.h"

#include <cstdio>
#include <cstring>

namespace mivo {

namespace {
constexpr std::size_t FlushSize = 1 << 16;
}

PdfWriter::PdfWriter(Output& sink) : sink_(sink) {
  buffer_.reserve(2 * FlushSize);
  // The second line's bytes above 127 tell a file transfer that the file is binary.
  buffer_ += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

uint32_t PdfWriter::Reserve() {
  offsets_.push_back(0);
  return static_cast<uint32_t>(offsets_.size() - 1);
}

void PdfWriter::Begin(uint32_t object) {
  offsets_[object] = flushed_ + buffer_.size();
  buffer_ += std::to_string(object);
  buffer_ += " 0 obj\n";
}

void PdfWriter::End() {
  buffer_ += "\nendobj\n";
  // Tested only between objects, so an object larger than the limit still goes out in one block.
  if (buffer_.size() >= FlushSize) Flush();
}

void PdfWriter::Append(std::string_view text) { buffer_ += text; }

void PdfWriter::Stream(uint32_t object, std::string_view entries, std::string_view data) {
  Begin(object);
  buffer_ += "<<";
  buffer_ += entries;
  buffer_ += "/Length ";
  buffer_ += std::to_string(data.size());
  buffer_ += ">>\nstream\n";
  buffer_ += data;
  buffer_ += "\nendstream";
  End();
}

void PdfWriter::DeflatedStream(uint32_t object, std::string_view entries,
                               std::string_view deflated) {
  Stream(object, std::string("/Filter/FlateDecode") += entries, deflated);
}

void PdfWriter::Flush() {
  // Two multiplicative hashes over the words of the bytes, then over the bytes left.
  std::size_t at = 0;
  for (; at + 8 <= buffer_.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, buffer_.data() + at, 8);
    hash_[0] = (hash_[0] ^ word) * 0x100000001b3ULL;
    hash_[0] ^= hash_[0] >> 29;
    hash_[1] = (hash_[1] + word) * 0x9E3779B97F4A7C15ULL;
    hash_[1] ^= hash_[1] >> 31;
  }
  // The last bytes, at most seven, are hashed singly, so block ends affect the hash; they depend
  // only on the objects written.
  for (; at < buffer_.size(); ++at) {
    hash_[0] = (hash_[0] ^ static_cast<unsigned char>(buffer_[at])) * 0x100000001b3ULL;
    hash_[1] = (hash_[1] + static_cast<unsigned char>(buffer_[at])) * 0x9E3779B97F4A7C15ULL;
  }
  flushed_ += buffer_.size();
  std::string block;
  block.swap(buffer_);
  buffer_.reserve(2 * FlushSize);
  sink_.Write(block);
}

void PdfWriter::Finish(uint32_t catalog, uint32_t info) {
  // With the buffer empty, flushed_ is the table's own offset for startxref and hash_ is up to
  // date for the /ID.
  Flush();
  const uint64_t start = flushed_;
  buffer_ += "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
  char entry[24];
  for (std::size_t i = 1; i < offsets_.size(); ++i) {
    // Readers find an entry by its position, so each is exactly 20 bytes: an object right after
    // the 15-byte header gives "0000000015 00000 n " and a newline.
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                  static_cast<unsigned long long>(offsets_[i]));
    buffer_ += entry;
  }
  char id[40];
  std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(hash_[0]),
                static_cast<unsigned long long>(hash_[1]));
  buffer_ += "trailer\n<</Size " + std::to_string(offsets_.size()) + "/Root " +
             std::to_string(catalog) + " 0 R/Info " + std::to_string(info) + " 0 R/ID[<" + id +
             "><" + id + ">]>>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
  Flush();
}

}  // namespace mivo
