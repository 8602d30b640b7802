// Drawing helpers shared by every image drawer: colours, a seeded random source,
// glows, bullets, magic circles and text in the game's Japanese gothic face.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};

constexpr Rgb Hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
inline Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }
Rgb HueShift(Rgb c, double degrees);

// A small deterministic generator; every drawer seeds its own from a constant.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  uint64_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)
  int Int(int n);                        // 0 .. n-1
 private:
  uint64_t state_;
};

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

// Paths.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation);
void PolygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation);

// A radial glow: colour at the centre fading to nothing at radius r.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0);
// A glow squeezed into an ellipse (rx along the rotation, ry across it).
void GlowEllipse(cairo_t* cr, double x, double y, double rx, double ry, double rotation, Rgb c,
                 double alpha = 1.0);
// A readable round bullet: soft halo, dark rim, coloured body, white-hot core.
void RoundBullet(cairo_t* cr, double x, double y, double r, Rgb c);
// The same body stretched along +x (used for rice, needle and comet shapes).
void LongBullet(cairo_t* cr, double x, double y, double length, double width, Rgb c,
                double rotation);

// A ring of given radius and width with soft edges.
void SoftRing(cairo_t* cr, double x, double y, double r, double width, Rgb c, double alpha = 1.0);
// A runic band between r0 and r1: little strokes chosen by the generator.
void RuneBand(cairo_t* cr, double x, double y, double r0, double r1, int glyphs, Rgb c,
              double alpha, Rng& rng);
// A magic circle: rings, rune band and a star polygon of `points` points.
void MagicCircle(cairo_t* cr, double x, double y, double r, int points, Rgb c, double alpha,
                 Rng& rng);

// Text in the IPA gothic face. Returns the advance width.
enum class Align { kLeft, kCentre, kRight };
double TextWidth(cairo_t* cr, const std::string& text, double size);
// Filled text with a dark outline and an optional glow; y is the baseline.
void OutlinedText(cairo_t* cr, const std::string& text, double x, double y, double size,
                  Rgb fill, Rgb outline, double outlineWidth, Align align = Align::kLeft);
// Text filled with a vertical gradient from top to bottom colour.
void GradientText(cairo_t* cr, const std::string& text, double x, double y, double size,
                  Rgb top, Rgb bottom, Rgb outline, double outlineWidth,
                  Align align = Align::kLeft);

// Fills with a vertical linear gradient.
void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom,
                      double alphaTop = 1.0, double alphaBottom = 1.0);

}  // namespace assetgen
