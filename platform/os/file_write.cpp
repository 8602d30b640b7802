#include "platform/file_write.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/file_open.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#undef ReplaceFile  // the Windows API's own ReplaceFile is a macro

#include "platform/windows/wide_text.h"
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

// Gives the temporary file its final name unless that name is taken.
bool RenameNew(const std::string& from, const char* to, bool* exists) {
#if defined(_WIN32)
  if (MoveFileExW(WideFromUtf8(from.c_str()).c_str(), WideFromUtf8(to).c_str(),
                  MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  const DWORD error = GetLastError();
  *exists = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
  return false;
#else
  // A hard link fails when the name exists, where a rename would replace it.
  if (link(from.c_str(), to) == 0) {
    std::remove(from.c_str());
    return true;
  }
  *exists = errno == EEXIST;
  return false;
#endif
}

unsigned long ProcessNumber() {
#if defined(_WIN32)
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(getpid());
#endif
}

bool WriteTemporary(const std::string& temporary, const char* content, size_t size) {
  std::FILE* file = OpenFile(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(content, 1, size, file) == size && std::fflush(file) == 0;
  ok = ok && SyncToDisk(file);
  return std::fclose(file) == 0 && ok;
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
  const bool ok = WriteTemporary(temporary, content, size) && RenameOver(temporary, path);
  if (!ok) RemoveFile(temporary);
  return ok;
}

bool CreateNewFile(const char* path, const char* content, size_t size, bool* exists) {
  *exists = false;
  // A temporary of this process's own: two games saving into one folder at
  // once never write into the same temporary file.
  std::string temporary = std::string(path) + "." + std::to_string(ProcessNumber()) + ".tmp";
  const bool ok = WriteTemporary(temporary, content, size) && RenameNew(temporary, path, exists);
  if (!ok) RemoveFile(temporary);
  return ok;
}
