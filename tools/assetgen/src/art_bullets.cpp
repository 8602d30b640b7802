// Hostile bullets: every set in ten colours that stay apart from each other and
// from the dark, muted backgrounds (bright core, dark rim), the saucer, the boss
// satellites, plates, beam segments and shadows, and the turret bullet.
#include <cmath>
#include <string>

#include "images.h"
#include "paint.h"

namespace assetgen {

namespace {

// Red, orange, yellow, lime, mint, sky, blue, violet, pink, white.
constexpr Rgb kBulletColours[10] = {Hex(0xFF3B3B), Hex(0xFF9A2E), Hex(0xFFE83A), Hex(0xA6FF3A),
                                    Hex(0x2EF0A8), Hex(0x38C8FF), Hex(0x4A64FF), Hex(0xB45AFF),
                                    Hex(0xFF5AC8), Hex(0xF2F2FF)};

// A long bullet centred in the cell, 0.86 of the height long and 0.62 of the width wide.
void DrawNeedle(cairo_t* cr, double w, double h, Rgb c) {
  // Points up: the draw angle of this set is the flight direction plus a quarter turn.
  LongBullet(cr, w / 2, h / 2, h * 0.86, w * 0.62, c, -kPi / 2);
}

// Two nested outlines: a darkened outer one forms the rim, and a smaller inner one takes the
// colour gradient, topped by a white spine.
void DrawArrow(cairo_t* cr, double w, double h, Rgb c) {
  // Points right: a kunai-like dart with a bright spine.
  Glow(cr, w * 0.55, h / 2, h * 0.7, c, 0.4);
  // The tip is at 0.95 w and the tail notch at 0.18 w, between two back barbs.
  cairo_move_to(cr, w * 0.95, h / 2);
  cairo_line_to(cr, w * 0.55, h * 0.14);
  cairo_line_to(cr, w * 0.08, h * 0.36);
  cairo_line_to(cr, w * 0.18, h / 2);
  cairo_line_to(cr, w * 0.08, h * 0.64);
  cairo_line_to(cr, w * 0.55, h * 0.86);
  cairo_close_path(cr);
  SetColour(cr, Darker(c, 0.72));
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.88, h / 2);
  cairo_line_to(cr, w * 0.55, h * 0.25);
  cairo_line_to(cr, w * 0.2, h * 0.4);
  cairo_line_to(cr, w * 0.28, h / 2);
  cairo_line_to(cr, w * 0.2, h * 0.6);
  cairo_line_to(cr, w * 0.55, h * 0.75);
  cairo_close_path(cr);
  // The gradient spans 0.25 h to 0.75 h, the inner outline's top and bottom, so its brightest stop
  // at 0.5 lies on the centre line.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.25, 0, h * 0.75);
  AddStop(g, 0, c);
  AddStop(g, 0.5, Lighter(c, 0.85));
  AddStop(g, 1, c);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  GlowEllipse(cr, w * 0.6, h / 2, w * 0.2, h * 0.08, 0, {1, 1, 1}, 1.0);
}

// The star is turned frame × 0.13 rad, so each frame in the strip is drawn at its own angle; frame
// 9 is turned 1.17 rad.
void DrawStarBullet(cairo_t* cr, double w, double h, Rgb c, int frame) {
  const double cx = w / 2, cy = h / 2;
  Glow(cr, cx, cy, w * 0.42, c, 0.45);
  StarPath(cr, cx, cy, w * 0.3, w * 0.15, 5, frame * 0.13);
  SetColour(cr, Darker(c, 0.72));
  cairo_set_line_width(cr, w * 0.05);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // stroke_preserve keeps the path for the fill after it. The fill covers the inner half of the
  // stroke, so only the outer half shows as a dark rim.
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w * 0.3);
  AddStop(g, 0, {1, 1, 1});
  AddStop(g, 0.35, Lighter(c, 0.5));
  AddStop(g, 1, c);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Like the arrow: a darkened outer teardrop, then a smaller inner one with a gradient, then a
// white glow near the head.
void DrawFlameBullet(cairo_t* cr, double w, double h, Rgb c) {
  // Points right: a big teardrop of fire with a hot head and a fraying tail.
  GlowEllipse(cr, w * 0.55, h / 2, w * 0.5, h * 0.45, 0, c, 0.45);
  cairo_move_to(cr, w * 0.92, h / 2);
  cairo_curve_to(cr, w * 0.9, h * 0.12, w * 0.55, h * 0.1, w * 0.05, h * 0.4);
  cairo_curve_to(cr, w * 0.25, h * 0.5, w * 0.25, h * 0.5, w * 0.05, h * 0.6);
  cairo_curve_to(cr, w * 0.55, h * 0.9, w * 0.9, h * 0.88, w * 0.92, h / 2);
  cairo_close_path(cr);
  SetColour(cr, Darker(c, 0.7));
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.88, h / 2);
  cairo_curve_to(cr, w * 0.86, h * 0.22, w * 0.56, h * 0.2, w * 0.2, h * 0.42);
  cairo_curve_to(cr, w * 0.32, h * 0.5, w * 0.32, h * 0.5, w * 0.2, h * 0.58);
  cairo_curve_to(cr, w * 0.56, h * 0.8, w * 0.86, h * 0.78, w * 0.88, h / 2);
  cairo_close_path(cr);
  // A horizontal gradient from 0.2 w to 0.9 w: translucent colour at the tail, white at the head.
  cairo_pattern_t* g = cairo_pattern_create_linear(w * 0.2, 0, w * 0.9, 0);
  AddStop(g, 0, c, 0.7);
  AddStop(g, 0.7, Lighter(c, 0.5));
  AddStop(g, 1, {1, 1, 1});
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  Glow(cr, w * 0.74, h / 2, h * 0.2, {1, 1, 1}, 1.0);
}

