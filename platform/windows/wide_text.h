// UTF-8, the game's own form of text, to and from the UTF-16 of the Windows API.
#pragma once

#include <string>

std::wstring WideFromUtf8(const char* text);
std::string Utf8FromWide(const wchar_t* text);

