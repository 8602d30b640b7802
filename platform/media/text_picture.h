// One line of text as a picture: the face's anti-aliased glyphs in the ink
// colour, over a one-pixel black outline when the font has one. Both drawing
// paths cache these pictures by font, colour and text.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/media/fonts.h"

// A new RGBA surface (the caller frees it), or null when nothing can be drawn.
SDL_Surface* RenderTextPicture(const FontEntry& font, const std::string& utf8, uint32_t color);

// How far the picture reaches left of and above the position the text is drawn at.
inline int TextPictureOffset(const FontEntry& font) {
  return font.outline != nullptr ? font.outlineWidth : 0;
}