// Only w is taken, because the strip's cells are square and the centre is w/2 on both axes.
void DrawGreatOrb(cairo_t* cr, double w, Rgb c) {
  // Used scaled far down (0.05 to 0.3): large, smooth, a ring of rim kept thick.
  const double cx = w / 2;
  Glow(cr, cx, cx, w * 0.5, c, 0.5);
  cairo_arc(cr, cx, cx, w * 0.3, 0, 2 * kPi);
  SetColour(cr, Darker(c, 0.7));
  cairo_fill(cr);
  // The bright fill reaches 0.26 w over a dark disc of 0.3 w, leaving a 0.04 w ring of rim; 10
  // pixels on the 256-pixel cell.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cx, 0, cx, cx, w * 0.26);
  AddStop(g, 0, {1, 1, 1});
  AddStop(g, 0.45, Lighter(c, 0.55));
  AddStop(g, 0.85, c);
  AddStop(g, 1, Darker(c, 0.2));
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cx, w * 0.26, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Fixed coordinates for the 80 by 80 cell.
void DrawSaucer(cairo_t* cr, int frame) {
  const Rgb hull = Hex(0x8A90A8), dome = Hex(0x7AE0FF), light = Hex(0xFFD24A);
  Glow(cr, 40, 44, 36, Hex(0x6A7AFF), 0.3);
  cairo_save(cr);
  // The squash applies while the path is built; after restore, the stroke width of 2.2 is not
  // squashed with it.
  cairo_translate(cr, 40, 44);
  cairo_scale(cr, 1.0, 0.36);
  cairo_arc(cr, 0, 0, 34, 0, 2 * kPi);
  cairo_restore(cr);
  SetColour(cr, Hex(0x1A1426));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 32, 0, 56);
  AddStop(g, 0, Lighter(hull, 0.5));
  AddStop(g, 1, Darker(hull, 0.5));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The upper half circle from pi to 2 pi, closed along its base, forms the dome.
  cairo_arc(cr, 40, 40, 14, kPi, 2 * kPi);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x1A1426));
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* d = cairo_pattern_create_radial(36, 32, 1, 40, 40, 14);
  AddStop(d, 0, {1, 1, 1}, 0.95);
  AddStop(d, 1, dome, 0.85);
  cairo_set_source(cr, d);
  cairo_fill(cr);
  cairo_pattern_destroy(d);
  // Running lights chase round the rim.
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4 + frame * kPi / 16;
    const double x = 40 + 27 * std::cos(a), y = 44 + 9.5 * std::sin(a);
    const bool lit = (i + frame) % 4 == 0;
    Glow(cr, x, y, lit ? 6 : 3, lit ? light : Darker(light, 0.4), lit ? 1.0 : 0.8);
  }
}

