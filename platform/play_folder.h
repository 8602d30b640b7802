// The folder the game plays in: the one whose dat/ it reads and writes, and
// where screenshots/ and its other files go. Run from a folder that has dat/
// (the build folder, an unpacked archive), that folder. Run as an installed game
// (the program in PREFIX/bin, its data in PREFIX/share/velmora/dat, perhaps
// read-only), the user's data folder: its dat/ links the installed data and holds
// copies of the files the game writes, made on the first start.
#pragma once

#include <string>
#include <vector>

// $XDG_DATA_HOME/velmora when that is an absolute path, else
// $HOME/.local/share/velmora; empty when neither can be told.
std::string UserDataFolder(const char* xdgDataHome, const char* home);

// The installed data of a program in programFolder: programFolder/../share/velmora/dat
// when it exists, else empty.
std::string InstalledDataFolder(const std::string& programFolder);

// Makes folder/dat a play copy of installedDat: the folders the game writes in
// (config, control) copied file by file where a file is still missing, so the
// player's own files are never overwritten; every other entry a link to the
// installed one. False with a reason.
bool PreparePlayFolder(const std::string& folder, const std::string& installedDat,
                       std::string* error);

// Stays in the working directory when it has dat/; otherwise prepares the user's
// data folder over the installed data and makes it the working directory. False
// with a reason when there is neither. note tells where the game plays when it
// moved; then the relative names in namedFiles (files named on the command line)
// are made to name the same files from there.
bool EnterPlayFolder(const char* argv0, const std::vector<std::string*>& namedFiles,
                     std::string* note, std::string* error);
