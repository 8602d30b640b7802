// The join code a player types (the online screen, --code): any bytes. A code
// that is read has ten symbols of the alphabet and writes back to a text that
// reads as the same code.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "net/join_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  JoinCode code;
  if (!ParseJoinCode(text, &code)) return 0;
  for (char symbol : code.symbols) {
    if (symbol == 0 || std::strchr(kJoinCodeAlphabet, symbol) == nullptr) std::abort();
  }
  JoinCode again;
  if (!ParseJoinCode(FormatJoinCode(code), &again) || !(again == code)) std::abort();
  return 0;
}
