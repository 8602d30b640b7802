// The system's random bytes on Windows: the system-preferred generator of
// BCrypt.
#include "platform/system_random.h"

#include <windows.h>
#include <bcrypt.h>

bool FillSystemRandom(uint8_t* out, size_t size) {
  while (size > 0) {
    const ULONG chunk = size > 0x10000000 ? 0x10000000 : static_cast<ULONG>(size);
    if (!BCRYPT_SUCCESS(
            BCryptGenRandom(nullptr, out, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
      return false;
    }
    out += chunk;
    size -= chunk;
  }
  return true;
}
