// Text conversion: the game's files and strings in CP932 (Shift-JIS with the
// vendor characters) become UTF-8 for the font renderer.
#pragma once

#include <string>

#include "platform/platform.h"

// CP932 bytes to UTF-8; a byte sequence that does not convert becomes U+FFFD.
std::string Cp932ToUtf8(const char* text);

// The UTF-8 form of text in the given encoding.
std::string ToUtf8(const char* text, TextEncoding encoding);

// UTF-8 to CP932 (for tools and tests that write the game's text files).
std::string Utf8ToCp932(const char* text);
