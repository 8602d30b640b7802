#include "platform/file_write.h"

#include <cstdio>
#include <string>

#if !defined(_WIN32)
#include <unistd.h>
#endif

bool ReplaceFile(const char* path, const char* content, size_t size) {
  // Same folder as the target, so the rename never crosses file systems.
  std::string temporary = std::string(path) + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(content, 1, size, file) == size && std::fflush(file) == 0;
#if !defined(_WIN32)
  // The data must be on the disk before the rename makes it the file.
  ok = ok && fsync(fileno(file)) == 0;
#endif
  ok = std::fclose(file) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), path) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}
