// Character busts and backdrops shared by the story pictures and the front-end screens.
#pragma once

#include <cairo.h>

#include "paint.h"

namespace assetgen {

struct BustStyle {
  const char* name;  // the speaker's name on the plate, in katakana
  Rgb skin, hair, eyes, outfit, trim;
  int hairStyle;  // 0 short, 1 spiky, 2 long, 3 twin tails, 4 side tail, 5 bob with glasses
  int accessory;  // which headwear or mark, one per character
};

// Portrait order of the game: bexa, kolva, peltra, wendri, farro, gavix, zolm,
// tarsa, quenna, elbry.
extern const BustStyle kBusts[10];

// A bust in a 130 x 200 box at (x, y), scaled, looking right.
void DrawBust(cairo_t* cr, const BustStyle& style, double x, double y, double scale);
// The 640 x 220 dialogue portrait: text panel with the bust at its left.
void DrawPortraitPanel(cairo_t* cr, const BustStyle& style, const std::string& name);

}  // namespace assetgen
