// The band workers: every band of every run painted exactly once, whichever
// thread takes it, also when workers wake after their run is over.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/cpu/band_workers.h"

namespace {

struct Counts {
  std::vector<std::atomic<int>> perBand;
  explicit Counts(int bands) : perBand(static_cast<size_t>(bands)) {}
};

void Count(void* context, int band) {
  static_cast<Counts*>(context)->perBand[static_cast<size_t>(band)].fetch_add(1);
}

TEST(BandWorkers, EveryBandOfEveryRunIsPaintedOnce) {
  // More threads than cores, so that workers often wake after their run is
  // over and must take no band of the next one with the last one's task.
  for (int threads : {1, 2, 5}) {
    BandWorkers workers(threads);
    for (int run = 0; run < 2000; ++run) {
      int bands = run % 17;   // empty runs too
      Counts counts(bands);
      workers.Run(&Count, &counts, bands);
      for (int b = 0; b < bands; ++b) {
        ASSERT_EQ(counts.perBand[static_cast<size_t>(b)].load(), 1)
            << threads << " threads, run " << run << ", band " << b;
      }
    }
  }
}

}  // namespace
