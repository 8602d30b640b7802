/*
 * The same pool interface, but bands are claimed without the mutex. Run stamps a Pass with a new
 * generation. It stores ticket_ with that generation in the high 32 bits and band 0 in the low
 * bits. Threads claim bands by compare-exchanging ticket_ up by one, and count finished bands in
 * finished_. A worker copies the Pass under the mutex, and Run returns when finished_ reaches the
 * band count.
 */
#include "platform/cpu/band_workers.h"

#include <algorithm>

BandWorkers::BandWorkers(int threads) {
  if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, 8);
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

void BandWorkers::TakeBands(const Pass& run) {
  for (;;) {
    uint64_t ticket = ticket_.load();
    uint32_t band = static_cast<uint32_t>(ticket);
    // A stale generation means a newer run has started. A worker seeing one returns without
    // touching that run.
    if (static_cast<uint32_t>(ticket >> 32) != run.generation ||
        band >= static_cast<uint32_t>(run.bands)) {
      return;
    }
    // On failure the loop reloads and re-checks, so a ticket moved to a newer generation ends the
    // pass.
    if (!ticket_.compare_exchange_weak(ticket, ticket + 1)) continue;
    run.task(run.context, static_cast<int>(band));
    // The thread finishing the last band notifies under the mutex, so the wakeup cannot fall
    // between Run's predicate check and its wait.
    if (finished_.fetch_add(1) + 1 == run.bands) {
      std::lock_guard<std::mutex> lock(mutex_);
      done_.notify_one();
    }
  }
}

void BandWorkers::Work() {
  uint64_t seen = 0;
  for (;;) {
    Pass run;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      run = run_;
    }
    TakeBands(run);
  }
}

void BandWorkers::Run(BandTask task, void* context, int bands) {
  if (threads_.empty()) {
    for (int band = 0; band < bands; ++band) task(context, band);
    return;
  }
  Pass run;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++generation_;
    // The generation is cut to 32 bits to fit the ticket's high half.
    run = run_ = {task, context, bands, static_cast<uint32_t>(generation_)};
    finished_.store(0);
    ticket_.store(uint64_t{run.generation} << 32);
  }
  wake_.notify_all();
  TakeBands(run);
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return finished_.load() == bands; });
}
