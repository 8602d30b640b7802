// The system calls of the file code on Windows: wide-character paths, so that
// folders named in any script work, and MoveFileEx where rename would refuse
// to replace a file.
#include "platform/os/system_calls.h"

#include <io.h>
#include <windows.h>

#include "platform/file_open.h"
#include "platform/windows/wide_text.h"

std::FILE* OpenFile(const char* path, const char* mode) {
  return _wfopen(WideFromUtf8(path).c_str(), WideFromUtf8(mode).c_str());
}

bool SyncToDisk(std::FILE* file) { return _commit(_fileno(file)) == 0; }

bool RenameOver(const std::string& from, const char* to) {
  return MoveFileExW(WideFromUtf8(from.c_str()).c_str(), WideFromUtf8(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool RenameNew(const std::string& from, const char* to, bool* exists) {
  if (MoveFileExW(WideFromUtf8(from.c_str()).c_str(), WideFromUtf8(to).c_str(),
                  MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  const DWORD error = GetLastError();
  *exists = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
  return false;
}

void RemoveQuietly(const std::string& path) { DeleteFileW(WideFromUtf8(path.c_str()).c_str()); }

unsigned long ProcessNumber() { return GetCurrentProcessId(); }

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}
