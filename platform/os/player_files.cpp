/*
 * Wraps std::filesystem and C stdio for the game's own files: making and listing folders, removing
 * files, reading whole files or only their start, renaming without replacing, and the local time.
 * Opens go through OpenFile and renames through RenameNew from system_calls.h, so paths are UTF-8
 * on every system. Failures come back as false, with a short reason in *error where the call takes
 * one.
 */
#include "platform/player_files.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/file_open.h"
#include "platform/os/system_calls.h"

namespace fs = std::filesystem;

// This is a relative path, so it resolves against whatever the working folder is when it is used.
std::string ReplayFolder() { return "replays"; }

bool MakeFolder(const std::string& path) {
  std::error_code error;
  // create_directories returns false for a folder that already exists, so success is judged by
  // whether the folder is there afterwards.
  fs::create_directories(path, error);
  return fs::is_directory(path, error);
}

std::vector<FolderEntry> ListFolder(const std::string& path) {
  std::vector<FolderEntry> entries;
  std::error_code error;
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    // An entry whose time cannot be read is left out rather than listed with a wrong time.
    fs::file_time_type time = it->last_write_time(error);
    if (error) continue;
    // The time is kept as the file clock's raw tick count, which serves to order entries against
    // each other.
    entries.push_back({it->path().filename().string(),
                       static_cast<int64_t>(time.time_since_epoch().count())});
  }
  return entries;
}

bool RemoveFile(const std::string& path) {
  std::error_code error;
  return fs::remove(path, error);
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* out,
                   std::string* error) {
  // By UTF-8 path on every system: a replay named on the command line may sit
  // in a folder named in Japanese.
  std::FILE* file = OpenFile(path.c_str(), "rb");
  if (file == nullptr) {
    *error = "cannot be read";
    return false;
  }
  out->clear();
  uint8_t chunk[1 << 16];
  size_t got = 0;
  bool large = false;
  while (!large && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    // out never grows past maxBytes, so the subtraction cannot wrap. With maxBytes 100000, a first
    // chunk of 65536 fits; a second chunk of 40000 exceeds the 34464 left, so it marks the file
    // large and is not kept.
    large = got > maxBytes - out->size();
    if (!large) out->insert(out->end(), chunk, chunk + got);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (large) {
    *error = "is larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  if (failed) {
    *error = "cannot be read";
    return false;
  }
  return true;
}

bool ReadFileStart(const std::string& path, size_t maxBytes, std::vector<uint8_t>* out,
                   uint64_t* fileSize, std::string* error) {
  std::FILE* file = OpenFile(path.c_str(), "rb");
  if (file == nullptr) {
    *error = "cannot be read";
    return false;
  }
  // The buffer is sized to the limit and then shrunk to what fread delivered, so a file shorter
  // than maxBytes is read whole.
  out->resize(maxBytes);
  const size_t got = std::fread(out->data(), 1, maxBytes, file);
  out->resize(got);
  bool failed = std::ferror(file) != 0;
  // The size without reading the rest.
  long end = -1;
  // Seeking to the end gives the full size without reading the rest. An end before the bytes
  // already read is treated as a failure.
  if (!failed && std::fseek(file, 0, SEEK_END) == 0) end = std::ftell(file);
  std::fclose(file);
  if (failed || end < 0 || static_cast<uint64_t>(end) < got) {
    *error = "cannot be read";
    return false;
  }
  *fileSize = static_cast<uint64_t>(end);
  return true;
}

bool RenameToNewName(const std::string& from, const std::string& to, bool* exists) {
  *exists = false;
  return RenameNew(from, to.c_str(), exists);
}

LocalDateTime LocalNow() {
  std::time_t now = std::time(nullptr);
  const std::tm local = LocalTime(now);
  // tm_year counts from 1900 and tm_mon from 0, so both are shifted to plain calendar numbers.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}
