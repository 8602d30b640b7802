#include "platform/media/fonts.h"

#include <cstdio>

#include "platform/platform.h"

#if defined(_WIN32)
#include "platform/windows/fonts_windows.h"
#else
#include <fontconfig/fontconfig.h>

namespace {

// Matches a pattern and returns its file when the font covers kana.
std::string MatchCoveringKana(FcPattern* pattern) {
  std::string path;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match != nullptr) {
    FcCharSet* charset = nullptr;
    FcChar8* file = nullptr;
    bool coversKana = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                      FcCharSetHasChar(charset, 0x3042);
    if (coversKana && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

}  // namespace
#endif

FontTable::~FontTable() {
  for (FontEntry& font : fonts_) {
    if (font.face != nullptr) TTF_CloseFont(font.face);
    if (font.outline != nullptr) TTF_CloseFont(font.outline);
  }
}

#if defined(_WIN32)
FontTable::FontFile FontTable::FindFont(const char* face) {
  WindowsFont found = FindWindowsFont(face);
  return {found.path, found.index};
}
#else
FontTable::FontFile FontTable::FindFont(const char* face) {
  if (!FcInit()) return {};
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
  FcPatternAddString(wanted, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  std::string path = MatchCoveringKana(wanted);
  if (!path.empty()) return {path, 0};
  // The game's own face is rarely installed: any Japanese gothic will do.
  for (const char* fallback : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic",
                               "sans-serif"}) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fallback));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    path = MatchCoveringKana(pattern);
    if (!path.empty()) return {path, 0};
  }
  return {};
}
#endif

int32_t FontTable::Create(const char* face, int size, int thickness, int type) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    std::fprintf(stderr, "velmora: font library unavailable: %s\n", TTF_GetError());
    return -1;
  }
  FontFile file = FindFont(face);
  if (file.path.empty()) {
    std::fprintf(stderr, "velmora: no Japanese font found for \"%s\"\n", face);
#if defined(_WIN32)
    // Without a console nobody reads standard error: say it once in a box.
    if (!missingReported_) ReportMissingFont(face);
    missingReported_ = true;
#endif
    return -1;
  }
  const char* path = file.path.c_str();
  FontEntry entry;
  entry.face = TTF_OpenFontIndex(path, size, file.index);
  if (entry.face == nullptr) {
    std::fprintf(stderr, "velmora: cannot open font %s: %s\n", path, TTF_GetError());
    return -1;
  }
  // A heavier thickness than the regular text gets a synthetic bold.
  if (thickness >= 3) TTF_SetFontStyle(entry.face, TTF_STYLE_BOLD);
  if (type == kFontAntialiasEdge) {
    entry.outline = TTF_OpenFontIndex(path, size, file.index);
    if (entry.outline != nullptr) {
      if (thickness >= 3) TTF_SetFontStyle(entry.outline, TTF_STYLE_BOLD);
      entry.outlineWidth = 1;
      TTF_SetFontOutline(entry.outline, entry.outlineWidth);
    }
  }
  fonts_.push_back(entry);
  return static_cast<int32_t>(fonts_.size());
}

bool TextFitsPicture(TTF_Font* face, const char* utf8) {
  // Far more than any line of the game's, at any of its sizes.
  constexpr int kMaxWidth = 8192;
  constexpr int kMaxHeight = 1024;
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(face, utf8, &w, &h) != 0) return false;
  return w >= 0 && h >= 0 && w <= kMaxWidth && h <= kMaxHeight;
}

const FontEntry* FontTable::Get(int32_t handle) const {
  if (handle <= 0 || handle > static_cast<int32_t>(fonts_.size())) return nullptr;
  return &fonts_[static_cast<size_t>(handle - 1)];
}

int FontTable::Width(int32_t handle, const std::string& utf8) const {
  const FontEntry* font = Get(handle);
  if (font == nullptr || utf8.empty()) return 0;
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font->face, utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}
