#include "platform/file_write.h"

#include <cstdio>
#include <string>

#include "platform/file_open.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#undef ReplaceFile  // the Windows API's own ReplaceFile is a macro

#include "platform/windows_text.h"
#else
#include <unistd.h>
#endif

namespace {

// The data must be on the disk before the rename makes it the file.
bool SyncToDisk(std::FILE* file) {
#if defined(_WIN32)
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// Windows' rename refuses to replace an existing file; MoveFileEx does it.
bool RenameOver(const std::string& from, const char* to) {
#if defined(_WIN32)
  return MoveFileExW(WideFromUtf8(from.c_str()).c_str(), WideFromUtf8(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  return std::rename(from.c_str(), to) == 0;
#endif
}

void RemoveFile(const std::string& path) {
#if defined(_WIN32)
  DeleteFileW(WideFromUtf8(path.c_str()).c_str());
#else
  std::remove(path.c_str());
#endif
}

}  // namespace

bool ReplaceFile(const char* path, const char* content, size_t size) {
  // Same folder as the target, so the rename never crosses file systems.
  std::string temporary = std::string(path) + ".tmp";
  std::FILE* file = OpenFile(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(content, 1, size, file) == size && std::fflush(file) == 0;
  ok = ok && SyncToDisk(file);
  ok = std::fclose(file) == 0 && ok;
  ok = ok && RenameOver(temporary, path);
  if (!ok) RemoveFile(temporary);
  return ok;
}
