// CP932 conversions on Linux and other POSIX systems, through iconv: its
// "CP932" rather than "SHIFT_JIS", since the plain table lacks characters such
// as the circled numbers and the vendor kanji that Japanese text files use.
#include "platform/text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

std::string Convert(const char* to, const char* from, const char* text, const char* replacement) {
  std::string out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;
  size_t inLeft = std::strlen(text);
  char* in = const_cast<char*>(text);
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, sizeof buffer - outLeft);
    if (result == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // An invalid or cut-off sequence: mark it and skip one byte.
      out += replacement;
      ++in;
      --inLeft;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Cp932ToUtf8(const char* text) { return Convert("UTF-8", "CP932", text, "\xEF\xBF\xBD"); }

std::string Utf8ToCp932(const char* text) { return Convert("CP932", "UTF-8", text, "?"); }
