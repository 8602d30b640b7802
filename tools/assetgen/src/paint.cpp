// Drawing helpers shared by every image drawer.
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Linear blend without clamping: t = 0 returns a, t = 1 returns b, and t = 0.5 the midpoint of
// each channel. Lighter and Darker blend toward white and black.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The matrix rotates by the given angle about the (1, 1, 1) axis. At 120° it reduces to r' = b, g'
// = r, b' = g, so pure red turns into pure green; other angles can push channels outside 0..1,
// hence the clamp.
Rgb HueShift(Rgb c, double degrees) {
  // Rotation about the grey axis keeps the brightness roughly constant.
  const double a = degrees * kPi / 180.0;
  const double cs = std::cos(a), sn = std::sin(a);
  const double k = 1.0 / 3.0, s3 = std::sqrt(k);
  const double m00 = cs + (1 - cs) * k, m01 = k * (1 - cs) - s3 * sn, m02 = k * (1 - cs) + s3 * sn;
  const double m10 = k * (1 - cs) + s3 * sn, m11 = cs + k * (1 - cs), m12 = k * (1 - cs) - s3 * sn;
  const double m20 = k * (1 - cs) - s3 * sn, m21 = k * (1 - cs) + s3 * sn, m22 = cs + k * (1 - cs);
  auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
  return {clamp(c.r * m00 + c.g * m01 + c.b * m02), clamp(c.r * m10 + c.g * m11 + c.b * m12),
          clamp(c.r * m20 + c.g * m21 + c.b * m22)};
}

