/*
 * Wraps a FileReader to hand out bytes one at a time while counting lines, and parses decimal
 * fields clamped to 32 bits.
 */
#include "world/text_reader.h"

#include <limits>

bool TextReader::Open(const char* path, End end, bool textMode) {
  end_ = end;
  line_ = 1;
  afterLineEnd_ = false;
  return file_.Open(path, textMode);
}

int TextReader::Next() {
  const int c = file_.Getc();
  if (c < 0 || (end_ == End::kFileOrFF && c == 0xFF)) return -1;
  // The count rises on the byte after a LF, so the LF itself still reports its own line.
  if (afterLineEnd_) line_ += 1;
  afterLineEnd_ = c == '\n';
  return c;
}

bool TextReader::SkipLine() {
  for (;;) {
    const int c = Next();
    if (c < 0) return false;
    if (c == '\n') return true;
  }
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int32_t DecimalField(const char* text) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  while (IsBlank(*text)) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Pinning at one past the limit stops int64 overflow; "-9999999999" gives -2147483648,
    // "9999999999" gives 2147483647.
    if (value > kMax) value = kMax + 1;
  }
  if (negative) value = -value;
  if (value > kMax) value = kMax;
  return static_cast<int32_t>(value);
}
