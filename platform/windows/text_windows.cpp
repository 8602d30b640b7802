// Text on Windows: UTF-8 to and from the UTF-16 of the Windows API, and the
// CP932 conversions through the system's own code page 932 instead of iconv.
#include "platform/windows/wide_text.h"

#include <windows.h>

#include <cstring>

#include "platform/text.h"

namespace {

constexpr UINT kCp932 = 932;

std::wstring ToWide(UINT codePage, DWORD flags, const char* text, int length) {
  if (length == 0) return {};
  int count = MultiByteToWideChar(codePage, flags, text, length, nullptr, 0);
  if (count <= 0) return {};
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(codePage, flags, text, length, wide.data(), count);
  return wide;
}

std::string FromWide(UINT codePage, const wchar_t* text, int length, const char* fallback) {
  if (length == 0) return {};
  int count = WideCharToMultiByte(codePage, 0, text, length, nullptr, 0, fallback, nullptr);
  if (count <= 0) return {};
  std::string narrow(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(codePage, 0, text, length, narrow.data(), count, fallback, nullptr);
  return narrow;
}

// Bytes that start a two-byte CP932 character.
bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace

std::wstring WideFromUtf8(const char* text) {
  return ToWide(CP_UTF8, 0, text, static_cast<int>(std::strlen(text)));
}

std::string Utf8FromWide(const wchar_t* text) {
  return FromWide(CP_UTF8, text, static_cast<int>(std::wcslen(text)), nullptr);
}

// One character at a time, so that a bad byte costs one replacement and the
// next byte starts afresh, as the iconv loop of the Linux build does.
std::string Cp932ToUtf8(const char* text) {
  std::wstring wide;
  size_t length = std::strlen(text);
  for (size_t i = 0; i < length;) {
    int size = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < length ? 2 : 1;
    std::wstring one = ToWide(kCp932, MB_ERR_INVALID_CHARS, text + i, size);
    if (one.empty()) {
      wide += L'\xFFFD';
      ++i;
      continue;
    }
    wide += one;
    i += static_cast<size_t>(size);
  }
  return FromWide(CP_UTF8, wide.c_str(), static_cast<int>(wide.size()), nullptr);
}

std::string Utf8ToCp932(const char* text) {
  std::wstring wide = WideFromUtf8(text);
  return FromWide(kCp932, wide.c_str(), static_cast<int>(wide.size()), "?");
}
