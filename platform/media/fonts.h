// The game's fonts: a face looked up among the installed fonts (fontconfig, or
// the font registry on Windows), falling back to a Japanese gothic face, opened
// with SDL_ttf, with its outline twin.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

// True when the text, set in the face, makes a picture of a sane size. A damaged
// font file can claim glyphs of any size, and the renderer allocates what the
// font claims (gigabytes for one line); such text is not drawn.
bool TextFitsPicture(TTF_Font* face, const char* utf8);

struct FontEntry {
  TTF_Font* face = nullptr;
  TTF_Font* outline = nullptr;  // the same face with a 1-pixel outline, or null
  int outlineWidth = 0;
};

class FontTable {
 public:
  FontTable() = default;
  ~FontTable();
  FontTable(const FontTable&) = delete;
  FontTable& operator=(const FontTable&) = delete;

  // A handle (1, 2, ...) or -1 when no font file could be found or opened.
  int32_t Create(const char* face, int size, int thickness, int type);
  const FontEntry* Get(int32_t handle) const;
  // Width in pixels of UTF-8 text; 0 for an invalid handle.
  int Width(int32_t handle, const std::string& utf8) const;

  // A font file and the face's index inside it (font collections hold several).
  struct FontFile {
    std::string path;  // UTF-8; empty when nothing was found
    long index = 0;
  };
  // The file chosen for a face, preferring one that covers Japanese.
  static FontFile FindFont(const char* face);
  static std::string FindFontFile(const char* face) { return FindFont(face).path; }
  // Tells the player, beyond standard error, that no font was found for face.
  static void ShowMissingFont(const char* face);

 private:
  std::vector<FontEntry> fonts_;
  bool missingReported_ = false;
};
