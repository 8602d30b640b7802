// The few system calls the portable file code stands on, one file per system
// (system_calls_posix.cpp here, system_calls_windows.cpp in platform/windows/).
// Paths are UTF-8 on every system.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

// Forces the file's written data onto the disk: a rename may make it the file.
bool SyncToDisk(std::FILE* file);

// Renames from to to, replacing a file that has that name.
bool RenameOver(const std::string& from, const char* to);

// Renames from to to unless that name is taken (*exists then says so).
bool RenameNew(const std::string& from, const char* to, bool* exists);

// Removes a file, saying nothing when it cannot.
void RemoveQuietly(const std::string& path);

unsigned long ProcessNumber();

// The local calendar time of a moment.
std::tm LocalTime(std::time_t moment);
