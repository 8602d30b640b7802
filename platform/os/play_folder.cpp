#include "platform/play_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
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

// Names the build whose data the copies in dat/ came from: another build's
// data replaces them once.
constexpr const char* kCopiedBuildFile = ".copied-build";

// The entry copied where its files are missing; the player's own files stay.
bool CopyMissing(const fs::path& from, const fs::path& to, std::error_code& error) {
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, error);
  return !error;
}

// Read-only data copied: over the old copy when the data is another build's,
// else only where files are missing.
bool CopyData(const fs::path& from, const fs::path& to, bool newBuild, std::error_code& error) {
  if (!newBuild) return CopyMissing(from, to, error);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  return !error;
}

std::string CopiedBuild(const fs::path& dat) {
  std::ifstream in(dat / kCopiedBuildFile, std::ios::binary);
  std::string text;
  char c;
  while (text.size() < 256 && in.get(c)) text += c;
  return text;
}

// A link to target at link, replacing a link that points elsewhere; a copy
// when links are not wanted or cannot be made.
bool LinkTo(const fs::path& target, const fs::path& link, DataLinks links, bool newBuild,
            std::error_code& error) {
  if (fs::is_symlink(link, error)) {
    if (links == DataLinks::kLink && fs::read_symlink(link, error) == target) return true;
    fs::remove(link, error);
  } else if (fs::exists(link, error)) {
    // A real file or folder (a copy, or the player's own) gains the installed
    // files it lacks, and takes a new build's data over its own.
    return CopyData(target, link, newBuild, error);
  }
  if (links == DataLinks::kLink) {
    fs::create_symlink(target, link, error);
    if (!error) return true;
    error.clear();
  }
  return CopyData(target, link, newBuild, error);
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

bool PreparePlayFolder(const fs::path& folder, const fs::path& installedDat, std::string* error,
                       DataLinks links, const std::string& build) {
  std::error_code code;
  fs::path dat = folder / "dat";
  fs::create_directories(dat, code);
  const bool newBuild = CopiedBuild(dat) != build;
  fs::directory_iterator entries;
  if (!code) entries = fs::directory_iterator(installedDat, code);
  for (const fs::directory_entry& entry : entries) {
    fs::path name = entry.path().filename();
    bool ok = IsWritten(name) ? CopyMissing(entry.path(), dat / name, code)
                              : LinkTo(entry.path(), dat / name, links, newBuild, code);
    if (!ok) break;
  }
  if (!code && newBuild) {
    std::ofstream stamp(dat / kCopiedBuildFile, std::ios::binary | std::ios::trunc);
    stamp << build;
    if (!stamp.flush()) code = std::make_error_code(std::errc::io_error);
  }
  if (code) {
    *error = "cannot prepare " + dat.string() + ": " + code.message();
    return false;
  }
  return true;
}
