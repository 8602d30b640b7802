// The first stage, a twilight canal city: the two parallax layers (each tiles at
// 640 pixels, the near one with transparent sky) and the blocks of its field.
// The palette stays dark and muted so that every bullet colour reads over it.
#include <cmath>
#include <functional>

#include "images.h"
#include "paint.h"

namespace assetgen {

namespace {

constexpr Rgb kSkyTop = Hex(0x0E0B24), kSkyMid = Hex(0x241A44), kSkyLow = Hex(0x4A2C55);
constexpr Rgb kFarTowers = Hex(0x1C1634), kNearStone = Hex(0x171226), kStone = Hex(0x5E5270);
constexpr Rgb kLamp = Hex(0xE8A860);

// Draws f at x and at x - 640 and x + 640 so that anything crossing an edge wraps.
void Wrapped(cairo_t*, const std::function<void(double dx)>& f) {
  for (int k = -1; k <= 1; ++k) f(k * 640.0);
}

void DrawFarLayer(cairo_t* cr) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 480);
  AddStop(sky, 0, kSkyTop);
  AddStop(sky, 0.55, kSkyMid);
  AddStop(sky, 0.8, kSkyLow);
  AddStop(sky, 1, Hex(0x2A1E3C));
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  Rng rng(11);
  // Faint stars: small and dim, never mistaken for bullets.
  for (int i = 0; i < 90; ++i) {
    const double x = rng.Uniform(0, 640), y = rng.Uniform(0, 260), a = rng.Uniform(0.15, 0.45);
    cairo_arc(cr, x, y, rng.Uniform(0.4, 0.9), 0, 2 * kPi);
    SetColour(cr, {0.8, 0.8, 1}, a);
    cairo_fill(cr);
  }
  // A pale moon low in the haze and long cloud bands.
  Glow(cr, 470, 150, 90, Hex(0x6A4A80), 0.35);
  cairo_arc(cr, 470, 150, 26, 0, 2 * kPi);
  SetColour(cr, Hex(0x9C8AB0), 0.55);
  cairo_fill(cr);
  for (int i = 0; i < 7; ++i) {
    const double y = rng.Uniform(110, 300), x = rng.Uniform(0, 640), len = rng.Uniform(140, 320);
    const Rgb c = Mix(kSkyMid, kSkyLow, rng.Uniform(0.2, 0.9));
    const double thick = rng.Uniform(6, 12);
    Wrapped(cr, [&](double dx) { GlowEllipse(cr, x + dx, y, len, thick, 0, c, 0.5); });
  }
  // Distant towers on the horizon, two depths.
  for (int depth = 0; depth < 2; ++depth) {
    Rng towers(20 + depth);
    const Rgb c = depth == 0 ? Mix(kFarTowers, kSkyLow, 0.45) : kFarTowers;
    const double base = depth == 0 ? 360 : 390;
    double x = 0;
    while (x < 640) {
      const double w = towers.Uniform(18, 46), h = towers.Uniform(30, depth == 0 ? 110 : 80);
      const bool spire = towers.Int(3) == 0;
      const double x0 = x;
      Wrapped(cr, [&](double dx) {
        cairo_rectangle(cr, x0 + dx, base - h, w, 480 - base + h);
        if (spire) {
          cairo_move_to(cr, x0 + dx, base - h);
          cairo_line_to(cr, x0 + dx + w / 2, base - h - w * 1.2);
          cairo_line_to(cr, x0 + dx + w, base - h);
        }
        SetColour(cr, c);
        cairo_fill(cr);
      });
      // Lit windows, sparse and warm.
      const int windows = towers.Int(4);
      for (int i = 0; i < windows; ++i) {
        const double wx = x0 + towers.Uniform(3, w - 5), wy = base - towers.Uniform(8, h - 4);
        Wrapped(cr, [&](double dx) {
          cairo_rectangle(cr, wx + dx, wy, 2, 3);
          SetColour(cr, kLamp, 0.55);
          cairo_fill(cr);
        });
      }
      x += w + towers.Uniform(-4, 10);
    }
  }
  // Canal water below, darker with faint reflections.
  VerticalGradient(cr, 0, 420, 640, 60, Hex(0x1A1430), Hex(0x0C0918));
  for (int i = 0; i < 40; ++i) {
    const double y = rng.Uniform(424, 478), x = rng.Uniform(0, 640), len = rng.Uniform(8, 40);
    Wrapped(cr, [&](double dx) {
      cairo_move_to(cr, x + dx, y);
      cairo_line_to(cr, x + dx + len, y);
    });
    SetColour(cr, Hex(0x6A4A80), 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void DrawNearLayer(cairo_t* cr) {
  Rng rng(31);
  // Drifting mist near the top, translucent.
  for (int i = 0; i < 6; ++i) {
    const double x = rng.Uniform(0, 640), y = rng.Uniform(20, 120), len = rng.Uniform(90, 200);
    Wrapped(cr, [&](double dx) { GlowEllipse(cr, x + dx, y, len, 14, 0, Hex(0x3A2E5A), 0.35); });
  }
  // Hanging lantern chains from the top edge.
  for (int i = 0; i < 3; ++i) {
    const double x = 90 + i * 213 + rng.Uniform(-20, 20), len = rng.Uniform(40, 90);
    Wrapped(cr, [&](double dx) {
      cairo_move_to(cr, x + dx, 0);
      cairo_line_to(cr, x + dx, len);
      SetColour(cr, kNearStone);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      Glow(cr, x + dx, len + 6, 14, kLamp, 0.35);
      RoundedRect(cr, x + dx - 4, len, 8, 11, 2);
      SetColour(cr, Hex(0x2A1A20));
      cairo_fill(cr);
      cairo_rectangle(cr, x + dx - 2, len + 2, 4, 6);
      SetColour(cr, kLamp, 0.8);
      cairo_fill(cr);
    });
  }
  // Near rooftops and arched bridges along the bottom.
  double x = 0;
  Rng roofs(41);
  while (x < 640) {
    const double w = roofs.Uniform(50, 110), h = roofs.Uniform(24, 60);
    const double x0 = x;
    const int kind = roofs.Int(3);
    Wrapped(cr, [&](double dx) {
      const double top = 480 - h;
      if (kind == 0) {  // pitched roof
        cairo_move_to(cr, x0 + dx, 480);
        cairo_line_to(cr, x0 + dx, top + 14);
        cairo_line_to(cr, x0 + dx + w / 2, top - 8);
        cairo_line_to(cr, x0 + dx + w, top + 14);
        cairo_line_to(cr, x0 + dx + w, 480);
      } else if (kind == 1) {  // arch of a bridge
        cairo_move_to(cr, x0 + dx, 480);
        cairo_line_to(cr, x0 + dx, top);
        cairo_line_to(cr, x0 + dx + w, top);
        cairo_line_to(cr, x0 + dx + w, 480);
        cairo_line_to(cr, x0 + dx + w * 0.8, 480);
        cairo_arc_negative(cr, x0 + dx + w / 2, 480, w * 0.3, 0, kPi);
      } else {  // dome
        cairo_move_to(cr, x0 + dx, 480);
        cairo_line_to(cr, x0 + dx, top + w * 0.25);
        cairo_arc(cr, x0 + dx + w / 2, top + w * 0.25, w / 2, kPi, 2 * kPi);
        cairo_line_to(cr, x0 + dx + w, 480);
      }
      cairo_close_path(cr);
      SetColour(cr, kNearStone);
      cairo_fill_preserve(cr);
      SetColour(cr, Hex(0x3A2E52));
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    });
    x += w + roofs.Uniform(0, 30);
  }
}

void DrawWall(cairo_t* cr, double w, double h, bool breakable) {
  // Stone block with bevels; the breakable one has glowing cracks.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  AddStop(g, 0, Lighter(kStone, 0.15));
  AddStop(g, 1, Darker(kStone, 0.35));
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  SetColour(cr, Lighter(kStone, 0.35));
  cairo_rectangle(cr, 0, 0, w, 2);
  cairo_rectangle(cr, 0, 0, 2, h);
  cairo_fill(cr);
  SetColour(cr, Darker(kStone, 0.6));
  cairo_rectangle(cr, 0, h - 2, w, 2);
  cairo_rectangle(cr, w - 2, 0, 2, h);
  cairo_fill(cr);
  if (!breakable) {
    // Brick courses.
    SetColour(cr, Darker(kStone, 0.5), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 2, h / 2 + 0.5);
    cairo_line_to(cr, w - 2, h / 2 + 0.5);
    cairo_move_to(cr, w / 2 + 0.5, 2);
    cairo_line_to(cr, w / 2 + 0.5, h / 2);
    cairo_move_to(cr, w / 4 + 0.5, h / 2);
    cairo_line_to(cr, w / 4 + 0.5, h - 2);
    cairo_move_to(cr, w * 3 / 4 + 0.5, h / 2);
    cairo_line_to(cr, w * 3 / 4 + 0.5, h - 2);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, 6, 5);
    cairo_line_to(cr, 17, 16);
    cairo_line_to(cr, 14, 25);
    cairo_line_to(cr, 26, 35);
    cairo_move_to(cr, 17, 16);
    cairo_line_to(cr, 31, 11);
    cairo_move_to(cr, 14, 25);
    cairo_line_to(cr, 5, 31);
    SetColour(cr, Hex(0xFF8A3A), 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xFFC070));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

void DrawPillar(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
  AddStop(g, 0, Darker(kStone, 0.5));
  AddStop(g, 0.35, Lighter(kStone, 0.2));
  AddStop(g, 1, Darker(kStone, 0.55));
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 3, 0, w - 6, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Capitals at both ends and fluting between.
  for (double y : {0.0, h - 12}) {
    cairo_rectangle(cr, 0, y, w, 12);
    SetColour(cr, Darker(kStone, 0.2));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, y, w, 2);
    SetColour(cr, Lighter(kStone, 0.3));
    cairo_fill(cr);
  }
  SetColour(cr, Darker(kStone, 0.6), 0.7);
  cairo_set_line_width(cr, 1);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, 3 + i * (w - 6) / 4, 12);
    cairo_line_to(cr, 3 + i * (w - 6) / 4, h - 12);
  }
  cairo_stroke(cr);
  // A carved glyph band in the middle.
  Rng rng(61);
  RuneBand(cr, w / 2, h / 2, 6, 14, 6, Hex(0xB89AD8), 0.6, rng);
}

