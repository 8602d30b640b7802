/*
 * Renders one line of UTF-8 with SDL_ttf, refusing text that TextFitsPicture rejects, and composes
 * the ink glyphs over the black outline copy when the font has one.
 */
#include "platform/media/text_picture.h"

SDL_Surface* RenderTextPicture(const FontEntry& font, const std::string& utf8, uint32_t color) {
  if (!TextFitsPicture(font.face, utf8.c_str())) return nullptr;
  // color is 0xRRGGBB, so 0xFF8000 gives ink (255, 128, 0).
  SDL_Color ink = {static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                   static_cast<Uint8>(color), 255};
  SDL_Surface* inner = TTF_RenderUTF8_Blended(font.face, utf8.c_str(), ink);
  if (inner == nullptr || font.outline == nullptr) return inner;
  SDL_Surface* outer = TTF_RenderUTF8_Blended(font.outline, utf8.c_str(), {0, 0, 0, 255});
  if (outer == nullptr) return inner;
  SDL_Rect at = {font.outlineWidth, font.outlineWidth, inner->w, inner->h};
  SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(inner, nullptr, outer, &at);
  SDL_FreeSurface(inner);
  return outer;
}
