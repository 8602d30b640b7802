#include "net/join_code.h"

#include <cstdint>

#include "platform/system_random.h"

namespace {

constexpr int kAlphabetSize = 32;
constexpr size_t kLongestInput = 64;
static_assert(sizeof kJoinCodeAlphabet - 1 == kAlphabetSize);

// The symbol for a letter or digit in either case, or 0 when it is none of ours.
char Symbol(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (char symbol : std::string_view(kJoinCodeAlphabet)) {
    if (c == symbol) return symbol;
  }
  return 0;
}

}  // namespace

bool NewJoinCode(JoinCode* code) {
  uint8_t bytes[kJoinCodeSymbols];
  if (!FillSystemRandom(bytes, sizeof bytes)) return false;
  // 32 symbols: the low five bits of a byte pick one without bias.
  for (int i = 0; i < kJoinCodeSymbols; ++i) {
    code->symbols[i] = kJoinCodeAlphabet[bytes[i] % kAlphabetSize];
  }
  return true;
}

bool ParseJoinCode(std::string_view text, JoinCode* out) {
  if (text.size() > kLongestInput) return false;
  JoinCode code;
  int count = 0;
  for (char c : text) {
    if (c == '-' || c == ' ') continue;
    const char symbol = Symbol(c);
    if (symbol == 0 || count == kJoinCodeSymbols) return false;
    code.symbols[count++] = symbol;
  }
  if (count != kJoinCodeSymbols) return false;
  *out = code;
  return true;
}

std::string FormatJoinCode(const JoinCode& code) {
  std::string text(code.symbols, kJoinCodeSymbols / 2);
  text += '-';
  text.append(code.symbols + kJoinCodeSymbols / 2, kJoinCodeSymbols / 2);
  return text;
}
