// Pictures with words painted in them come in each language; a drawer asks for
// the one of the language the players chose.
#pragma once

#include <cstdint>

#include "world/world.h"

// The English variant when English is chosen and its picture loaded, else the Japanese.
inline int32_t WordedImage(const World& world, int32_t japanese, int32_t english) {
  return world.presentation.language == Language::kEnglish && english > 0 ? english : japanese;
}
