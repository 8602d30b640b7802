// Threads that paint horizontal bands of one frame at the same time. Each band
// is painted by exactly one thread from the same list of draws, so the picture
// does not depend on how many threads there are or which took which band.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class BandWorkers {
 public:
  using BandTask = void (*)(void* context, int band);

  // threads counts the caller too; 0 means one per processor core (at most 8).
  explicit BandWorkers(int threads = 0);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  int threads() const { return static_cast<int>(threads_.size()) + 1; }

  // Runs task for bands 0 .. bands-1 on every thread and returns when all are
  // done. The caller paints bands too, and never waits for a worker that has
  // not taken one: on a busy machine a worker may wake late, and then finds the
  // run over.
  void Run(BandTask task, void* context, int bands);

 private:
  struct Pass {
    BandTask task;
    void* context;
    int bands;
    uint32_t generation;
  };
  void Work();
  void TakeBands(const Pass& run);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  uint64_t generation_ = 0;   // counts Run calls; workers wait for it to move
  bool stopping_ = false;
  Pass run_{};                // the current run, read under the mutex

  // The current run's generation (high half) and the next band to take (low
  // half): a worker holding an older run takes no band of a newer one.
  std::atomic<uint64_t> ticket_{0};
  std::atomic<int> finished_{0};   // bands of the current run painted
};
