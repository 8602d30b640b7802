// Font lookup on Windows: the face among the installed fonts named in the
// registry (the machine's and the user's), then a Japanese gothic face that
// Windows ships, then the IPA Gothic file shipped beside the game.
#include "platform/media/fonts.h"

#include <windows.h>

#include <string>

#include "platform/windows/executable_folder.h"
#include "platform/windows/wide_text.h"

namespace {

constexpr wchar_t kFontsKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr char kBundledFont[] = "fonts\\ipagp.ttf";

// The English registry name of a face that Japanese Windows names in Japanese.
struct FaceAlias {
  const char* face;
  const char* alias;
};
constexpr FaceAlias kAliases[] = {
    {"HGPｺﾞｼｯｸE", "HGPGothicE"},
    {"HGｺﾞｼｯｸE", "HGGothicE"},
};

// Japanese gothic faces that Windows itself ships: file and face index.
struct ShippedFace {
  const wchar_t* file;
  long index;
};
constexpr ShippedFace kShippedFaces[] = {
    {L"msgothic.ttc", 2},  // MS PGothic, proportional like the game's face
    {L"msgothic.ttc", 0},  // MS Gothic
    {L"YuGothM.ttc", 0},   // Yu Gothic Medium
    {L"meiryo.ttc", 0},    // Meiryo
};

bool FileExists(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring FontsFolder() {
  wchar_t windows[MAX_PATH];
  UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return L"C:\\Windows\\Fonts\\";
  return std::wstring(windows, length) + L"\\Fonts\\";
}

// The position of face among the " & "-separated names of a registry value
// ("MS Gothic & MS UI Gothic & MS PGothic (TrueType)"), or -1.
long FacePosition(std::wstring names, const std::wstring& face) {
  size_t bracket = names.rfind(L" (");
  if (bracket != std::wstring::npos) names.resize(bracket);
  long position = 0;
  size_t start = 0;
  while (true) {
    size_t end = names.find(L" & ", start);
    std::wstring name = names.substr(start, end == std::wstring::npos ? end : end - start);
    if (CompareStringOrdinal(name.c_str(), -1, face.c_str(), -1, TRUE) == CSTR_EQUAL) {
      return position;
    }
    if (end == std::wstring::npos) return -1;
    start = end + 3;
    ++position;
  }
}

// Looks the face up among the values of one fonts key.
bool FindInRegistry(HKEY root, const std::wstring& face, FontTable::FontFile* found) {
  HKEY key;
  if (RegOpenKeyExW(root, kFontsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  bool ok = false;
  for (DWORD i = 0; !ok; ++i) {
    wchar_t name[512];
    wchar_t data[MAX_PATH];
    DWORD nameLength = 512;
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    LONG result = RegEnumValueW(key, i, name, &nameLength, nullptr, &type,
                                reinterpret_cast<BYTE*>(data), &dataSize);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS || type != REG_SZ) continue;
    long position = FacePosition(std::wstring(name, nameLength), face);
    if (position < 0) continue;
    std::wstring file(data, dataSize / sizeof(wchar_t));
    while (!file.empty() && file.back() == 0) file.pop_back();
    // The machine's fonts name a file of the fonts folder, the user's a full path.
    if (file.find(L'\\') == std::wstring::npos) file = FontsFolder() + file;
    if (!FileExists(file)) continue;
    found->path = Utf8FromWide(file.c_str());
    found->index = position;
    ok = true;
  }
  RegCloseKey(key);
  return ok;
}

bool FindInstalled(const char* face, FontTable::FontFile* found) {
  std::wstring wide = WideFromUtf8(face);
  if (FindInRegistry(HKEY_CURRENT_USER, wide, found) ||
      FindInRegistry(HKEY_LOCAL_MACHINE, wide, found)) {
    return true;
  }
  for (const FaceAlias& alias : kAliases) {
    if (std::string(face) == alias.face) return FindInstalled(alias.alias, found);
  }
  return false;
}

}  // namespace

FontTable::FontFile FontTable::FindFont(const char* face) {
  FontFile found;
  if (FindInstalled(face, &found)) return found;
  std::wstring folder = FontsFolder();
  for (const ShippedFace& shipped : kShippedFaces) {
    std::wstring path = folder + shipped.file;
    if (FileExists(path)) return {Utf8FromWide(path.c_str()), shipped.index};
  }
  std::wstring bundled = ExecutableFolder() + WideFromUtf8(kBundledFont);
  if (FileExists(bundled)) return {Utf8FromWide(bundled.c_str()), 0};
  return {};
}

// Without a console nobody reads standard error: the player is told in a box.
void FontTable::ShowMissingFont(const char* face) {
  std::string text = std::string("フォント「") + face + "」も日本語のゴシック体も、同梱の " +
                     kBundledFont + " も見つかりません。文字は表示されません。\n\n" +
                     "No font found: neither \"" + face + "\" nor a Japanese gothic face " +
                     "nor the bundled " + kBundledFont + ". Text will not show.";
  MessageBoxW(nullptr, WideFromUtf8(text.c_str()).c_str(), L"error", MB_OK | MB_ICONERROR);
}