void DrawMount(cairo_t* cr, double w, double h) {
  DrawWall(cr, w, h, false);
  cairo_arc(cr, w / 2, h / 2, 15, 0, 2 * kPi);
  SetColour(cr, Hex(0x1A1426));
  cairo_fill(cr);
}

}  // namespace

void AddStageImages(std::vector<ImageJob>& jobs) {
  jobs.push_back(Whole("img/stage01/sb1.img", 640, 480,
                       [](cairo_t* cr, int, double, double) { DrawFarLayer(cr); }));
  jobs.push_back(Whole("img/stage01/sb2.img", 640, 480,
                       [](cairo_t* cr, int, double, double) { DrawNearLayer(cr); }));
  jobs.push_back(Whole("img/stage01/b2.img", 40, 40,
                       [](cairo_t* cr, int, double w, double h) { DrawWall(cr, w, h, false); }));
  jobs.push_back(Whole("img/stage01/kb.img", 40, 40,
                       [](cairo_t* cr, int, double w, double h) { DrawWall(cr, w, h, true); }));
  jobs.push_back(Whole("img/stage01/tb.img", 40, 240,
                       [](cairo_t* cr, int, double w, double h) { DrawPillar(cr, w, h); }));
  jobs.push_back(Whole("img/stage01/eb.img", 40, 40,
                       [](cairo_t* cr, int, double w, double h) { DrawMount(cr, w, h); }));
}

}  // namespace assetgen
