/*
 * Opens the fonts that text is drawn in. Create asks fontconfig for a font file, first for the
 * named face and then for a list of Japanese faces, and keeps a match only when its character set
 * holds kana. It opens that file with SDL_ttf at the requested size, adds synthetic bold for a
 * heavy thickness and, for edged antialiasing, opens a second copy with a one-pixel outline.
 * Handles count from 1 in order of creation; Get and Width look them up, and the destructor closes
 * every font opened.
 */
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>

#include "platform/platform.h"

namespace {

// Matches a pattern and returns its file when the font covers kana.
std::string MatchCoveringKana(FcPattern* pattern) {
  std::string path;
  // fontconfig needs the pattern's defaults filled in before matching. FcFontMatch then returns
  // its closest font, even one of another family, hence the kana check below.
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
  // The pattern is consumed here, so each call needs a fresh one.
  FcPatternDestroy(pattern);
  return path;
}

}  // namespace

FontTable::~FontTable() {
  for (FontEntry& font : fonts_) {
    if (font.face != nullptr) TTF_CloseFont(font.face);
    if (font.outline != nullptr) TTF_CloseFont(font.outline);
  }
}

std::string FontTable::FindFontFile(const char* face) {
  if (!FcInit()) return {};
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
  FcPatternAddString(wanted, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  std::string path = MatchCoveringKana(wanted);
  if (!path.empty()) return path;
  // The game's own face is rarely installed: any Japanese gothic will do.
  for (const char* fallback : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic",
                               "sans-serif"}) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fallback));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    path = MatchCoveringKana(pattern);
    if (!path.empty()) return path;
  }
  return {};
}

int32_t FontTable::Create(const char* face, int size, int thickness, int type) {
  // SDL_ttf is started by the first font created.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    std::fprintf(stderr, "velmora: font library unavailable: %s\n", TTF_GetError());
    return -1;
  }
  std::string path = FindFontFile(face);
  if (path.empty()) {
    std::fprintf(stderr, "velmora: no Japanese font found for \"%s\"\n", face);
    return -1;
  }
  FontEntry entry;
  entry.face = TTF_OpenFont(path.c_str(), size);
  if (entry.face == nullptr) {
    std::fprintf(stderr, "velmora: cannot open font %s: %s\n", path.c_str(), TTF_GetError());
    return -1;
  }
  // A heavier thickness than the regular text gets a synthetic bold.
  if (thickness >= 3) TTF_SetFontStyle(entry.face, TTF_STYLE_BOLD);
  if (type == kFontAntialiasEdge) {
    // The outline uses a separate font object, since an outline applies to all text drawn with
    // that object. If it fails to open, the font still works without an outline.
    entry.outline = TTF_OpenFont(path.c_str(), size);
    if (entry.outline != nullptr) {
      if (thickness >= 3) TTF_SetFontStyle(entry.outline, TTF_STYLE_BOLD);
      entry.outlineWidth = 1;
      TTF_SetFontOutline(entry.outline, entry.outlineWidth);
    }
  }
  fonts_.push_back(entry);
  return static_cast<int32_t>(fonts_.size());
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
  // Only the face is measured. A sizing failure, empty text or an unknown handle gives 0.
  if (TTF_SizeUTF8(font->face, utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}
