// Where the player's own files go, and the few folder operations they need:
// making a folder, listing it, removing and renaming a file, reading a whole
// file or its start within a bound, and the local date and time for names a person can read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The folder of the replays: beside dat/ in the working folder. The one place
// that decides it.
std::string ReplayFolder();

// Makes the folder (and its parents); true when it exists afterwards.
bool MakeFolder(const std::string& path);

struct FolderEntry {
  std::string name;        // without the folder
  int64_t modified;        // the file system's clock; only its order means anything
};
// The plain files directly in the folder, in no particular order; empty when
// the folder cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& path);

bool RemoveFile(const std::string& path);

// Reads the whole file into out when it holds at most maxBytes; false with a
// one-line reason otherwise (missing, unreadable, larger), reading no further
// than maxBytes + 1.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* out,
                   std::string* error);

// Reads at most maxBytes from the start of the file into out, and the file's
// whole size into fileSize; false with a one-line reason when it cannot be read.
bool ReadFileStart(const std::string& path, size_t maxBytes, std::vector<uint8_t>* out,
                   uint64_t* fileSize, std::string* error);

// Renames a file unless the new name is taken (*exists then says so).
bool RenameToNewName(const std::string& from, const std::string& to, bool* exists);

struct LocalDateTime {
  int year, month, day, hour, minute, second;
};
LocalDateTime LocalNow();
