/*
 * Opens the game's fonts through SDL_ttf into a table addressed by 1-based handles. Create finds a
 * file with FindFont, opens the face and, for kFontAntialiasEdge, a second copy with an outline,
 * then appends both as one entry. Get, Width and the text renderer read entries by handle, and the
 * destructor closes every face opened. Pointers from Get point into fonts_, so they stay usable
 * only until a later Create grows it.
 */
#include "platform/media/fonts.h"

#include <cstdio>

#include "platform/platform.h"

FontTable::~FontTable() {
  for (FontEntry& font : fonts_) {
    if (font.face != nullptr) TTF_CloseFont(font.face);
    if (font.outline != nullptr) TTF_CloseFont(font.outline);
  }
}

int32_t FontTable::Create(const char* face, int size, int thickness, int type) {
  // SDL_ttf is started on the first call only. A failure leaves the table unchanged and returns
  // -1.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    std::fprintf(stderr, "velmora: font library unavailable: %s\n", TTF_GetError());
    return -1;
  }
  FontFile file = FindFont(face);
  if (file.path.empty()) {
    std::fprintf(stderr, "velmora: no Japanese font found for \"%s\"\n", face);
    // The player is told only once per table, however many faces go missing, while standard error
    // gets every one.
    if (!missingReported_) ShowMissingFont(face);
    missingReported_ = true;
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
      // The outline copy is made bold too, so it traces the same glyph shapes as the bold inner
      // face.
      if (thickness >= 3) TTF_SetFontStyle(entry.outline, TTF_STYLE_BOLD);
      entry.outlineWidth = 1;
      TTF_SetFontOutline(entry.outline, entry.outlineWidth);
    }
  }
  fonts_.push_back(entry);
  // The handle is the new size, so the first font is 1 and 0 is never a handle; Get subtracts 1 to
  // index fonts_.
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
