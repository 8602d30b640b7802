/*
 * Sets up the folder the game runs in. When the working folder has no dat/, EnterPlayFolder finds
 * the data installed beside the program and picks the user's data folder. PreparePlayFolder then
 * fills that folder's dat/ entry by entry, and EnterPlayFolder changes into it. The config and
 * control entries are copied without overwriting the player's files. Other entries become symbolic
 * links to the installed ones, or copies that only add missing files.
 */
#include "platform/play_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folders of dat/ the game writes files into.
constexpr const char* kWrittenFolders[] = {"config", "control"};

bool IsWritten(const fs::path& name) {
  for (const char* folder : kWrittenFolders) {
    if (name == folder) return true;
  }
  return false;
}

// The entry copied where its files are missing; the player's own files stay.
bool CopyMissing(const fs::path& from, const fs::path& to, std::error_code& error) {
  // skip_existing leaves every file already at the destination untouched, so the player's edits
  // survive each start.
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, error);
  return !error;
}

#if !defined(_WIN32)
// Takes the running program's own path from /proc/self/exe; failing that, argv0 is made absolute
// against the working folder.
fs::path ProgramFolder(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error && argv0 != nullptr) self = fs::absolute(argv0, error);
  return self.parent_path();
}
#endif

// A link to target at link, replacing a link that points elsewhere; a copy
// when links are not wanted or cannot be made.
bool LinkTo(const fs::path& target, const fs::path& link, DataLinks links,
            std::error_code& error) {
  // A link already pointing at the target is kept. A link pointing elsewhere, or any link when
  // copies are wanted, is removed and made again below.
  if (fs::is_symlink(link, error)) {
    if (links == DataLinks::kLink && fs::read_symlink(link, error) == target) return true;
    fs::remove(link, error);
  } else if (fs::exists(link, error)) {
    // A real file or folder (a copy, or the player's own) keeps its files and
    // gains the installed ones it lacks.
    return CopyMissing(target, link, error);
  }
  if (links == DataLinks::kLink) {
    fs::create_symlink(target, link, error);
    if (!error) return true;
  }
  return CopyMissing(target, link, error);
}

}  // namespace

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
  // XDG_DATA_HOME counts only when it is an absolute path; otherwise HOME's .local/share is used.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    return (fs::path(xdgDataHome) / "velmora").string();
  }
  if (home != nullptr && home[0] != 0) {
    return (fs::path(home) / ".local/share/velmora").string();
  }
  return "";
}

std::string InstalledDataFolder(const std::string& programFolder) {
  std::error_code error;
  // A program in /opt/game/bin looks for /opt/game/share/velmora/dat.
  fs::path dat = fs::path(programFolder).parent_path() / "share/velmora/dat";
  return fs::is_directory(dat, error) ? dat.lexically_normal().string() : "";
}

bool PreparePlayFolder(const fs::path& folder, const fs::path& installedDat, std::string* error,
                       DataLinks links) {
  std::error_code code;
  fs::path dat = folder / "dat";
  fs::create_directories(dat, code);
  fs::directory_iterator entries;
  // When dat/ cannot be made, entries stays the end iterator, the loop is skipped and code carries
  // the reason.
  if (!code) entries = fs::directory_iterator(installedDat, code);
  for (const fs::directory_entry& entry : entries) {
    fs::path name = entry.path().filename();
    bool ok = IsWritten(name) ? CopyMissing(entry.path(), dat / name, code)
                              : LinkTo(entry.path(), dat / name, links, code);
    // The first failing entry ends the loop with its reason in code; entries handled before it
    // stay as prepared.
    if (!ok) break;
  }
  if (code) {
    *error = "cannot prepare " + dat.string() + ": " + code.message();
    return false;
  }
  return true;
}

#if !defined(_WIN32)
bool EnterPlayFolder(const char* argv0, const std::vector<std::string*>& namedFiles,
                     std::string* note, std::string* error) {
  std::error_code code;
  // A dat/ in the working folder means the game plays right there, and nothing is changed.
  if (fs::is_directory("dat", code)) return true;
  const fs::path started = fs::current_path(code);
  std::string installed = InstalledDataFolder(ProgramFolder(argv0).string());
  if (installed.empty()) {
    *error = "no dat/ folder here and no installed data beside the program";
    return false;
  }
  std::string folder = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (folder.empty()) {
    *error = "neither XDG_DATA_HOME nor HOME is set: nowhere to keep the game's files";
    return false;
  }
  if (!PreparePlayFolder(folder, installed, error)) return false;
  fs::current_path(folder, code);
  if (code) {
    *error = "cannot enter " + folder + ": " + code.message();
    return false;
  }
  // Names given relative to the starting folder are made absolute against it, since the working
  // folder has just changed; empty names stay empty.
  for (std::string* name : namedFiles) {
    if (!name->empty()) *name = (started / *name).string();
  }
  *note = "playing in " + folder + " over the data in " + installed;
  return true;
}
#endif
