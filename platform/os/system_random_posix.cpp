// The system's random bytes on Linux: getrandom, which waits only until the
// kernel's pool has been seeded once after boot.
#include "platform/system_random.h"

#include <sys/random.h>

#include <cerrno>

bool FillSystemRandom(uint8_t* out, size_t size) {
  size_t filled = 0;
  while (filled < size) {
    const ssize_t got = getrandom(out + filled, size - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    filled += static_cast<size_t>(got);
  }
  return true;
}