// Three nested drops scaled 1, 0.72 and 0.44, going from the base blue to white.
void DrawBlueFire(cairo_t* cr, double w) {
  const Rgb c = Hex(0x3A8CFF);
  const double cx = w / 2;
  Glow(cr, cx, cx, w * 0.5, c, 0.6);
  for (int i = 0; i < 3; ++i) {
    const double s = 1.0 - i * 0.28;
    cairo_move_to(cr, cx, cx - w * 0.42 * s);
    cairo_curve_to(cr, cx + w * 0.12 * s, cx - w * 0.2 * s, cx + w * 0.3 * s, cx, cx, cx + w * 0.3 * s);
    cairo_curve_to(cr, cx - w * 0.3 * s, cx, cx - w * 0.12 * s, cx - w * 0.2 * s, cx, cx - w * 0.42 * s);
    SetColour(cr, i == 0 ? c : i == 1 ? Lighter(c, 0.5) : Rgb{1, 1, 1}, 0.9);
    cairo_fill(cr);
  }
}

// Each crescent is the right half of an outer circle of radius 0.38, closed back along a circle of
// radius 0.3 centred 0.1 to the right. The second crescent is the first turned half a turn, in
// gold.
void DrawMoonDisc(cairo_t* cr, double w) {
  // quenna's bouncing disc: a spinning blade of two crescents around a gem.
  const Rgb c = Hex(0xE0508C), gold = Hex(0xFFE9A8);
  const double cx = w / 2;
  Glow(cr, cx, cx, w * 0.5, c, 0.4);
  cairo_arc(cr, cx, cx, w * 0.4, 0, 2 * kPi);
  SetColour(cr, Hex(0x2A1030));
  cairo_fill(cr);
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cx);
    cairo_rotate(cr, i * kPi);
    cairo_arc(cr, 0, 0, w * 0.38, -kPi / 2, kPi / 2);
    cairo_arc_negative(cr, w * 0.1, 0, w * 0.3, kPi / 2, -kPi / 2);
    cairo_close_path(cr);
    SetColour(cr, i == 0 ? c : gold);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  Glow(cr, cx, cx, w * 0.14, {1, 1, 1}, 1.0);
}

void DrawPlate(cairo_t* cr, double w, double h, Rgb c, int variant) {
  // A translucent band of glyphs behind the giant beam.
  Rng rng(900 + variant);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  AddStop(g, 0, c, 0.0);
  AddStop(g, 0.5, c, 0.8);
  AddStop(g, 1, c, 0.0);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  SetColour(cr, Lighter(c, 0.6), 0.9);
  cairo_set_line_width(cr, 2);
  // Two lines symmetric about the centre at ±(0.2 + 0.06 × variant) h: ±40 pixels for variant 0 on
  // a 200-pixel plate, and ±64 for variant 2.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, 0, h / 2 + s * h * (0.2 + variant * 0.06));
    cairo_line_to(cr, w, h / 2 + s * h * (0.2 + variant * 0.06));
  }
  cairo_stroke(cr);
  // Eighteen glyph bands evenly spaced from x = 20 to w − 20, a step of (800 − 40)/17, about 44.7
  // pixels.
  for (int i = 0; i < 18; ++i) {
    const double x = 20 + i * (w - 40) / 17;
    RuneBand(cr, x, h / 2, h * 0.08, h * 0.16, 5, Lighter(c, 0.7), 0.8, rng);
  }
}

