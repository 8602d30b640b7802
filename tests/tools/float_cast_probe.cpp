// Planted for the sanitizer build: a real too large for an int, cast. The
// build must stop here with a float-cast-overflow report.
#include <cstdio>

int main() {
  volatile double scroll = 1e12;
  const int column = static_cast<int>(scroll / 40);
  std::printf("not caught: %d\n", column);
  return 0;
}
