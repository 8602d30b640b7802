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

fs::path ProgramFolder(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error && argv0 != nullptr) self = fs::absolute(argv0, error);
  return self.parent_path();
}

// A link to target at link, replacing a link that points elsewhere.
bool LinkTo(const fs::path& target, const fs::path& link, std::error_code& error) {
  if (fs::is_symlink(link, error)) {
    if (fs::read_symlink(link, error) == target) return true;
    fs::remove(link, error);
  } else if (fs::exists(link, error)) {
    return true;   // a real file or folder the player put there wins
  }
  fs::create_symlink(target, link, error);
  return !error;
}

}  // namespace

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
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
  fs::path dat = fs::path(programFolder).parent_path() / "share/velmora/dat";
  return fs::is_directory(dat, error) ? dat.lexically_normal().string() : "";
}

bool PreparePlayFolder(const std::string& folder, const std::string& installedDat,
                       std::string* error) {
  std::error_code code;
  fs::path dat = fs::path(folder) / "dat";
  fs::create_directories(dat, code);
  fs::directory_iterator entries;
  if (!code) entries = fs::directory_iterator(installedDat, code);
  for (const fs::directory_entry& entry : entries) {
    fs::path name = entry.path().filename();
    bool ok = IsWritten(name)
                  ? (fs::copy(entry.path(), dat / name,
                              fs::copy_options::recursive | fs::copy_options::skip_existing,
                              code),
                     !code)
                  : LinkTo(entry.path(), dat / name, code);
    if (!ok) break;
  }
  if (code) {
    *error = "cannot prepare " + dat.string() + ": " + code.message();
    return false;
  }
  return true;
}

bool EnterPlayFolder(const char* argv0, const std::vector<std::string*>& namedFiles,
                     std::string* note, std::string* error) {
  std::error_code code;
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
  for (std::string* name : namedFiles) {
    if (!name->empty()) *name = (started / *name).string();
  }
  *note = "playing in " + folder + " over the data in " + installed;
  return true;
}
