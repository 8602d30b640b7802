/*
 * Each byte is judged on its own against 0x20 to 0x7e, so every byte of a multibyte character
 * counts as unprintable; PlainText cuts to maxBytes first, then replaces.
 */
#include "world/plain_text.h"

namespace {

bool Printable(char c) { return c >= 0x20 && c <= 0x7e; }

}  // namespace

std::string PlainText(std::string_view text, size_t maxBytes) {
  std::string shown(text.substr(0, maxBytes));
  for (char& c : shown) {
    if (!Printable(c)) c = '?';
  }
  return shown;
}

bool IsPlainText(std::string_view text) {
  for (char c : text) {
    if (!Printable(c)) return false;
  }
  return true;
}
