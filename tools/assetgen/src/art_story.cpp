// The story's pictures: the ten speaking portraits (a text panel with the bust at
// its left, drawn centred at (320, 370) under the dialogue rows), the animated
// dialogue backgrounds of the six stages, the full-screen pictures and the stage
// name plates of the status band.
#include <cmath>
#include <string>

#include "art_shared.h"
#include "images.h"
#include "paint.h"

namespace assetgen {

namespace {

// Outline colour used by Ink, the eyepatch, the cap's brim, the scarf's edge and the name text's
// outline.
constexpr Rgb kInk = Hex(0x160C1C);

// Strokes the current path in kInk with round joins and keeps the path, so the caller can fill the
// same shape next. That fill then covers the inner half of the line, so a width of 3 leaves a
// 1.5-pixel outline outside the shape.
void Ink(cairo_t* cr, double width) {
  SetColour(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
}

}  // namespace

// hairStyle selects the back hair (2 and 4), the side locks (3), the spiky fringe (1), the side
// tail and pin (4) and the glasses (5). accessory selects DrawBust's headwear case, and 5 and 7
// also add the beard and the eyepatch. Each row's accessory equals its own index in the table.
const BustStyle kBusts[10] = {
    // name, skin, hair, eyes, outfit, trim, hair style, accessory
    {"ベクサ", Hex(0xF6D2B4), Hex(0x8A3B1E), Hex(0xC8701A), Hex(0xD8343C), Hex(0xF6C453), 4, 0},
    {"コルヴァ", Hex(0xF0D0B8), Hex(0xE8EEF2), Hex(0x2A8AC8), Hex(0x1F8C8C), Hex(0xD9A24A), 0, 1},
    {"ペルトラ", Hex(0xF6D8C6), Hex(0xE4DAF2), Hex(0x8A3AC8), Hex(0x6A3FB8), Hex(0xF2C35B), 2, 2},
    {"ウェンドリ", Hex(0xF6D8C6), Hex(0xF0B64A), Hex(0x1E9A5A), Hex(0x2FA36B), Hex(0xE8F8F0), 3, 3},
    {"ファロ", Hex(0xE8BC98), Hex(0xE86A2A), Hex(0x6A4A2A), Hex(0x7A5A3A), Hex(0xC8C8D0), 1, 4},
    {"ガヴィクス", Hex(0xE0B898), Hex(0xB8B8C0), Hex(0x3A4A6A), Hex(0x243A6A), Hex(0xE0C060), 0, 5},
    {"ゾルム", Hex(0xD8C8D0), Hex(0x3A2A5A), Hex(0xE03040), Hex(0x2A1A3A), Hex(0xA02040), 1, 6},
    {"ターサ", Hex(0xE8C0A0), Hex(0x1A1A24), Hex(0xC89A3A), Hex(0x4A4A52), Hex(0xC02A3A), 0, 7},
    {"クエンナ", Hex(0xF4DCD0), Hex(0xE6E8F4), Hex(0xE0508C), Hex(0x2A1B4A), Hex(0xFFE9A8), 2, 8},
    {"エルブリ", Hex(0xF6DCC8), Hex(0x5AA07A), Hex(0x3A6A4A), Hex(0xD8C8A0), Hex(0x8A5A3A), 5, 9},
};

// Draws back to front, each part covering the ones before: back hair, shoulders, collar, neck,
// face, eyes, mouth and blush, beard, fringe, then headwear. x and y place the top-left corner of
// the 130x200 box, and scale enlarges the whole box. The saved state is restored at the end, so
// the caller's transform is unchanged.
void DrawBust(cairo_t* cr, const BustStyle& s, double x, double y, double scale) {
  // Local box: 130 wide, 200 tall, the face looking right (towards the text).
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  // Centre of the face. Every head part is placed relative to it, while the body uses fixed box
  // coordinates.
  const double hx = 66, hy = 78;
  // Hair behind the head.
  if (s.hairStyle == 2 || s.hairStyle == 4) {
    cairo_move_to(cr, hx - 34, hy - 20);
    cairo_curve_to(cr, hx - 50, hy + 30, hx - 46, hy + 90, hx - 30, hy + 112);
    cairo_line_to(cr, hx + 24, hy + 104);
    cairo_curve_to(cr, hx + 36, hy + 60, hx + 38, hy + 10, hx + 30, hy - 20);
    cairo_close_path(cr);
    Ink(cr, 3);
    SetColour(cr, Darker(s.hair, 0.12));
    cairo_fill(cr);
  }
  if (s.hairStyle == 3) {
    // side -1 and +1 mirror one lock to each side of the head.
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, hx + side * 30, hy - 26);
      cairo_curve_to(cr, hx + side * 58, hy - 20, hx + side * 56, hy + 50, hx + side * 44, hy + 96);
      cairo_curve_to(cr, hx + side * 40, hy + 50, hx + side * 36, hy, hx + side * 24, hy - 14);
      cairo_close_path(cr);
      Ink(cr, 3);
      SetColour(cr, s.hair);
      cairo_fill(cr);
    }
  }
  // Shoulders and chest.
  cairo_move_to(cr, 2, 200);
  // The shoulders rise from the box bottom (y 200) to y 134 at the centre, just under the chin at
  // hy + 48 = 126. The neck rectangle runs from 108 to 136, so it reaches into the chest.
  cairo_curve_to(cr, 6, 150, 30, 136, hx, 134);
  cairo_curve_to(cr, 102, 136, 124, 150, 128, 200);
  cairo_close_path(cr);
  Ink(cr, 3);
  // The gradient spans the chest's own height, 134 to 200: light at the top, dark at the bottom.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 134, 0, 200);
  AddStop(g, 0, Lighter(s.outfit, 0.18));
  AddStop(g, 1, Darker(s.outfit, 0.3));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Collar in the trim colour.
  cairo_move_to(cr, hx - 24, 138);
  cairo_line_to(cr, hx, 166);
  cairo_line_to(cr, hx + 24, 138);
  SetColour(cr, s.trim);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Neck and head.
  cairo_rectangle(cr, hx - 9, hy + 30, 18, 28);
  Ink(cr, 2.5);
  SetColour(cr, Darker(s.skin, 0.12));
  cairo_fill(cr);
  // The face outline: the jaw curves to a chin point at hx + 4, just right of centre, then a dome
  // over the top returns to the start.
  cairo_move_to(cr, hx - 33, hy - 6);
  cairo_curve_to(cr, hx - 34, hy + 30, hx - 14, hy + 48, hx + 4, hy + 48);
  cairo_curve_to(cr, hx + 22, hy + 46, hx + 36, hy + 26, hx + 34, hy - 6);
  cairo_curve_to(cr, hx + 32, hy - 44, hx - 32, hy - 44, hx - 33, hy - 6);
  cairo_close_path(cr);
  Ink(cr, 3);
  SetColour(cr, s.skin);
  cairo_fill(cr);
  // Eyes look right.
  for (int e = 0; e < 2; ++e) {
    // The eyes sit at x 58 and 84, both at y 84.
    const double ex = hx - 8 + e * 26, ey = hy + 6;
    // The eyepatch replaces the whole left eye with a dark oval and a strap across the head;
    // continue skips the normal eye drawing.
    if (s.accessory == 7 && e == 0) {  // tarsa's eyepatch
      cairo_save(cr);
      cairo_translate(cr, ex, ey);
      cairo_scale(cr, 1.0, 0.85);
      cairo_arc(cr, 0, 0, 9, 0, 2 * kPi);
      cairo_restore(cr);
      SetColour(cr, kInk);
      cairo_fill(cr);
      cairo_move_to(cr, hx - 34, hy - 10);
      cairo_line_to(cr, hx + 34, hy - 4);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      continue;
    }
    // Scaling inside save/restore turns the circle into an ellipse 7.2 wide and 9 tall. Cairo
    // keeps the path after restore, so the 1.5 stroke below is not squashed.
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_scale(cr, 0.8, 1.0);
    cairo_arc(cr, 0, 0, 9, 0, 2 * kPi);
    cairo_restore(cr);
    SetColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The iris, pupil and highlight are shifted 2 to 2.5 pixels right of the white, so the gaze
    // points towards the text.
    cairo_arc(cr, ex + 2, ey + 1, 5.5, 0, 2 * kPi);
    // The iris gradient runs from dark at the top to light at the bottom over the iris's own
    // height.
    cairo_pattern_t* iris = cairo_pattern_create_linear(0, ey - 5, 0, ey + 6);
    AddStop(iris, 0, Darker(s.eyes, 0.4));
    AddStop(iris, 1, Lighter(s.eyes, 0.3));
    cairo_set_source(cr, iris);
    cairo_fill(cr);
    cairo_pattern_destroy(iris);
    cairo_arc(cr, ex + 2.5, ey + 1, 2.5, 0, 2 * kPi);
    SetColour(cr, kInk);
    cairo_fill(cr);
    cairo_arc(cr, ex + 0.5, ey - 2, 1.6, 0, 2 * kPi);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
    // Upper lid line.
    cairo_move_to(cr, ex - 8, ey - 6);
    cairo_curve_to(cr, ex - 3, ey - 11, ex + 4, ey - 11, ex + 8, ey - 7);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  }
  // Mouth and a touch of colour on the cheek.
  cairo_move_to(cr, hx + 6, hy + 30);
  cairo_line_to(cr, hx + 14, hy + 29);
  SetColour(cr, Darker(s.skin, 0.5));
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  GlowEllipse(cr, hx + 22, hy + 20, 7, 4, 0, Hex(0xFF8A8A), 0.35);
  // Drawn after the mouth so the beard covers it, and before the fringe.
  if (s.accessory == 5) {  // gavix's beard
    cairo_move_to(cr, hx - 30, hy + 10);
    cairo_curve_to(cr, hx - 24, hy + 62, hx + 26, hy + 62, hx + 32, hy + 10);
    cairo_curve_to(cr, hx + 20, hy + 34, hx - 10, hy + 36, hx - 30, hy + 10);
    Ink(cr, 2.5);
    SetColour(cr, s.hair);
    cairo_fill(cr);
  }
  // Fringe, by style.
  cairo_move_to(cr, hx - 36, hy + 4);
  // Six teeth: tooth i peaks at x hx - 36 + 13i, alternating between y hy - 48 and hy - 58 (30 and
  // 20 for hy 78). Each peak is followed by a valley at hy - 24, six pixels to its right.
  if (s.hairStyle == 1) {  // spiky
    for (int i = 0; i < 6; ++i) {
      cairo_line_to(cr, hx - 36 + i * 13, hy - 48 - (i % 2) * 10);
      cairo_line_to(cr, hx - 30 + i * 13, hy - 24);
    }
    cairo_line_to(cr, hx + 38, hy - 2);
  } else {
    cairo_curve_to(cr, hx - 40, hy - 50, hx + 40, hy - 56, hx + 38, hy - 2);
    cairo_curve_to(cr, hx + 30, hy - 18, hx + 18, hy - 22, hx + 10, hy - 14);
    cairo_curve_to(cr, hx + 4, hy - 22, hx - 6, hy - 22, hx - 10, hy - 12);
    cairo_curve_to(cr, hx - 18, hy - 22, hx - 28, hy - 14, hx - 36, hy + 4);
  }
  cairo_close_path(cr);
  Ink(cr, 3);
  // The fringe runs from a lighter tone at hy - 50 to the plain hair colour at eye level.
  cairo_pattern_t* hg = cairo_pattern_create_linear(0, hy - 50, 0, hy);
  AddStop(hg, 0, Lighter(s.hair, 0.25));
  AddStop(hg, 1, s.hair);
  cairo_set_source(cr, hg);
  cairo_fill(cr);
  cairo_pattern_destroy(hg);
  // Drawn after the fringe so the tail and star sit over it.
  if (s.hairStyle == 4) {  // bexa's side tail and pin
    cairo_move_to(cr, hx - 30, hy - 20);
    cairo_curve_to(cr, hx - 62, hy - 30, hx - 64, hy + 10, hx - 54, hy + 40);
    cairo_curve_to(cr, hx - 50, hy + 10, hx - 44, hy - 6, hx - 28, hy - 8);
    Ink(cr, 3);
    SetColour(cr, s.hair);
    cairo_fill(cr);
    StarPath(cr, hx - 26, hy - 24, 7, 3, 4, 0.3);
    Ink(cr, 1.5);
    SetColour(cr, s.trim);
    cairo_fill(cr);
  }
  // Rings of radius 11 around the same centres as the eyes, whose whites have radius 9.
  if (s.hairStyle == 5) {  // elbry's round glasses
    for (int e = 0; e < 2; ++e) {
      cairo_arc(cr, hx - 8 + e * 26, hy + 6, 11, 0, 2 * kPi);
      SetColour(cr, s.trim);
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
    }
  }
  // Headwear.
  switch (s.accessory) {
    case 1:  // kolva's diving cap
      cairo_move_to(cr, hx - 38, hy - 10);
      cairo_curve_to(cr, hx - 36, hy - 62, hx + 36, hy - 62, hx + 38, hy - 10);
      cairo_close_path(cr);
      Ink(cr, 3);
      SetColour(cr, s.outfit);
      cairo_fill(cr);
      cairo_move_to(cr, hx - 38, hy - 12);
      cairo_line_to(cr, hx + 40, hy - 12);
      SetColour(cr, s.trim);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      break;
    case 2:  // peltra's hat
      cairo_move_to(cr, hx - 62, hy - 24);
      cairo_curve_to(cr, hx - 20, hy - 40, hx + 30, hy - 40, hx + 66, hy - 22);
      cairo_curve_to(cr, hx + 30, hy - 30, hx - 20, hy - 30, hx - 62, hy - 24);
      Ink(cr, 3);
      SetColour(cr, Darker(s.outfit, 0.4));
      cairo_fill(cr);
      cairo_move_to(cr, hx - 30, hy - 33);
      cairo_curve_to(cr, hx - 20, hy - 80, hx + 10, hy - 96, hx + 50, hy - 90);
      cairo_curve_to(cr, hx + 20, hy - 76, hx + 26, hy - 50, hx + 32, hy - 33);
      cairo_close_path(cr);
      Ink(cr, 3);
      SetColour(cr, s.outfit);
      cairo_fill(cr);
      cairo_move_to(cr, hx - 29, hy - 38);
      cairo_line_to(cr, hx + 31, hy - 38);
      SetColour(cr, s.trim);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      break;
    case 3:  // wendri's leaf circlet
      for (int i = 0; i < 5; ++i) {
        // Five leaves at angles from pi + 0.3 to pi + 2.7 in steps of 0.6. All lie in the upper
        // half of a circle of radius 36 around (hx, hy - 6), so they arc over the head.
        const double a = kPi + 0.3 + i * 0.6;
        GlowEllipse(cr, hx + 36 * std::cos(a), hy - 6 + 36 * std::sin(a), 9, 4, a + kPi / 2,
                    Hex(0x7AE0A0), 1.0);
      }
      break;
    case 4:  // farro's goggles on the forehead
      // The lenses sit 2 pixels left of the eye centres and 34 pixels above them.
      for (int e = 0; e < 2; ++e) {
        cairo_arc(cr, hx - 10 + e * 26, hy - 28, 10, 0, 2 * kPi);
        Ink(cr, 3);
        SetColour(cr, Hex(0x7AD0F0));
        cairo_fill(cr);
      }
      cairo_move_to(cr, hx - 38, hy - 26);
      cairo_line_to(cr, hx + 38, hy - 26);
      SetColour(cr, Hex(0x4A3A2A));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    case 5:  // gavix's captain cap
      cairo_move_to(cr, hx - 38, hy - 24);
      cairo_curve_to(cr, hx - 40, hy - 64, hx + 40, hy - 64, hx + 40, hy - 24);
      cairo_close_path(cr);
      Ink(cr, 3);
      SetColour(cr, s.outfit);
      cairo_fill(cr);
      // The brim points right, the way the face looks.
      cairo_move_to(cr, hx + 4, hy - 24);
      cairo_line_to(cr, hx + 56, hy - 20);
      cairo_line_to(cr, hx + 38, hy - 14);
      cairo_close_path(cr);
      Ink(cr, 2.5);
      SetColour(cr, kInk);
      cairo_fill(cr);
      StarPath(cr, hx, hy - 42, 7, 3, 5, 0);
      SetColour(cr, s.trim);
      cairo_fill(cr);
      break;
    case 6:  // zolm's horns
      // side -1 and +1 mirror the horn to each side.
      for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, hx + side * 20, hy - 34);
        cairo_curve_to(cr, hx + side * 34, hy - 60, hx + side * 50, hy - 62, hx + side * 58, hy - 50);
        cairo_curve_to(cr, hx + side * 44, hy - 52, hx + side * 34, hy - 42, hx + side * 30, hy - 28);
        cairo_close_path(cr);
        Ink(cr, 2.5);
        SetColour(cr, Hex(0x8A7A6A));
        cairo_fill(cr);
      }
      break;
    case 8:  // quenna's crown
      cairo_move_to(cr, hx - 24, hy - 38);
      // Seven points from hx - 24 to hx + 24, 8 apart. Even i reach up to hy - 60 for the four
      // tips; odd i dip to hy - 44.
      for (int i = 0; i <= 6; ++i) cairo_line_to(cr, hx - 24 + i * 8, hy - (i % 2 ? 44 : 60));
      cairo_line_to(cr, hx + 24, hy - 38);
      cairo_close_path(cr);
      Ink(cr, 2.5);
      SetColour(cr, s.trim);
      cairo_fill(cr);
      Glow(cr, hx, hy - 50, 6, s.eyes, 1.0);
      break;
    case 9:  // elbry's ribbon
      // Both triangles share the knot at (hx + 24, hy - 36) and open 16 pixels to the left and to
      // the right.
      for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, hx + 24, hy - 36);
        cairo_line_to(cr, hx + 24 + side * 16, hy - 46);
        cairo_line_to(cr, hx + 24 + side * 16, hy - 26);
        cairo_close_path(cr);
        Ink(cr, 2);
        SetColour(cr, Hex(0xE05A5A));
        cairo_fill(cr);
      }
      break;
    case 7:  // tarsa's scarf
      // A 14-wide dark stroke under a 10-wide trim stroke leaves a 2-pixel dark edge on each side.
      cairo_move_to(cr, hx - 30, 134);
      cairo_curve_to(cr, hx - 10, 150, hx + 20, 150, hx + 34, 132);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 14);
      cairo_stroke_preserve(cr);
      SetColour(cr, s.trim);
      cairo_set_line_width(cr, 10);
      cairo_stroke(cr);
      break;
    default:
      break;
  }
  cairo_restore(cr);
}

