// Text on Windows: UTF-8, the game's own form, to and from the UTF-16 of the
// Windows API, and the CP932 conversions through the system's code page 932.
#pragma once

#include <string>

std::wstring WideFromUtf8(const char* text);
std::string Utf8FromWide(const wchar_t* text);

// As on Linux: a CP932 character that does not convert becomes U+FFFD and the
// conversion goes on at the next byte.
std::string Cp932ToUtf8Windows(const char* text);
// A character CP932 lacks becomes "?".
std::string Utf8ToCp932Windows(const char* text);
