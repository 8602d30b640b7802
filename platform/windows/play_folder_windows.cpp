// Where the game plays on Windows: beside velmora.exe, as unpacked from its zip,
// while its dat\ is writable; in %APPDATA%\Velmora otherwise (a copy under
// Program Files, a read-only share), over a copy of the unpacked data. Paths
// are wide throughout, so folders named in any script work.
#include "platform/play_folder.h"

#include <windows.h>

#include "platform/windows/executable_folder.h"
#include "platform/windows/wide_text.h"

namespace fs = std::filesystem;

namespace {

bool HasDataFolder(const fs::path& folder) {
  std::error_code code;
  return fs::is_directory(folder / L"dat", code);
}

// The folder whose dat\ the game reads: the working folder, else the game's own.
fs::path GameFolder() {
  std::error_code code;
  fs::path here = fs::current_path(code);
  if (!code && HasDataFolder(here)) return here;
  const std::wstring own = ExecutableFolder();
  return HasDataFolder(own) ? fs::path(own) : fs::path();
}

// True when a file can be made in folder: the probe is gone once closed.
bool Writable(const fs::path& folder) {
  const std::wstring probe = (folder / L".velmora-write-probe").wstring();
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// %APPDATA%\Velmora, or empty when Windows names no such folder.
fs::path AppDataFolder() {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (appData == nullptr || appData[0] == 0) return fs::path();
  return fs::path(appData) / L"Velmora";
}

std::string Utf8(const fs::path& path) { return Utf8FromWide(path.wstring().c_str()); }

// The folder to play in, prepared; empty with a reason in error.
fs::path ChoosePlayFolder(const fs::path& game, const std::string& build, std::string* note,
                          std::string* error) {
  if (Writable(game / L"dat")) return game;
  const fs::path user = AppDataFolder();
  if (user.empty()) {
    *error = "dat\\ beside the game is read-only and APPDATA is not set: nowhere to keep the "
             "game's files";
    return fs::path();
  }
  if (!PreparePlayFolder(user, game / L"dat", error, DataLinks::kCopy, build)) return fs::path();
  *note = "playing in " + Utf8(user) + " over the data in " + Utf8(game / L"dat");
  return user;
}

}  // namespace

bool EnterPlayFolder(const char*, const std::string& build,
                     const std::vector<std::string*>& namedFiles, std::string* note,
                     std::string* error) {
  std::error_code code;
  const fs::path started = fs::current_path(code);
  const fs::path game = GameFolder();
  if (game.empty()) {
    *error = "no dat folder beside the game or in the working folder";
    return false;
  }
  const fs::path folder = ChoosePlayFolder(game, build, note, error);
  if (folder.empty()) return false;
  if (folder == started) return true;
  if (!SetCurrentDirectoryW(folder.c_str())) {
    *error = "cannot enter " + Utf8(folder);
    return false;
  }
  for (std::string* name : namedFiles) {
    if (!name->empty()) *name = Utf8(started / fs::path(WideFromUtf8(name->c_str())));
  }
  return true;
}
