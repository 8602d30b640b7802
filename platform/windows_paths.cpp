/*
 * Finds the game's folder: the working folder when it holds dat\, else the executable's folder,
 * which EnterGameFolder then enters.
 */
#include "platform/windows_paths.h"

#include <windows.h>

#include <vector>

namespace {

// The path is joined by plain concatenation, so folder must be empty (meaning the working folder)
// or end in a separator.
bool HasDataFolder(const std::wstring& folder) {
  DWORD attributes = GetFileAttributesW((folder + L"dat").c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::wstring ExecutableFolder() {
  // Long paths: grow the buffer until the whole name fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  while (true) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return L".\\";
    // A length equal to the buffer size means the name was cut short, so the buffer doubles and
    // the call repeats.
    if (length < buffer.size()) {
      std::wstring path(buffer.data(), length);
      return path.substr(0, path.find_last_of(L"\\/") + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool EnterGameFolder() {
  if (HasDataFolder(L"")) return true;
  std::wstring folder = ExecutableFolder();
  if (!HasDataFolder(folder)) return false;
  return SetCurrentDirectoryW(folder.c_str()) != 0;
}
