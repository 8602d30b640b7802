// Opening a file by its UTF-8 path on every system: on Windows the C library's
// fopen reads paths in the ANSI code page, so a folder named in Japanese (or any
// script the code page lacks) needs the wide-character call.
#pragma once

#include <cstdio>

std::FILE* OpenFile(const char* path, const char* mode);
