// Compresses the contents of pages on a thread of its own, while the next pages are being
// drawn: compression is about half the work of a document. Pages come back in the order
// they were given, each as soon as it is done; at most a few wait, so memory stays small.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace mivo {

class PageCompressor {
 public:
  // `level` as for Deflater.
  explicit PageCompressor(int level);
  ~PageCompressor();
  PageCompressor(const PageCompressor&) = delete;
  PageCompressor& operator=(const PageCompressor&) = delete;

  // Hands the pages compressed so far to `done`, first given first, and waits for more
  // until no more than `waiting` pages are left.
  void Collect(std::size_t waiting, const std::function<void(std::string_view)>& done);
  // Queues a page's content (the caller collects first so that the queue stays short).
  void Add(std::string_view content);
  static constexpr std::size_t QueueLimit = 16, Batch = 4;

 private:
  struct Page {
    std::string Content, Deflated;
  };
  void Work(int level);
  // A batch of pages is done, or all of them.
  bool EnoughCompressed() const { return compressed_ >= std::min(Batch, pages_.size()); }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Page> pages_;
  std::size_t compressed_ = 0;  // the pages at the front of pages_ that are done
  bool quit_ = false;
  bool workerIdle_ = false;  // the worker waits for pages
  bool collecting_ = false;  // the caller waits for a compressed page
  std::thread worker_;
};

}  // namespace mivo