void DrawBeamSegment(cairo_t* cr, double w, double h, Rgb c, int variant) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  // The half-width of the beam's colour band: variant 0 is 0.36 of the height, 1 is 0.3 and 2 is
  // 0.42. The stops below mirror it about the centre.
  const double width = variant == 1 ? 0.3 : variant == 2 ? 0.42 : 0.36;
  AddStop(g, 0.5 - width, c, 0.0);
  AddStop(g, 0.5 - width * 0.6, c, 0.6);
  AddStop(g, 0.5 - width * 0.2, Lighter(c, 0.7), 1.0);
  AddStop(g, 0.5, {1, 1, 1}, 1.0);
  AddStop(g, 0.5 + width * 0.2, Lighter(c, 0.7), 1.0);
  AddStop(g, 0.5 + width * 0.6, c, 0.6);
  AddStop(g, 0.5 + width, c, 0.0);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Ends fade so consecutive segments overlap without seams.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_pattern_t* ends = cairo_pattern_create_linear(0, 0, w, 0);
  AddStop(ends, 0, {1, 1, 1}, 0.0);
  AddStop(ends, 0.06, {1, 1, 1}, 1.0);
  AddStop(ends, 0.94, {1, 1, 1}, 1.0);
  AddStop(ends, 1, {1, 1, 1}, 0.0);
  cairo_set_source(cr, ends);
  cairo_paint(cr);
  cairo_pattern_destroy(ends);
  // Back to OVER, or the strands and rings below would also act as masks.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  if (variant == 1) {  // a twisting strand
    // Two sine strands half a period apart, sampled every 8 pixels, so they cross each other along
    // the beam.
    for (int k = 0; k < 2; ++k) {
      cairo_move_to(cr, 0, h / 2);
      for (int x = 0; x <= w; x += 8)
        cairo_line_to(cr, x, h / 2 + h * 0.22 * std::sin(x * 0.03 + k * kPi));
      SetColour(cr, Lighter(c, 0.8), 0.7);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  } else if (variant == 2) {  // rings along the beam
    // Rings every 80 pixels from x = 40, each a circle squashed to a quarter of its width.
    for (int x = 40; x < w; x += 80) {
      cairo_save(cr);
      cairo_translate(cr, x, h / 2);
      cairo_scale(cr, 0.25, 1.0);
      cairo_arc(cr, 0, 0, h * 0.42, 0, 2 * kPi);
      cairo_restore(cr);
      SetColour(cr, Lighter(c, 0.7), 0.75);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
  }
}

