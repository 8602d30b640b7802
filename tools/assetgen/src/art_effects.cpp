// Effects: magic circles, rings, sparks, blasts, beams and their glows, dust,
// debris and the particles of the charge-ups. Most are drawn additively, so they
// are light on black and their transparent parts are exactly zero.
#include <cmath>
#include <string>

#include "images.h"
#include "paint.h"

namespace assetgen {

namespace {

// Eight hues for the circle families, one per cell.
constexpr Rgb kCircleHues[10] = {Hex(0xFF5A5A), Hex(0xFFA040), Hex(0xFFE060), Hex(0x80FF70),
                                 Hex(0x50E8FF), Hex(0x6080FF), Hex(0xC070FF), Hex(0xFF70D0),
                                 Hex(0xFFFFFF), Hex(0xA0FFE0)};

// Each frame takes its own hue from the ten-entry table and seeds its generator with 100 plus the
// frame. The frame must therefore stay in 0..9, and each cell gets a distinct, repeatable pattern.
// Apart from the radius, the 6 passed here instead of the 5 in DrawSmallCircle is the only
// difference between the two circle drawers.
void DrawHexCircle(cairo_t* cr, int frame, double w) {
  Rng rng(100 + frame);
  MagicCircle(cr, w / 2, w / 2, w * 0.46, 6, kCircleHues[frame], 0.95, rng);
}

void DrawTiltedRing(cairo_t* cr, int frame, double w) {
  // A ring seen at a slant, with a bright arc where it faces the viewer.
  const Rgb c = kCircleHues[frame];
  // The transform is saved so that the rotation and squash apply only to the two rings. The
  // highlight glow after the restore uses plain image coordinates.
  cairo_save(cr);
  cairo_translate(cr, w / 2, w / 2);
  cairo_rotate(cr, -kPi / 4);
  // Squashing y flattens the circle into an ellipse that opens up as the frame grows. Frame 0
  // keeps 0.35 of the height, frame 7 keeps 0.63 and frame 9 keeps 0.71.
  cairo_scale(cr, 1.0, 0.35 + frame * 0.04);
  SoftRing(cr, 0, 0, w * 0.42, w * 0.035, c, 0.9);
  // A thin white ring with the same radius as the coloured one gives the band a bright centre
  // line.
  SoftRing(cr, 0, 0, w * 0.42, w * 0.012, {1, 1, 1}, 0.9);
  cairo_restore(cr);
  // The highlight sits 0.3 w right of and 0.3 w above the centre. In a 256 cell that is (204.8,
  // 51.2).
  Glow(cr, w / 2 + w * 0.3, w / 2 - w * 0.3, w * 0.08, {1, 1, 1}, 0.8);
}

void DrawSpark(cairo_t* cr, int frame, double w) {
  const Rgb c = kCircleHues[frame];
  // The coloured glow is painted first so that the star and the white core layer over it.
  Glow(cr, w / 2, w / 2, w / 2, c, 0.7);
  // The last argument grows by 0.2 per frame, so the star's rotation differs from cell to cell.
  StarPath(cr, w / 2, w / 2, w * 0.46, w * 0.07, 4, frame * 0.2);
  SetColour(cr, Lighter(c, 0.5));
  cairo_fill(cr);
  Glow(cr, w / 2, w / 2, w * 0.16, {1, 1, 1}, 1.0);
}

void DrawSmallRing(cairo_t* cr, int frame, double w) {
  const Rgb c = kCircleHues[frame];
  // The two rings share the 0.34 w radius. The wide coloured band sits under a narrower white one,
  // so the middle of the ring is brightest.
  SoftRing(cr, w / 2, w / 2, w * 0.34, w * 0.08, c, 0.95);
  SoftRing(cr, w / 2, w / 2, w * 0.34, w * 0.03, {1, 1, 1}, 0.9);
}

void DrawSmallCircle(cairo_t* cr, int frame, double w) {
  Rng rng(200 + frame);
  MagicCircle(cr, w / 2, w / 2, w * 0.45, 5, kCircleHues[frame], 0.95, rng);
}

void DrawEmpCircle(cairo_t* cr, int frame, double w) {
  // A pulse: concentric rings fading outwards, a soft core.
  const Rgb c = kCircleHues[frame];
  Glow(cr, w / 2, w / 2, w * 0.48, c, 0.35);
  // Three rings step outwards by 0.1 w from 0.18 w, each lighter and fainter than the last. In a
  // 128 cell the radii are about 23, 36 and 49 pixels, with opacity 0.9, 0.7 and 0.5.
  for (int i = 0; i < 3; ++i)
    SoftRing(cr, w / 2, w / 2, w * (0.18 + i * 0.1), w * 0.02, Lighter(c, 0.3 * i), 0.9 - i * 0.2);
  Glow(cr, w / 2, w / 2, w * 0.12, {1, 1, 1}, 0.9);
}

void DrawLightCircle(cairo_t* cr, int frame, double w) {
  const Rgb c = kCircleHues[frame];
  Glow(cr, w / 2, w / 2, w * 0.5, c, 0.6);
  Glow(cr, w / 2, w / 2, w * 0.22, Lighter(c, 0.6), 0.9);
  // Twelve rays at 30-degree steps. Each is centred 0.2 w out along its own angle and turned to
  // that angle, so they fan out from the middle like spokes.
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    GlowEllipse(cr, w / 2 + std::cos(a) * w * 0.2, w / 2 + std::sin(a) * w * 0.2, w * 0.2, w * 0.012,
                a, Lighter(c, 0.5), 0.7);
  }
}

void DrawLightRing(cairo_t* cr, int frame, double w, bool thin) {
  const Rgb c = kCircleHues[frame];
  // The thin variant narrows both bands and skips the outer glow. As a result circle_l1 and
  // circle_l2 share one radius and differ only in weight.
  SoftRing(cr, w / 2, w / 2, w * 0.4, w * (thin ? 0.025 : 0.06), c, 0.95);
  SoftRing(cr, w / 2, w / 2, w * 0.4, w * (thin ? 0.01 : 0.02), {1, 1, 1}, 0.95);
  if (!thin) Glow(cr, w / 2, w / 2, w * 0.4, c, 0.25);
}

void DrawBlast(cairo_t* cr, int frame, double w, double h) {
  // A vertical column of fire that thins towards its ends.
  Rng rng(300 + frame);
  // The colour slides between the two hex values by frame / 9. Frame 0 is exactly the first and
  // frame 9 exactly the second.
  const Rgb c = Mix(Hex(0xFF7A2A), Hex(0xFFD04A), frame / 9.0);
  GlowEllipse(cr, w / 2, h / 2, w * 0.48, h * 0.48, 0, c, 0.5);
  for (int i = 0; i < 14; ++i) {
    const double y = rng.Uniform(h * 0.1, h * 0.9);
    // spread is 1 at mid-height and falls linearly towards the ends. A puff at 0.1 h gets 0.2, so
    // on the 76-wide strip it is 76 * 0.3 * 0.2 + 4 ≈ 8.6 wide, against 26.8 at the centre. The +
    // 4 keeps even the end puffs visible.
    const double spread = 1.0 - std::fabs(y - h / 2) / (h / 2);
    GlowEllipse(cr, w / 2 + rng.Uniform(-6, 6), y, w * 0.3 * spread + 4, rng.Uniform(10, 26), 0,
                Lighter(c, 0.3), 0.7);
  }
  // The narrow core spans most of the height and is painted last so it stays on top of the puffs.
  GlowEllipse(cr, w / 2, h / 2, w * 0.16, h * 0.4, 0, {1, 1, 0.9}, 0.95);
}

// Beams are stretched over quads and drawn additively; the image is a profile.
void DrawVerticalBeam(cairo_t* cr, double w, double h, Rgb c) {
  // The gradient runs across the width only, so every row is identical and the image can be
  // stretched lengthways without change.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
  // The stops mirror around 0.5: transparent at both edges, the colour at 0.25 and 0.75, a
  // lightened colour at 0.42 and 0.58, and white in the middle.
  AddStop(g, 0, c, 0);
  AddStop(g, 0.25, c, 0.7);
  AddStop(g, 0.42, Lighter(c, 0.6), 1);
  AddStop(g, 0.5, {1, 1, 1}, 1);
  AddStop(g, 0.58, Lighter(c, 0.6), 1);
  AddStop(g, 0.75, c, 0.7);
  AddStop(g, 1, c, 0);
  // cairo_set_source takes its own reference, so destroying the pattern after the fill releases
  // only this function's reference.
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void DrawHorizontalBeam(cairo_t* cr, double w, double h, Rgb c) {
  cairo_save(cr);
  // Translating by h and turning -90 degrees maps a point (x, y) of the vertical drawing to (y, h
  // - x). The profile's width therefore lies along the image height.
  cairo_translate(cr, 0, h);
  cairo_rotate(cr, -kPi / 2);
  // Width and height are swapped for the call. For the 256 x 64 lazer_body_h, the vertical beam is
  // drawn 64 wide and 256 long and lands 256 across and 64 tall.
  DrawVerticalBeam(cr, h, w, c);
  cairo_restore(cr);
}

void DrawSoftBlob(cairo_t* cr, double w, double h, Rgb c) {
  // The sizes are half the width and half the height, so the blob matches non-square images such
  // as the 560 x 96 one.
  GlowEllipse(cr, w / 2, h / 2, w / 2, h / 2, 0, c, 0.9);
}

void DrawLaserHead(cairo_t* cr, double w) {
  const Rgb c = Hex(0xFF70D0);
  Glow(cr, w / 2, w / 2, w / 2, c, 0.7);
  // Eight streaks through the middle at 45-degree steps, lightened and nearly opaque, over the
  // wider glow.
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    GlowEllipse(cr, w / 2, w / 2, w * 0.48, w * 0.02, a, Lighter(c, 0.6), 0.9);
  }
  Glow(cr, w / 2, w / 2, w * 0.16, {1, 1, 1}, 1);
}

void DrawSwirl(cairo_t* cr, double w, Rgb c) {
  cairo_save(cr);
  // Moving the origin to the centre lets the arm points be written in polar form.
  cairo_translate(cr, w / 2, w / 2);
  for (int arm = 0; arm < 3; ++arm) {
    cairo_move_to(cr, 0, 0);
    for (int i = 0; i <= 40; ++i) {
      // Each arm starts 120 degrees after the last and winds 4.2 rad while its radius grows
      // linearly from 0 to 0.46 w. At i = 20 the radius is 0.23 w, about 59 pixels in the 256
      // image.
      const double t = i / 40.0, a = arm * 2 * kPi / 3 + t * 4.2, r = t * w * 0.46;
      cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    SetColour(cr, c, 0.6);
    cairo_set_line_width(cr, w * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept after the wide translucent stroke so that the narrow bright stroke retraces
    // the same curve on top. cairo_stroke then clears the path before the next arm starts.
    cairo_stroke_preserve(cr);
    SetColour(cr, Lighter(c, 0.7), 0.9);
    cairo_set_line_width(cr, w * 0.015);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Drawn after the restore, in image coordinates, to brighten the point where the three arms
  // meet.
  Glow(cr, w / 2, w / 2, w * 0.2, {1, 1, 1}, 0.9);
}

void DrawDust(cairo_t* cr, double w) {
  // A fixed seed gives the same puff cluster every time the image is built.
  Rng rng(55);
  for (int i = 0; i < 7; ++i) {
    // Seven puffs in one colour, with centres within 0.18 w of the middle and radii from 0.18 w to
    // 0.3 w.
    Glow(cr, w / 2 + rng.Uniform(-w * 0.18, w * 0.18), w / 2 + rng.Uniform(-w * 0.18, w * 0.18),
         rng.Uniform(w * 0.18, w * 0.3), Hex(0xB8A890), 0.8);
  }
}

void DrawChevron(cairo_t* cr, double w) {
  const Rgb c = Hex(0x3FC6FF);
  Glow(cr, w / 2, w / 2, w / 2, c, 0.5);
  for (int i = 0; i < 2; ++i) {
    // Two upward chevrons, the second 0.22 w above the first. In the 64 image their ends are 0.12
    // w below y = 35.2 and 21.1, and their apexes 0.1 w above.
    const double y = w * (0.55 - i * 0.22);
    cairo_move_to(cr, w * 0.22, y + w * 0.12);
    cairo_line_to(cr, w / 2, y - w * 0.1);
    cairo_line_to(cr, w * 0.78, y + w * 0.12);
    SetColour(cr, Lighter(c, 0.6));
    cairo_set_line_width(cr, w * 0.08);
    // Round caps and joins soften the ends and the apex of each chevron.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

void DrawWisp(cairo_t* cr, double w, double h, Rgb c) {
  GlowEllipse(cr, w / 2, h / 2, w * 0.48, h * 0.3, 0, c, 0.8);
  // The white core is shifted right to 0.6 w, which gives the wisp a bright head on one side.
  GlowEllipse(cr, w * 0.6, h / 2, w * 0.2, h * 0.12, 0, {1, 1, 1}, 0.9);
}

void DrawBossBurst(cairo_t* cr, double w) {
  const Rgb c = Hex(0xFFD070);
  Glow(cr, w / 2, w / 2, w / 2, c, 0.8);
  Rng rng(77);
  // Twenty-four streaks at random angles. Each is centred 0.22 w out and turned along its angle
  // with a random length, so they scatter outwards from the core.
  for (int i = 0; i < 24; ++i) {
    const double a = rng.Uniform(0, 2 * kPi);
    GlowEllipse(cr, w / 2 + std::cos(a) * w * 0.22, w / 2 + std::sin(a) * w * 0.22,
                rng.Uniform(w * 0.1, w * 0.26), w * 0.015, a, {1, 1, 0.9}, 0.9);
  }
  Glow(cr, w / 2, w / 2, w * 0.2, {1, 1, 1}, 1);
}

void DrawFireball(cairo_t* cr, double w) {
  Rng rng(91);
  Glow(cr, w / 2, w / 2, w / 2, Hex(0xFF5A20), 0.7);
  for (int i = 0; i < 12; ++i) {
    // Twelve blobs offset up to 0.22 w in random directions. Each is a random blend of the two hex
    // colours, which gives a lumpy flame.
    const double a = rng.Uniform(0, 2 * kPi), r = rng.Uniform(0, w * 0.22);
    Glow(cr, w / 2 + std::cos(a) * r, w / 2 + std::sin(a) * r, rng.Uniform(w * 0.12, w * 0.22),
         Mix(Hex(0xFF8A30), Hex(0xFFE070), rng.Uniform(0, 1)), 0.8);
  }
  Glow(cr, w / 2, w / 2, w * 0.15, {1, 1, 0.95}, 1);
}

// Debris chunk of a stage's walls: an angular shard in the stage's stone colour.
void DrawDebris(cairo_t* cr, double w, Rgb stone, int seed) {
  Rng rng(seed);
  // Six vertices at 60-degree steps, each jittered by at most 0.3 rad. Neighbours stay at least
  // 1.05 - 0.6 = 0.45 rad apart, so the vertices keep their order around the centre and the
  // outline cannot cross itself.
  const int n = 6;
  for (int i = 0; i < n; ++i) {
    // The radii run from 0.28 w to 0.46 w, which is 4.5 to 7.4 pixels in the 16 image.
    const double a = i * 2 * kPi / n + rng.Uniform(-0.3, 0.3), r = w * rng.Uniform(0.28, 0.46);
    const double x = w / 2 + r * std::cos(a), y = w / 2 + r * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  SetColour(cr, Hex(0x120C18));
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The outline is stroked first and the path kept for the fill. The fill then covers the inner
  // half of the 1.5-pixel line, leaving only its outer half showing.
  cairo_stroke_preserve(cr);
  // The diagonal gradient runs from light at the top left to dark at the bottom right.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, w);
  AddStop(g, 0, Lighter(stone, 0.35));
  AddStop(g, 1, Darker(stone, 0.3));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

// Each job pairs an output path and size with a drawing lambda. The Strip lambdas use the frame
// index, the Whole lambdas ignore it, and square drawings ignore the height.
void AddEffectImages(std::vector<ImageJob>& jobs) {
  // Every circle, ring and spark drawer indexes kCircleHues with the frame, so the frames these
  // strips pass in must stay below ten.
  jobs.push_back(Strip("img/eff/Circle_Hex.img", 4, 2, 256, 256,
                       [](cairo_t* cr, int f, double w, double) { DrawHexCircle(cr, f, w); }));
  jobs.push_back(Strip("img/eff/circle_naname.img", 4, 2, 256, 256,
                       [](cairo_t* cr, int f, double w, double) { DrawTiltedRing(cr, f, w); }));
  jobs.push_back(Strip("img/eff/eff1.img", 10, 1, 32, 32,
                       [](cairo_t* cr, int f, double w, double) { DrawSpark(cr, f, w); }));
  jobs.push_back(Strip("img/eff/wa.img", 10, 1, 32, 32,
                       [](cairo_t* cr, int f, double w, double) { DrawSmallRing(cr, f, w); }));
  jobs.push_back(Strip("img/eff/Circle_Pnt_ss.img", 4, 2, 64, 64,
                       [](cairo_t* cr, int f, double w, double) { DrawSmallCircle(cr, f, w); }));
  jobs.push_back(Strip("img/eff/circle_emp.img", 5, 2, 128, 128,
                       [](cairo_t* cr, int f, double w, double) { DrawEmpCircle(cr, f, w); }));
  jobs.push_back(Strip("img/eff/circle_light.img", 5, 2, 256, 256,
                       [](cairo_t* cr, int f, double w, double) { DrawLightCircle(cr, f, w); }));
  jobs.push_back(Strip("img/eff/circle_l1.img", 4, 2, 128, 128,
                       [](cairo_t* cr, int f, double w, double) { DrawLightRing(cr, f, w, false); }));
  jobs.push_back(Strip("img/eff/circle_l2.img", 4, 2, 128, 128,
                       [](cairo_t* cr, int f, double w, double) { DrawLightRing(cr, f, w, true); }));
  jobs.push_back(Strip("img/eff/baku_eff.img", 10, 1, 76, 256,
                       [](cairo_t* cr, int f, double w, double h) { DrawBlast(cr, f, w, h); }));
  // A 540-long, 24-thick beam made by rotating the vertical profile.
  jobs.push_back(Whole("img/bullet/quenna_l.img", 540, 24, [](cairo_t* cr, int, double w, double h) {
    DrawHorizontalBeam(cr, w, h, Hex(0xFF5AA0));
  }));
  jobs.push_back(Whole("img/bullet/quenna_lback.img", 560, 96, [](cairo_t* cr, int, double w, double h) {
    DrawSoftBlob(cr, w, h, Hex(0xC03070));
  }));
  jobs.push_back(Whole("img/eff/lazer_body_v2.img", 64, 256, [](cairo_t* cr, int, double w, double h) {
    DrawVerticalBeam(cr, w, h, Hex(0x60E0FF));
  }));
  jobs.push_back(Whole("img/eff/kolva_c.img", 256, 256, [](cairo_t* cr, int, double w, double) {
    DrawSwirl(cr, w, Hex(0x40E0E8));
  }));
  jobs.push_back(Whole("img/eff/dust.img", 64, 64,
                       [](cairo_t* cr, int, double w, double) { DrawDust(cr, w); }));
  jobs.push_back(Whole("img/eff/spup.img", 64, 64,
                       [](cairo_t* cr, int, double w, double) { DrawChevron(cr, w); }));
  jobs.push_back(Whole("img/eff/moya.img", 32, 32, [](cairo_t* cr, int, double w, double h) {
    DrawWisp(cr, w, h, Hex(0x9FB4FF));
  }));
  jobs.push_back(Whole("img/eff/boss_del.img", 256, 256,
                       [](cairo_t* cr, int, double w, double) { DrawBossBurst(cr, w); }));
  jobs.push_back(Whole("img/eff/anchor_eff2.img", 64, 32, [](cairo_t* cr, int, double w, double h) {
    DrawWisp(cr, w, h, Hex(0x40E0E8));
  }));
  jobs.push_back(Whole("img/eff/lazer_body_v.img", 64, 256, [](cairo_t* cr, int, double w, double h) {
    DrawVerticalBeam(cr, w, h, Hex(0xFF60C0));
  }));
  jobs.push_back(Whole("img/eff/ossel_baku.img", 128, 128,
                       [](cairo_t* cr, int, double w, double) { DrawFireball(cr, w); }));
  jobs.push_back(Whole("img/eff/lazer_light.img", 128, 128, [](cairo_t* cr, int, double w, double h) {
    DrawSoftBlob(cr, w, h, Hex(0xFF80D0));
  }));
  jobs.push_back(Whole("img/eff/lazer_body_h.img", 256, 64, [](cairo_t* cr, int, double w, double h) {
    DrawHorizontalBeam(cr, w, h, Hex(0xFF60C0));
  }));
  jobs.push_back(Whole("img/eff/lazer_head.img", 256, 256,
                       [](cairo_t* cr, int, double w, double) { DrawLaserHead(cr, w); }));
  // Paints every pixel of the 640 x 480 image opaque white.
  jobs.push_back(Whole("img/eff/white_out.img", 640, 480, [](cairo_t* cr, int, double, double) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }));
  // Debris of each stage's walls, in the stage's stone colour.
  const Rgb stones[5] = {Hex(0x6A5A7A), Hex(0x7A5A3A), Hex(0x5A6A7A), Hex(0x8AB0C8), Hex(0x5A5050)};
  // The five stones give b1 to b5. Each lambda copies its colour and index, so the seed 400 + i
  // and the colour stay tied to the right file after the loop ends.
  for (int i = 0; i < 5; ++i) {
    const Rgb stone = stones[i];
    jobs.push_back(Whole("img/eff/b" + std::to_string(i + 1) + ".img", 16, 16,
                         [stone, i](cairo_t* cr, int, double w, double) {
                           DrawDebris(cr, w, stone, 400 + i);
                         }));
  }
  jobs.push_back(Whole("img/eff/kolva_eff.img", 48, 48, [](cairo_t* cr, int, double w, double) {
    Glow(cr, w / 2, w / 2, w / 2, Hex(0x40E0E8), 0.7);
    // A four-pointed star filled in a pale tint over the cyan glow.
    StarPath(cr, w / 2, w / 2, w * 0.4, w * 0.08, 4, 0);
    SetColour(cr, {0.85, 1, 1});
    cairo_fill(cr);
  }));
}

}  // namespace assetgen
