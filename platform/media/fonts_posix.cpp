// Font lookup on Linux and other POSIX systems, through fontconfig.
#include "platform/media/fonts.h"

#include <fontconfig/fontconfig.h>

namespace {

// True when one of the match's family names is family.
bool HasFamily(FcPattern* match, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
  }
  return false;
}

// Matches a pattern and returns its file when the font covers kana, and, when
// family is given, is that family (not fontconfig's stand-in for it).
std::string MatchCoveringKana(FcPattern* pattern, const char* family = nullptr) {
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
    if (coversKana && (family == nullptr || HasFamily(match, family)) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

}  // namespace

FontTable::FontFile FontTable::FindFont(const char* face) {
  if (!FcInit()) return {};
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
  FcPatternAddString(wanted, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  std::string path = MatchCoveringKana(wanted, face);
  if (!path.empty()) return {path, 0};
  // The game's own face is rarely installed: a Japanese gothic will do, first the
  // proportional one (the game's face is proportional, and English reads well
  // only in proportional letters). fontconfig's own stand-in for the face would be
  // whatever it likes best, often a fixed-width face.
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

// Standard error, where Create has said it, is where players here look.
void FontTable::ShowMissingFont(const char*) {}