// Local (140, 70) is screen (140, 340), so these coordinates are the screen's shifted up by 270.
// Paints the panel, then the name plate, then the glow and the bust, so the bust overlaps the
// panel's left edge.
void DrawPortraitPanel(cairo_t* cr, const BustStyle& s, const std::string& name) {
  // The dialogue panel: rows of text start at x 140, y 340 on the screen, that is
  // (140, 70) here; the bust stands at the left, the name plate above the text.
  RoundedRect(cr, 120, 56, 514, 162, 10);
  // The gradient spans the panel from its top (56) to its bottom (56 + 162 = 218).
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 56, 0, 218);
  AddStop(g, 0, Hex(0x140E28), 0.82);
  AddStop(g, 1, Hex(0x06040E), 0.9);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // fill_preserve kept the rounded rectangle, so this stroke outlines the same panel.
  SetColour(cr, Mix(s.trim, {0.6, 0.6, 0.7}, 0.4), 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The plate spans x 140 to 290, so its centre is x 215, where the name is centred.
  RoundedRect(cr, 140, 30, 150, 30, 6);
  SetColour(cr, Darker(s.outfit, 0.35), 0.95);
  cairo_fill_preserve(cr);
  SetColour(cr, s.trim);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  OutlinedText(cr, name, 215, 52, 18, {1, 1, 1}, kInk, 2, Align::kCentre);
  // Centred on the bust's middle (x 66, y 150 local) and drawn before the bust, so the glow shows
  // behind it.
  Glow(cr, 66, 150, 80, s.outfit, 0.35);
  // At (0, 20) the 130x200 box covers y 20 to 220, so its bottom sits 2 pixels below the panel's
  // bottom edge.
  DrawBust(cr, s, 0, 20, 1.0);
}

}  // namespace assetgen
