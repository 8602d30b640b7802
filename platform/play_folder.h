// The folder the game plays in: the one whose dat/ it reads and writes, and
// where screenshots/, replays/ and its other files go. Run from a folder that
// has dat/ (the build folder, an unpacked archive), that folder. Run as an
// installed game (the program in PREFIX/bin, its data in PREFIX/share/velmora/dat,
// perhaps read-only), the user's data folder: its dat/ links the installed data
// and holds copies of the files the game writes, made on the first start. On
// Windows the game plays beside velmora.exe while its dat\ is writable, and in
// %APPDATA%\Velmora over a copy of it otherwise.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// $XDG_DATA_HOME/velmora when that is an absolute path, else
// $HOME/.local/share/velmora; empty when neither can be told.
std::string UserDataFolder(const char* xdgDataHome, const char* home);

// The installed data of a program in programFolder: programFolder/../share/velmora/dat
// when it exists, else empty.
std::string InstalledDataFolder(const std::string& programFolder);

// How folder/dat reaches the installed data the game only reads: by links, or
// (where links cannot be made, as for most Windows users) by copies.
enum class DataLinks { kLink, kCopy };

// Makes folder/dat a play copy of installedDat: the folders the game writes in
// (config, control) copied file by file where a file is still missing, so the
// player's own files are never overwritten; every other entry a link to the
// installed one, or with kCopy (or when the link fails) a copy of it. A copy
// gains the files it lacks; when build (the game's build identity) is not the
// one that made the copies, the installed files replace the copied ones, so an
// updated game never plays the old version's stage data. False with a reason.
bool PreparePlayFolder(const std::filesystem::path& folder,
                       const std::filesystem::path& installedDat, std::string* error,
                       DataLinks links = DataLinks::kLink, const std::string& build = "");

// Stays in the working directory when it has dat/; otherwise prepares the user's
// data folder over the installed data and makes it the working directory. False
// with a reason when there is neither. note tells where the game plays when it
// moved; then the relative names in namedFiles (files named on the command line)
// are made to name the same files from there.
bool EnterPlayFolder(const char* argv0, const std::string& build,
                     const std::vector<std::string*>& namedFiles, std::string* note,
                     std::string* error);
