#include "pages/page_compressor.h"

#include "pages/deflate.h"

namespace mivo {

PageCompressor::PageCompressor(int level) : worker_([this, level] { Work(level); }) {}

PageCompressor::~PageCompressor() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

// The worker is woken for a few pages at a time: a wake-up per page costs more than the
// page's compression.
void PageCompressor::Add(std::string_view content) {
  std::unique_lock lock(mutex_);
  pages_.push_back({std::string(content), {}});
  const bool wake = workerIdle_ && pages_.size() - compressed_ >= Batch;
  lock.unlock();
  if (wake) changed_.notify_all();
}

void PageCompressor::Collect(std::size_t waiting,
                             const std::function<void(std::string_view)>& done) {
  std::unique_lock lock(mutex_);
  for (;;) {
    while (compressed_ > 0) {
      const std::string deflated = std::move(pages_.front().Deflated);
      pages_.pop_front();
      --compressed_;
      lock.unlock();
      done(deflated);
      lock.lock();
    }
    if (pages_.size() <= waiting) return;
    // The caller, too, is woken for a few pages at a time.
    collecting_ = true;
    if (workerIdle_) changed_.notify_all();
    changed_.wait(lock, [&] { return EnoughCompressed(); });
    collecting_ = false;
  }
}

// Compresses the pages in order. The page being compressed is neither moved nor taken
// away: only pages already done leave the queue, and a deque keeps its other elements in
// place.
void PageCompressor::Work(int level) {
  Deflater deflater(level);
  std::unique_lock lock(mutex_);
  for (;;) {
    workerIdle_ = true;
    changed_.wait(lock, [&] { return quit_ || compressed_ < pages_.size(); });
    workerIdle_ = false;
    if (quit_) return;
    Page& page = pages_[compressed_];
    lock.unlock();
    page.Deflated = deflater.Compress(page.Content);
    page.Content = std::string();
    lock.lock();
    ++compressed_;
    if (collecting_ && EnoughCompressed()) changed_.notify_all();
  }
}

}  // namespace mivo
