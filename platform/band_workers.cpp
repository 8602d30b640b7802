/*
 * A pool of helper threads that shares the numbered bands of one Run with the calling thread. Run
 * publishes the task under the mutex and bumps generation_ to wake the workers. All threads then
 * claim bands from the atomic nextBand_ until it passes bands_. Each worker decrements busy_ after
 * its pass, so Run returns only when every worker has finished its wake.
 */
#include "platform/band_workers.h"

#include <algorithm>

BandWorkers::BandWorkers(int threads) {
  // hardware_concurrency may report 0; the clamp below then gives 1.
  if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, 8);
  // Starts at 1 because the caller counts as one of the threads.
  for (int i = 1; i < threads; ++i) threads_.emplace_back(&BandWorkers::Work, this);
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void BandWorkers::TakeBands() {
  for (int band = nextBand_.fetch_add(1); band < bands_; band = nextBand_.fetch_add(1)) {
    task_(context_, band);
  }
}

void BandWorkers::Work() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    TakeBands();
    std::lock_guard<std::mutex> lock(mutex_);
    if (--busy_ == 0) done_.notify_one();
  }
}

void BandWorkers::Run(BandTask task, void* context, int bands) {
  if (threads_.empty()) {
    for (int band = 0; band < bands; ++band) task(context, band);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    task_ = task;
    context_ = context;
    bands_ = bands;
    nextBand_.store(0);
    busy_ = static_cast<int>(threads_.size());
    ++generation_;
  }
  wake_.notify_all();
  TakeBands();
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return busy_ == 0; });
}
