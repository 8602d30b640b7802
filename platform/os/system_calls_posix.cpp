// The system calls of the file code on Linux and other POSIX systems, whose
// C library takes UTF-8 paths as they are.
#include "platform/os/system_calls.h"

#include <unistd.h>

#include <cerrno>

#include "platform/file_open.h"

std::FILE* OpenFile(const char* path, const char* mode) { return std::fopen(path, mode); }

bool SyncToDisk(std::FILE* file) { return fsync(fileno(file)) == 0; }

bool RenameOver(const std::string& from, const char* to) {
  return std::rename(from.c_str(), to) == 0;
}

bool RenameNew(const std::string& from, const char* to, bool* exists) {
  // A hard link fails when the name exists, where a rename would replace it.
  if (link(from.c_str(), to) == 0) {
    std::remove(from.c_str());
    return true;
  }
  *exists = errno == EEXIST;
  return false;
}

void RemoveQuietly(const std::string& path) { std::remove(path.c_str()); }

unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}