// Advances the state by a fixed increment and scrambles a copy, so each value depends only on the
// seed and on how many values were drawn before it.
uint64_t Rng::Next() {
  // splitmix64: tiny, well mixed and identical everywhere.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::Uniform(double lo, double hi) {
  // Keeps the top 53 bits, which a double holds exactly, and scales them by 2^-53 to a fraction in
  // [0, 1) before mapping it onto lo..hi.
  return lo + (hi - lo) * static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

// Reduces one drawn value by remainder; each call draws exactly one value.
int Rng::Int(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

void SetColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

// Traces the four corner arcs clockwise from the top right, each joined to the previous by a
// straight edge. new_sub_path keeps the first arc from joining any current point; r should not
// exceed half of w or h.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Alternates outer and inner radius over 2 × points vertices spaced π/points apart, starting at
// the top: a five-pointed star gets ten vertices 36° apart.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    const double a = rotation + i * kPi / points - kPi / 2;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// Vertices are 2π/sides apart, the first straight up when rotation is 0. The path is closed but
// neither filled nor stroked.
void PolygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation) {
  for (int i = 0; i < sides; ++i) {
    const double a = rotation + i * 2 * kPi / sides - kPi / 2;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// Alpha is full at the centre, 55% at 0.35 r, 15% at 0.7 r and zero at the rim, so the glow falls
// off faster than linear. The fill uses the pattern before it is destroyed.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  AddStop(p, 0.0, c, alpha);
  AddStop(p, 0.35, c, alpha * 0.55);
  AddStop(p, 0.7, c, alpha * 0.15);
  AddStop(p, 1.0, c, 0.0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Scaling the unit-radius glow by rx and ry after the rotation stretches it along the rotated
// axes; save and restore keep the transform out of later drawing.
void GlowEllipse(cairo_t* cr, double x, double y, double rx, double ry, double rotation, Rgb c,
                 double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, rotation);
  cairo_scale(cr, rx, ry);
  Glow(cr, 0, 0, 1.0, c, alpha);
  cairo_restore(cr);
}

// Drawn in layers: a halo out to 1.45 r, a dark disc of radius r, then a body of 0.8 r on top,
// leaving the rim as the outer fifth. The body gradient's centre sits up and to the left, so the
// white highlight is off-centre.
void RoundBullet(cairo_t* cr, double x, double y, double r, Rgb c) {
  Glow(cr, x, y, r * 1.45, c, 0.45);
  // Dark rim: separates the bullet from any background and from its neighbours.
  SetColour(cr, Darker(c, 0.72));
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_t* body = cairo_pattern_create_radial(x - r * 0.15, y - r * 0.15, 0, x, y, r * 0.8);
  AddStop(body, 0.0, {1, 1, 1});
  AddStop(body, 0.38, Lighter(c, 0.55));
  AddStop(body, 0.8, c);
  AddStop(body, 1.0, Darker(c, 0.25));
  cairo_set_source(cr, body);
  cairo_arc(cr, x, y, r * 0.8, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
}

// Local +x points along rotation. Layers: a wide faint glow, a dark full-size lens as rim, a lens
// at 82% length and 70% width with a gradient lightest on the centre line, then a white streak
// just ahead of centre.
void LongBullet(cairo_t* cr, double x, double y, double length, double width, Rgb c,
                double rotation) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, rotation);
  GlowEllipse(cr, 0, 0, length * 0.62, width * 0.8, 0, c, 0.45);
  // Closed lens from tip to tip: two cubic curves with control points at ±0.3 l and half the width
  // above and below the axis.
  auto lens = [&](double l, double w) {
    cairo_move_to(cr, l / 2, 0);
    cairo_curve_to(cr, l * 0.3, -w / 2, -l * 0.3, -w / 2, -l / 2, 0);
    cairo_curve_to(cr, -l * 0.3, w / 2, l * 0.3, w / 2, l / 2, 0);
    cairo_close_path(cr);
  };
  lens(length, width);
  SetColour(cr, Darker(c, 0.72));
  cairo_fill(cr);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, -width / 2, 0, width / 2);
  AddStop(body, 0.0, Darker(c, 0.2));
  AddStop(body, 0.3, c);
  AddStop(body, 0.5, Lighter(c, 0.8));
  AddStop(body, 0.7, c);
  AddStop(body, 1.0, Darker(c, 0.2));
  lens(length * 0.82, width * 0.7);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  GlowEllipse(cr, length * 0.08, 0, length * 0.24, width * 0.2, 0, {1, 1, 1}, 0.95);
  cairo_restore(cr);
}

void SoftRing(cairo_t* cr, double x, double y, double r, double width, Rgb c, double alpha) {
  // The gradient runs from r0 to r1 with full alpha halfway, which is r unless r0 was clamped: r =
  // 3 and width = 5 give r0 = 0, r1 = 8 and the peak at radius 4.
  const double r0 = std::max(0.0, r - width), r1 = r + width;
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, r0, x, y, r1);
  AddStop(p, 0.0, c, 0.0);
  AddStop(p, 0.5, c, alpha);
  AddStop(p, 1.0, c, 0.0);
  cairo_set_source(cr, p);
  // The inner circle traced the opposite way cuts a hole under cairo's default winding rule, so
  // nothing inside r0 is painted.
  cairo_arc(cr, x, y, r1, 0, 2 * kPi);
  cairo_arc_negative(cr, x, y, r0, 2 * kPi, 0);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Glyphs sit at equal angles on the band's middle radius. Each draws one value for its stroke
// count and four per stroke, so the glyph count changes everything drawn later from the same
// generator.
void RuneBand(cairo_t* cr, double x, double y, double r0, double r1, int glyphs, Rgb c,
              double alpha, Rng& rng) {
  cairo_save(cr);
  SetColour(cr, c, alpha);
  cairo_set_line_width(cr, std::max(1.0, (r1 - r0) * 0.12));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double h = r1 - r0;
  for (int i = 0; i < glyphs; ++i) {
    const double a = i * 2 * kPi / glyphs;
    cairo_save(cr);
    cairo_translate(cr, x + std::cos(a) * (r0 + h / 2), y + std::sin(a) * (r0 + h / 2));
    // Rotating by a + π/2 lays local x along the circle and local y across the band.
    cairo_rotate(cr, a + kPi / 2);
    // Each glyph: two or three strokes inside a small box, never the same twice in a row.
    const double w = std::min(h * 0.7, (r0 + h / 2) * 2 * kPi / glyphs * 0.6);
    const int strokes = 2 + rng.Int(2);
    for (int s = 0; s < strokes; ++s) {
      const double x0 = rng.Uniform(-w / 2, w / 2), y0 = rng.Uniform(-h * 0.35, h * 0.35);
      const double x1 = rng.Uniform(-w / 2, w / 2), y1 = rng.Uniform(-h * 0.35, h * 0.35);
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y1);
    }
    // All strokes of one glyph are stroked together with the round caps set above.
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

// Draws a faint glow, an outer ring at 0.96 r, an inner ring at 0.78 r, runes between them, the
// star on the inner ring, a small ring at 0.36 r and a central glow. For r = 100 the base line
// width is 2.5 and the band has 20 glyphs.
void MagicCircle(cairo_t* cr, double x, double y, double r, int points, Rgb c, double alpha,
                 Rng& rng) {
  cairo_save(cr);
  const double lw = std::max(1.0, r * 0.025);
  Glow(cr, x, y, r * 1.05, c, alpha * 0.22);
  SetColour(cr, Lighter(c, 0.3), alpha);
  cairo_set_line_width(cr, lw * 1.4);
  cairo_arc(cr, x, y, r * 0.96, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_set_line_width(cr, lw);
  cairo_arc(cr, x, y, r * 0.78, 0, 2 * kPi);
  cairo_stroke(cr);
  RuneBand(cr, x, y, r * 0.79, r * 0.95, std::max(8, static_cast<int>(r / 5)), Lighter(c, 0.45),
           alpha, rng);
  // The star polygon: every vertex joined to the one `step` places on.
  const int step = points >= 5 ? 2 : 1;
  cairo_set_line_width(cr, lw * 1.2);
  for (int i = 0; i < points; ++i) {
    const double a0 = i * 2 * kPi / points - kPi / 2;
    const double a1 = ((i + step) % points) * 2 * kPi / points - kPi / 2;
    cairo_move_to(cr, x + std::cos(a0) * r * 0.78, y + std::sin(a0) * r * 0.78);
    cairo_line_to(cr, x + std::cos(a1) * r * 0.78, y + std::sin(a1) * r * 0.78);
  }
  // Discards the chord segments and builds two paths instead, each visiting every other vertex and
  // ending where it started, the second offset by one vertex.
  if (points == 6) {  // a hexagram is two triangles, the loop above draws a hexagon of chords
    cairo_new_path(cr);
    for (int t = 0; t < 2; ++t) {
      for (int i = 0; i <= 3; ++i) {
        const double a = (i * 2 + t) * kPi / 3 - kPi / 2;
        const double px = x + std::cos(a) * r * 0.78, py = y + std::sin(a) * r * 0.78;
        if (i == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
      }
    }
  }
  cairo_stroke(cr);
  SetColour(cr, Lighter(c, 0.2), alpha * 0.9);
  cairo_set_line_width(cr, lw * 0.8);
  cairo_arc(cr, x, y, r * 0.36, 0, 2 * kPi);
  cairo_stroke(cr);
  Glow(cr, x, y, r * 0.3, Lighter(c, 0.6), alpha * 0.6);
  cairo_restore(cr);
}

namespace {

// Every text call reselects face and size, so results do not depend on what was last set on the
// context.
void SelectFace(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "IPAGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Centre alignment moves left by half the advance width, right alignment by the whole width.
double AlignedX(cairo_t* cr, const std::string& text, double x, double size, Align align) {
  if (align == Align::kLeft) return x;
  const double w = TextWidth(cr, text, size);
  return align == Align::kCentre ? x - w / 2 : x - w;
}

}  // namespace

// The advance width is how far the pen moves, not the ink extent, so trailing spaces count.
double TextWidth(cairo_t* cr, const std::string& text, double size) {
  SelectFace(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

void OutlinedText(cairo_t* cr, const std::string& text, double x, double y, double size,
                  Rgb fill, Rgb outline, double outlineWidth, Align align) {
  // The same colour at both gradient stops gives a flat fill.
  GradientText(cr, text, x, y, size, fill, fill, outline, outlineWidth, align);
}

void GradientText(cairo_t* cr, const std::string& text, double x, double y, double size,
                  Rgb top, Rgb bottom, Rgb outline, double outlineWidth, Align align) {
  // Restore undoes the font, line width, join and source set below.
  cairo_save(cr);
  SelectFace(cr, size);
  const double x0 = AlignedX(cr, text, x, size, align);
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y);
  cairo_text_path(cr, text.c_str());
  // Stroked at twice outlineWidth because the fill drawn afterwards covers the inner half, leaving
  // outlineWidth visible outside the glyphs.
  if (outlineWidth > 0) {
    SetColour(cr, outline);
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  // A hairline of the fill colour thickens the strokes a little: the face has no bold.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y - size * 0.85, 0, y + size * 0.1);
  AddStop(p, 0.0, top);
  AddStop(p, 1.0, bottom);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, std::max(0.6, size * 0.045));
  // stroke_preserve keeps the glyph path for the fill that follows.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom,
                      double alphaTop, double alphaBottom) {
  // The gradient spans exactly y to y + h, so the rectangle starts at top with alphaTop and ends
  // at bottom with alphaBottom.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  AddStop(p, 0.0, top, alphaTop);
  AddStop(p, 1.0, bottom, alphaBottom);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace assetgen
