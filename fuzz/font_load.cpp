// Font loads: any bytes as a font file, opened and used the way the game's font
// table and canvas use a face: a regular and an outlined twin, bold for the heavy
// font, measured and rendered with the game's own texts.
#include <SDL.h>
#include <SDL_ttf.h>

#include "fuzz/fuzz_support.h"
#include "platform/media/fonts.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv, {"fonts"});
  if (TTF_Init() != 0) Fail("no font library");
  return 0;
}

namespace {

constexpr const char* kTexts[] = {"ゲームに戻る", "タイトルへ戻る", "はい  いいえ", "Continue? 3",
                                  "ﾃｽﾄ、「」…"};

void Render(TTF_Font* face, TTF_Font* outline, const char* text) {
  // The canvas draws only text that makes a picture of a sane size.
  if (!TextFitsPicture(face, text)) return;
  SDL_Surface* inner = TTF_RenderUTF8_Blended(face, text, {255, 255, 255, 255});
  if (inner == nullptr) return;
  SDL_Surface* outer = TTF_RenderUTF8_Blended(outline, text, {0, 0, 0, 255});
  if (outer != nullptr) {
    SDL_Rect at = {1, 1, inner->w, inner->h};
    SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(inner, nullptr, outer, &at);
    SDL_FreeSurface(outer);
  }
  SDL_FreeSurface(inner);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput("fonts/f.ttf", data, size);
  TTF_Font* face = TTF_OpenFont("fonts/f.ttf", 18);
  if (face == nullptr) return 0;
  TTF_Font* outline = TTF_OpenFont("fonts/f.ttf", 18);
  if (outline == nullptr) Fail("a font that opens once but not twice");
  bool heavy = size % 2 == 1;
  if (heavy) {
    TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    TTF_SetFontStyle(outline, TTF_STYLE_BOLD);
  }
  TTF_SetFontOutline(outline, 1);
  for (const char* text : kTexts) Render(face, outline, text);
  TTF_CloseFont(outline);
  TTF_CloseFont(face);
  return 0;
}