// A square radial shadow: nearly opaque to 0.6 of its radius, then fading to clear at the edge.
void DrawShadow(cairo_t* cr, double w) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, w / 2, 0, w / 2, w / 2, w / 2);
  AddStop(g, 0, Hex(0x05020A), 0.95);
  AddStop(g, 0.6, Hex(0x05020A), 0.8);
  AddStop(g, 1, Hex(0x05020A), 0.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

// Each coloured set picks its colour from the ten-entry table by frame number. The shared lambda
// shape receives the frame and cell size, even where a drawer ignores some of them.
void AddBulletImages(std::vector<ImageJob>& jobs) {
  jobs.push_back(Strip("img/bullet/bullet1.img", 10, 1, 21, 21, [](cairo_t* cr, int f, double, double) {
    // Drawn around the centre of the 21-pixel cell.
    RoundBullet(cr, 10.5, 10.5, 6.8, kBulletColours[f]);
  }));
  jobs.push_back(Strip("img/bullet/bullet3.img", 10, 1, 32, 64, [](cairo_t* cr, int f, double w, double h) {
    DrawNeedle(cr, w, h, kBulletColours[f]);
  }));
  jobs.push_back(Strip("img/bullet/bullet6.img", 5, 2, 64, 32, [](cairo_t* cr, int f, double w, double h) {
    DrawArrow(cr, w, h, kBulletColours[f]);
  }));
  jobs.push_back(Strip("img/bullet/bullet4.img", 10, 1, 64, 64, [](cairo_t* cr, int f, double w, double h) {
    DrawStarBullet(cr, w, h, kBulletColours[f], f);
  }));
  jobs.push_back(Strip("img/bullet/bullet5.img", 5, 2, 100, 50, [](cairo_t* cr, int f, double w, double h) {
    DrawFlameBullet(cr, w, h, kBulletColours[f]);
  }));
  jobs.push_back(Strip("img/bullet/bullet7.img", 10, 1, 256, 256, [](cairo_t* cr, int f, double w, double) {
    DrawGreatOrb(cr, w, kBulletColours[f]);
  }));
  jobs.push_back(Strip("img/bullet/ufo01.img", 4, 1, 80, 80,
                       [](cairo_t* cr, int f, double, double) { DrawSaucer(cr, f); }));
  jobs.push_back(Whole("img/bullet/black.img", 640, 480, [](cairo_t* cr, int, double, double) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  }));
  jobs.push_back(Whole("img/bullet/aofire.img", 64, 64,
                       [](cairo_t* cr, int, double w, double) { DrawBlueFire(cr, w); }));
  jobs.push_back(Whole("img/bullet/lazer.img", 128, 32, [](cairo_t* cr, int, double w, double h) {
    DrawBeamSegment(cr, w, h, Hex(0xFF5AC8), 0);
  }));
  jobs.push_back(Whole("img/bullet/quenna_b.img", 64, 64,
                       [](cairo_t* cr, int, double w, double) { DrawMoonDisc(cr, w); }));
  // Colours and names match by index, and i also becomes the plate's variant.
  const Rgb plates[3] = {Hex(0x3A1A6A), Hex(0x1A3A6A), Hex(0x6A1A4A)};
  const char* plateNames[3] = {"master_back", "master_back2", "master_back3"};
  for (int i = 0; i < 3; ++i) {
    const Rgb c = plates[i];
    jobs.push_back(Whole(std::string("img/bullet/") + plateNames[i] + ".img", 800, 200,
                         [c, i](cairo_t* cr, int, double w, double h) { DrawPlate(cr, w, h, c, i); }));
  }
  jobs.push_back(Whole("img/bullet/back.img", 256, 256,
                       [](cairo_t* cr, int, double w, double) { DrawShadow(cr, w); }));
  // i % 3 picks red, green or blue and i / 3 the variant. master_g2 is i = 4: green with the
  // twisting strand.
  const Rgb beams[3] = {Hex(0xFF4A4A), Hex(0x4AFF7A), Hex(0x4A7AFF)};
  const char* beamNames[9] = {"master_r",  "master_g",  "master_b",  "master_r2", "master_g2",
                              "master_b2", "master_r3", "master_g3", "master_b3"};
  for (int i = 0; i < 9; ++i) {
    const Rgb c = beams[i % 3];
    const int variant = i / 3;
    jobs.push_back(Whole(std::string("img/bullet/") + beamNames[i] + ".img", 800, 150,
                         [c, variant](cairo_t* cr, int, double w, double h) {
                           DrawBeamSegment(cr, w, h, c, variant);
                         }));
  }
  jobs.push_back(Whole("img/bullet/black2.img", 32, 32,
                       [](cairo_t* cr, int, double w, double) { DrawShadow(cr, w); }));
  // A single round bullet in one fixed orange, centred in its 18-pixel image.
  jobs.push_back(Whole("img/bullet/tama1.img", 18, 18, [](cairo_t* cr, int, double, double) {
    RoundBullet(cr, 9, 9, 6, Hex(0xFF7A3A));
  }));
}

}  // namespace assetgen
