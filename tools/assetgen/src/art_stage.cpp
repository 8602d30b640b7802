// The stages' parallax layers (each tiles at 640 pixels, the near one with
// transparent gaps): the first stage's twilight canal city with the blocks of its
// field, and the extra stage's fog sea under the reversed moon. Both palettes stay
// dark and muted so that every bullet colour reads over them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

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

// The extra stage: a fog sea at night under the reversed moon. Cold and less
// saturated than the canal city, so the blue and violet bullets keep their edge.
constexpr Rgb kExSkyTop = Hex(0x06060F), kExSkyMid = Hex(0x121430), kExSkyLow = Hex(0x1C2A3E);
constexpr Rgb kExVeil = Hex(0x31265A), kExMoon = Hex(0xBCD2DC), kExMoonHalo = Hex(0x4A6A86);
constexpr Rgb kExFog = Hex(0x3E5A68), kExFogDeep = Hex(0x16202C), kExLight = Hex(0x9CD8DC);
constexpr Rgb kExRockTop = Hex(0x262740), kExRockLow = Hex(0x0E0E1A), kExRim = Hex(0x5A7088);

// The moon hangs with its horns pointing down; that wrong way up is the stage's
// name. The dark part of the disc stays faintly visible. Kept dimmer than the
// white bullets that cross it.
void InvertedMoon(cairo_t* cr, double x, double y, double r) {
  Glow(cr, x, y, r * 3.4, kExMoonHalo, 0.26);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  SetColour(cr, Mix(kExSkyMid, kExMoon, 0.1));
  cairo_fill(cr);
  cairo_push_group(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  SetColour(cr, kExMoon, 0.5);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_arc(cr, x + r * 0.08, y + r * 0.4, r * 0.88, 0, 2 * kPi);
  SetColour(cr, {0, 0, 0});
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

// A floating rock: a rough top surface and a ragged underside narrowing to a
// point. The shape is drawn from the Rng once, before any copy is painted, so the
// three wrapped copies are the same rock.
struct Rock {
  std::vector<std::pair<double, double>> outline;  // the top edge first, left to right
  size_t topPoints;
  size_t tip;  // index of the lowest point
  double top, depth;
};

Rock MakeRock(Rng& rng, double cx, double top, double w, double depth) {
  Rock rock{{}, 0, 0, top, depth};
  const int steps = 8;
  const double lean = rng.Uniform(-0.15, 0.15);
  for (int k = 0; k <= steps; ++k) {
    const double t = double(k) / steps;
    const double hump = -std::sin(t * kPi) * depth * (0.08 + lean * 0.2);
    rock.outline.push_back({cx - w / 2 + w * t, top + hump + rng.Uniform(-3, 3)});
  }
  rock.topPoints = rock.outline.size();
  // The underside from the right end back to the left, deepest at tipAt.
  const double tipAt = 0.5 + lean * 2;
  const int under = 11;
  double deepest = -1e9;
  for (int k = 1; k < under; ++k) {
    const double t = double(k) / under;
    const double fall = 1 - std::fabs(t - tipAt) / std::max(tipAt, 1 - tipAt);
    // Ragged along the belly, smooth where the underside meets the top edge.
    const double ragged = ((k % 2 ? 0.04 : -0.03) + rng.Uniform(-0.04, 0.04)) * std::min(1.0, fall * 2);
    const double y = top + depth * std::clamp(0.14 + 0.86 * std::pow(fall, 1.6) + ragged, 0.1, 1.0);
    rock.outline.push_back({cx + w / 2 - w * t + rng.Uniform(-0.03, 0.03) * w, y});
    if (y > deepest) {
      deepest = y;
      rock.tip = rock.outline.size() - 1;
    }
  }
  return rock;
}

void RockPath(cairo_t* cr, const Rock& rock, double dx, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const auto [x, y] = rock.outline[i];
    if (i == 0) cairo_move_to(cr, x + dx, y);
    else cairo_line_to(cr, x + dx, y);
  }
}

void PaintRock(cairo_t* cr, const Rock& rock, double dx) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, rock.top - rock.depth * 0.1, 0, rock.top + rock.depth);
  AddStop(g, 0, kExRockTop);
  AddStop(g, 1, kExRockLow);
  RockPath(cr, rock, dx, rock.outline.size());
  cairo_close_path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The face turned to the moon, a shade lighter, split from the shadowed one by
  // a ridge that runs from the top edge down to the tip.
  cairo_save(cr);
  RockPath(cr, rock, dx, rock.outline.size());
  cairo_close_path(cr);
  cairo_clip(cr);
  const auto [ridgeX, ridgeY] = rock.outline[rock.topPoints / 2 - 1];
  const auto [tipX, tipY] = rock.outline[rock.tip];
  cairo_move_to(cr, ridgeX + dx, ridgeY - 4);
  cairo_line_to(cr, (ridgeX + tipX) / 2 + dx - 6, (ridgeY + tipY) / 2);
  cairo_line_to(cr, tipX + dx, tipY + 4);
  cairo_line_to(cr, rock.outline.front().first + dx - 20, tipY + 4);
  cairo_line_to(cr, rock.outline.front().first + dx - 20, ridgeY - 4);
  cairo_close_path(cr);
  SetColour(cr, kExRim, 0.14);
  cairo_fill(cr);
  cairo_restore(cr);
  // Moonlight catches only the top edge.
  RockPath(cr, rock, dx, rock.topPoints);
  SetColour(cr, kExRim, 0.75);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void DrawExtraFarLayer(cairo_t* cr) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 480);
  AddStop(sky, 0, kExSkyTop);
  AddStop(sky, 0.45, kExSkyMid);
  AddStop(sky, 0.68, kExSkyLow);
  AddStop(sky, 1, kExFogDeep);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  Rng rng(71);
  // A violet veil across the upper sky, the colour of the fog's mistress.
  for (int i = 0; i < 6; ++i) {
    const double x = rng.Uniform(0, 640), y = rng.Uniform(40, 220), len = rng.Uniform(160, 300);
    const double thick = rng.Uniform(18, 40), tilt = rng.Uniform(-0.12, 0.12);
    Wrapped(cr, [&](double dx) { GlowEllipse(cr, x + dx, y, len, thick, tilt, kExVeil, 0.5); });
  }
  // Cold stars, small and dim, never mistaken for bullets.
  for (int i = 0; i < 110; ++i) {
    const double x = rng.Uniform(0, 640), y = rng.Uniform(0, 300), a = rng.Uniform(0.12, 0.4);
    const double r = rng.Uniform(0.4, 0.9);
    Wrapped(cr, [&](double dx) {
      cairo_arc(cr, x + dx, y, r, 0, 2 * kPi);
      SetColour(cr, {0.75, 0.9, 1}, a);
      cairo_fill(cr);
    });
  }
  InvertedMoon(cr, 190, 118, 34);
  // Far islands just above the fog, and on one of them the lighthouse whose light
  // the fog has taken: only a faint beam is left.
  Rng isles(72);
  const Rgb isle = Mix(kExSkyLow, kExRockLow, 0.55);
  for (int i = 0; i < 4; ++i) {
    const double cx = i * 160 + isles.Uniform(30, 130), w = isles.Uniform(50, 110);
    const double h = isles.Uniform(12, 26);
    Wrapped(cr, [&](double dx) {
      cairo_move_to(cr, cx + dx - w / 2, 350);
      cairo_curve_to(cr, cx + dx - w / 4, 350 - h, cx + dx + w / 5, 350 - h * 1.1, cx + dx + w / 2, 350);
      cairo_close_path(cr);
      SetColour(cr, isle);
      cairo_fill(cr);
    });
  }
  const double lx = 505;
  cairo_move_to(cr, lx - 4, 348);
  cairo_line_to(cr, lx - 2.5, 314);
  cairo_line_to(cr, lx + 2.5, 314);
  cairo_line_to(cr, lx + 4, 348);
  cairo_close_path(cr);
  SetColour(cr, isle);
  cairo_fill(cr);
  cairo_move_to(cr, lx, 312);
  cairo_line_to(cr, lx - 150, 294);
  cairo_line_to(cr, lx - 150, 320);
  cairo_close_path(cr);
  cairo_pattern_t* beam = cairo_pattern_create_linear(lx, 0, lx - 150, 0);
  AddStop(beam, 0, kExLight, 0.16);
  AddStop(beam, 1, kExLight, 0);
  cairo_set_source(cr, beam);
  cairo_fill(cr);
  cairo_pattern_destroy(beam);
  Glow(cr, lx, 312, 9, kExLight, 0.35);
  // The fog sea: a soft horizon, then rolling swells that darken towards the
  // viewer, each with a paler crest.
  VerticalGradient(cr, 0, 322, 640, 158, kExFog, kExFogDeep, 0.0, 1.0);
  VerticalGradient(cr, 0, 326, 640, 16, kExFog, kExFog, 0.0, 0.5);
  VerticalGradient(cr, 0, 342, 640, 26, kExFog, kExFog, 0.5, 0.1);
  for (int row = 0; row < 5; ++row) {
    const double y = 358 + row * 24;
    const Rgb c = Mix(kExFog, kExFogDeep, row / 5.0);
    for (int i = 0; i < 7; ++i) {
      const double x = rng.Uniform(0, 640), len = rng.Uniform(60, 130);
      const double thick = rng.Uniform(8, 14), dy = rng.Uniform(-6, 6);
      Wrapped(cr, [&](double dx) {
        GlowEllipse(cr, x + dx, y + dy, len, thick, 0, c, 0.5);
        GlowEllipse(cr, x + dx, y + dy - thick * 0.5, len * 0.7, 2.5, 0, Lighter(c, 0.12), 0.35);
      });
    }
  }
  // The moon's glimmer on the fog below it.
  GlowEllipse(cr, 190, 360, 70, 9, 0, kExMoon, 0.12);
}

