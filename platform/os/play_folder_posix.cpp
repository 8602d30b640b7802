// Where the game plays on Linux and other POSIX systems: in the working folder
// when it has a dat/, else (an installed game) in the user's data folder over
// the data installed beside the program.
#include "platform/play_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path ProgramFolder(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error && argv0 != nullptr) self = fs::absolute(argv0, error);
  return self.parent_path();
}

}  // namespace

bool EnterPlayFolder(const char* argv0, const std::string& build,
                     const std::vector<std::string*>& namedFiles, std::string* note,
                     std::string* error) {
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
  if (!PreparePlayFolder(folder, installed, error, DataLinks::kLink, build)) return false;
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
