#include "platform/file_write.h"

#include <cstdio>
#include <string>

#include "platform/file_open.h"
#include "platform/os/system_calls.h"

namespace {

bool WriteTemporary(const std::string& temporary, const char* content, size_t size) {
  std::FILE* file = OpenFile(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(content, 1, size, file) == size && std::fflush(file) == 0;
  ok = ok && SyncToDisk(file);
  return std::fclose(file) == 0 && ok;
}

}  // namespace

bool ReplaceFile(const char* path, const char* content, size_t size) {
  // Same folder as the target, so the rename never crosses file systems.
  std::string temporary = std::string(path) + ".tmp";
  const bool ok = WriteTemporary(temporary, content, size) && RenameOver(temporary, path);
  if (!ok) RemoveQuietly(temporary);
  return ok;
}

bool CreateNewFile(const char* path, const char* content, size_t size, bool* exists) {
  *exists = false;
  // A temporary of this process's own: two games saving into one folder at
  // once never write into the same temporary file.
  std::string temporary = std::string(path) + "." + std::to_string(ProcessNumber()) + ".tmp";
  const bool ok = WriteTemporary(temporary, content, size) && RenameNew(temporary, path, exists);
  if (!ok) RemoveQuietly(temporary);
  return ok;
}
