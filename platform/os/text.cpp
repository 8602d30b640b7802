/*
 * Turns game text into UTF-8: CP932 is converted, other text passes through unchanged.
 */
#include "platform/text.h"

std::string ToUtf8(const char* text, TextEncoding encoding) {
  return encoding == TextEncoding::kCp932 ? Cp932ToUtf8(text) : std::string(text);
}