// One fog bank: a long body, puffs rising from its back and a paler core.
void FogBank(cairo_t* cr, double x, double y, double len, double thick, double alpha) {
  GlowEllipse(cr, x, y, len, thick, 0, kExFog, alpha);
  GlowEllipse(cr, x - len * 0.3, y - thick * 0.45, len * 0.45, thick * 1.1, 0, kExFog, alpha * 0.7);
  GlowEllipse(cr, x + len * 0.25, y - thick * 0.3, len * 0.35, thick * 0.9, 0, kExFog, alpha * 0.6);
  GlowEllipse(cr, x, y - thick * 0.15, len * 0.65, thick * 0.3, 0, Lighter(kExFog, 0.2), alpha * 0.7);
}

void DrawExtraNearLayer(cairo_t* cr) {
  Rng rng(81);
  // Fog banks drifting across the field, thin enough to see the sky through.
  for (int i = 0; i < 4; ++i) {
    const double x = i * 160 + rng.Uniform(0, 80), y = rng.Uniform(110, 190);
    const double len = rng.Uniform(110, 160), thick = rng.Uniform(18, 26);
    Wrapped(cr, [&](double dx) { FogBank(cr, x + dx, y, len, thick, 0.28); });
  }
  for (int i = 0; i < 3; ++i) {
    const double x = i * 213 + rng.Uniform(0, 100), y = rng.Uniform(270, 340);
    const double len = rng.Uniform(130, 180), thick = rng.Uniform(20, 28);
    Wrapped(cr, [&](double dx) { FogBank(cr, x + dx, y, len, thick, 0.26); });
  }
  // Rocks hanging in from above: only their undersides show.
  for (int i = 0; i < 3; ++i) {
    const double w = rng.Uniform(100, 160), depth = rng.Uniform(70, 100);
    const double cx = i * 213 + rng.Uniform(50, 160);
    const Rock rock = MakeRock(rng, cx, -depth * 0.4, w, depth);
    Wrapped(cr, [&](double dx) { PaintRock(cr, rock, dx); });
  }
  // Small stones adrift below them.
  for (int i = 0; i < 3; ++i) {
    const double w = rng.Uniform(16, 28);
    const double cx = i * 213 + rng.Uniform(0, 200), top = rng.Uniform(70, 100);
    const Rock rock = MakeRock(rng, cx, top, w, w * 0.9);
    Wrapped(cr, [&](double dx) { PaintRock(cr, rock, dx); });
  }
  // Larger rocks afloat over the sea along the bottom, their feet in the fog.
  for (int i = 0; i < 4; ++i) {
    const double w = rng.Uniform(80, 135), depth = rng.Uniform(70, 100);
    const double cx = i * 160 + rng.Uniform(60, 100), top = rng.Uniform(388, 420);
    const Rock rock = MakeRock(rng, cx, top, w, depth);
    Wrapped(cr, [&](double dx) {
      PaintRock(cr, rock, dx);
      GlowEllipse(cr, cx + dx, top + depth * 0.55, w * 0.8, 14, 0, kExFog, 0.35);
    });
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
  jobs.push_back(Whole("img/stageex/sb1.img", 640, 480,
                       [](cairo_t* cr, int, double, double) { DrawExtraFarLayer(cr); }));
  jobs.push_back(Whole("img/stageex/sb2.img", 640, 480,
                       [](cairo_t* cr, int, double, double) { DrawExtraNearLayer(cr); }));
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
