// Replacing a small text file safely: the new content goes to a temporary file
// in the same folder, which is then renamed over the old one, so that a crash or
// a full disk leaves either the old file or the new one, never a truncated one.
#pragma once

#include <cstddef>

// Writes size bytes of content as the whole file at path. On any failure the old
// file (if any) is left untouched, the temporary file is removed and the result
// is false.
bool ReplaceFile(const char* path, const char* content, size_t size);

// Writes size bytes of content as a new file at path, through a temporary file of
// this process's own ("PATH.PID.tmp"), and never replaces a file: when the name
// is taken (by another game saving at the same moment, say) the result is false
// with *exists set, and nothing is written.
bool CreateNewFile(const char* path, const char* content, size_t size, bool* exists);
