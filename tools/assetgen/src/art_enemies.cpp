// Enemies, bosses and items: the fuzzballs and fairies of the waves, the turret,
// the boss sisters peltra and wendri, the extra boss quenna, and the three items.
#include <cmath>
#include <string>

#include "images.h"
#include "paint.h"

namespace assetgen {

namespace {

// The outline colour that every figure in this file uses through Ink.
constexpr Rgb kInk = Hex(0x160C1C);

// Ink strokes the current path and keeps it, so the caller's next fill covers the same shape and
// hides the inner half of the line. The visible outline is therefore half the given width. The
// source is left set to ink, so callers must set a colour or pattern before filling. The line cap
// is whatever an earlier call last set.
void Ink(cairo_t* cr, double width) {
  SetColour(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
}

// A fuzzball: a spiky round puff with one big eye; frames pulse the spikes.
void DrawFuzzball(cairo_t* cr, int frame, Rgb fur, Rgb eye) {
  // pulse repeats every four frames. Frames 0 to 3 give 1, 1.08, 1 and 0.92, which scale all
  // spikes together.
  const double pulse = 1.0 + 0.08 * std::sin(frame * kPi / 2);
  // The cell size is ignored. The drawing uses fixed coordinates for a 32-pixel cell centred on
  // (16, 16).
  Glow(cr, 16, 16, 16, fur, 0.35);
  const int spikes = 14;
  // Twenty-eight points alternate between a tip radius of 12.5 and a notch radius of 9 at pi/14
  // steps. The whole outline turns 0.12 rad more each frame.
  for (int i = 0; i < spikes * 2; ++i) {
    const double a = i * kPi / spikes + frame * 0.12;
    const double r = (i % 2 == 0 ? 12.5 : 9.0) * pulse;
    if (i == 0) cairo_move_to(cr, 16 + r * std::cos(a), 16 + r * std::sin(a));
    else cairo_line_to(cr, 16 + r * std::cos(a), 16 + r * std::sin(a));
  }
  cairo_close_path(cr);
  Ink(cr, 2);
  // The gradient's inner circle sits at (13, 12), up and left of the centre, so the lit side is
  // the upper left.
  cairo_pattern_t* g = cairo_pattern_create_radial(13, 12, 1, 16, 16, 13);
  AddStop(g, 0, Lighter(fur, 0.5));
  AddStop(g, 1, Darker(fur, 0.3));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The eye looks left, towards the players.
  cairo_arc(cr, 13.5, 15, 4.6, 0, 2 * kPi);
  Ink(cr, 1.4);
  SetColour(cr, {1, 1, 0.95});
  cairo_fill(cr);
  cairo_arc(cr, 12.2, 15, 2.4, 0, 2 * kPi);
  SetColour(cr, eye);
  cairo_fill(cr);
  cairo_arc(cr, 11.6, 14.2, 0.8, 0, 2 * kPi);
  SetColour(cr, {1, 1, 1});
  cairo_fill(cr);
}

// Colours for one fairy variant, plus a choice of extra hair shape.
struct FairyStyle {
  Rgb dress, hair, wing, accent;
  // Only 1 and 2 are tested in DrawFairy. Any other value, 0 included, draws just the fringe on
  // the head.
  int hairStyle;  // 0 bob, 1 twin tails, 2 long
};

// A fairy at 64 x 64 facing left: dress, wings beating over the four frames.
void DrawFairy(cairo_t* cr, int frame, const FairyStyle& s) {
  // beat runs 0, 1, 0, -1 over frames 0 to 3. It drives the wings, the hem, the tails, the long
  // hair and the spark.
  const double beat = std::sin(frame * kPi / 2);
  cairo_save(cr);
  // All coordinates below are relative to (32, 34) in the 64 cell, until the final restore.
  cairo_translate(cr, 32, 34);
  Glow(cr, 0, 0, 30, s.wing, 0.25);
  // Wings: two pairs behind the body, their spread follows the beat.
  for (int side = 0; side < 2; ++side) {
    // Each wing gets its own save and restore, so one wing's rotation does not add to the other's.
    // The base angles -0.9 and -0.1 both shift by beat * 0.35, which on frame 1 gives -0.55 and
    // 0.25.
    cairo_save(cr);
    cairo_translate(cr, 5, -6);
    cairo_rotate(cr, (side == 0 ? -0.9 : -0.1) + beat * 0.35);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 8, -18, 24, -20, 22, -6);
    cairo_curve_to(cr, 20, 2, 8, 4, 0, 0);
    cairo_close_path(cr);
    SetColour(cr, Darker(s.wing, 0.5), 0.8);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 22, -14);
    AddStop(g, 0, Lighter(s.wing, 0.5), 0.85);
    AddStop(g, 1, s.wing, 0.45);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
  // Legs and dress.
  cairo_move_to(cr, -2, 10);
  cairo_line_to(cr, 2, 20);
  cairo_move_to(cr, 3, 10);
  cairo_line_to(cr, 7, 19);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  // This round cap stays in effect for every later stroke up to the final restore, including the
  // arm and the tails.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, -1, -10);
  // The hem corners move in opposite directions with the beat. On frame 1 the left corner drops to
  // y 14 and the right rises to 11, so the skirt swings.
  cairo_curve_to(cr, -9, 0, -12, 8, -11, 13 + beat);
  cairo_curve_to(cr, -2, 15, 8, 15, 14, 12 - beat);
  cairo_curve_to(cr, 10, 4, 7, -4, 5, -10);
  cairo_close_path(cr);
  Ink(cr, 1.8);
  cairo_pattern_t* d = cairo_pattern_create_linear(0, -10, 0, 14);
  AddStop(d, 0, Lighter(s.dress, 0.25));
  AddStop(d, 1, Darker(s.dress, 0.25));
  cairo_set_source(cr, d);
  cairo_fill(cr);
  // The accent band follows the hem with half the swing.
  cairo_move_to(cr, -10, 11 + beat * 0.5);
  cairo_curve_to(cr, -2, 13, 8, 13, 13, 10 - beat * 0.5);
  SetColour(cr, s.accent);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Arm reaching forward with a spark.
  cairo_move_to(cr, -2, -6);
  // A 3.2-pixel ink stroke with a 1.6-pixel skin stroke over the same path leaves a 0.8-pixel
  // outline on each side of the arm.
  cairo_line_to(cr, -11, -1);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3.2);
  cairo_stroke_preserve(cr);
  SetColour(cr, Hex(0xF5D5C0));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The spark's radius is 4.5 + beat, which ranges from 3.5 to 5.5.
  Glow(cr, -13, -1, 4.5 + beat, s.accent, 0.9);
  // Head and hair.
  if (s.hairStyle == 1) {
    // t = -1 and t = 1 mirror the two tails around x = 2. They are drawn before the head, so the
    // head covers their roots.
    for (int t = -1; t <= 1; t += 2) {
      cairo_move_to(cr, 2 + t * 6, -20);
      cairo_curve_to(cr, 4 + t * 12, -16, 6 + t * 9, -8, 9 + t * 4, -6 + beat);
      Ink(cr, 1);
      SetColour(cr, s.hair);
      cairo_set_line_width(cr, 3.2);
      cairo_stroke(cr);
    }
  }
  if (s.hairStyle == 2) {
    cairo_move_to(cr, 0, -24);
    cairo_curve_to(cr, 14, -24, 14, -8, 12, -2 + beat);
    cairo_line_to(cr, 4, -8);
    cairo_close_path(cr);
    Ink(cr, 1.4);
    SetColour(cr, s.hair);
    cairo_fill(cr);
  }
  // The head circle comes after all the hair behind it and before the fringe, eye and ornament
  // drawn over it.
  cairo_arc(cr, 1, -17, 7, 0, 2 * kPi);
  Ink(cr, 1.8);
  SetColour(cr, Hex(0xF8DCC8));
  cairo_fill(cr);
  cairo_move_to(cr, -6.5, -16);
  cairo_curve_to(cr, -7, -25, 8, -27, 8.5, -15);
  cairo_curve_to(cr, 5, -19, 0, -20, -3, -17);
  cairo_close_path(cr);
  Ink(cr, 1.2);
  SetColour(cr, s.hair);
  cairo_fill(cr);
  cairo_arc(cr, -2.2, -16, 1.3, 0, 2 * kPi);
  SetColour(cr, kInk);
  cairo_fill(cr);
  cairo_arc(cr, 5, -22, 1.8, 0, 2 * kPi);
  SetColour(cr, s.accent);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The field turret: a brass eye in an armoured socket; the iris sweeps, the lens glows.
void DrawTurret(cairo_t* cr, int frame) {
  const Rgb shell = Hex(0x5C5470), brass = Hex(0xC89B4A), lens = Hex(0xFF5A7A);
  // An eight-sided shell of radius 14 centred in the 32 cell.
  PolygonPath(cr, 16, 16, 14, 8, kPi / 8);
  Ink(cr, 2);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 2, 0, 30);
  AddStop(g, 0, Lighter(shell, 0.3));
  AddStop(g, 1, Darker(shell, 0.4));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Eight brass studs at radius 11, 45 degrees apart, starting at pi/8.
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4 + kPi / 8;
    cairo_arc(cr, 16 + 11 * std::cos(a), 16 + 11 * std::sin(a), 1.1, 0, 2 * kPi);
    SetColour(cr, brass);
    cairo_fill(cr);
  }
  cairo_arc(cr, 16, 16, 8, 0, 2 * kPi);
  Ink(cr, 1.5);
  SetColour(cr, Hex(0x1A1426));
  cairo_fill(cr);
  // The lens circles 3 pixels around the socket centre, a quarter turn per frame. Frame 0 puts it
  // at (13, 16), frame 1 at (16, 13), frame 2 at (19, 16) and frame 3 at (16, 19). Because y grows
  // downwards, sin(-pi/2) = -1 moves it up.
  const double a = -kPi + frame * kPi / 2;
  const double ex = 16 + 3 * std::cos(a), ey = 16 + 3 * std::sin(a);
  Glow(cr, ex, ey, 7, lens, 0.7);
  cairo_arc(cr, ex, ey, 3, 0, 2 * kPi);
  SetColour(cr, Lighter(lens, 0.4));
  cairo_fill(cr);
  // A small white highlight up and left of the lens centre.
  cairo_arc(cr, ex - 0.8, ey - 0.8, 1, 0, 2 * kPi);
  SetColour(cr, {1, 1, 1});
  cairo_fill(cr);
}

// peltra: the elder sister, a witch of violet and gold with a wide hat and a tome.
void DrawPeltra(cairo_t* cr, int frame) {
  const Rgb robe = Hex(0x6A3FB8), robeDark = Hex(0x2C1850), gold = Hex(0xF2C35B),
            hair = Hex(0xE9E2F5), skin = Hex(0xF6D8C6), orb = Hex(0xC77DFF);
  // sway runs 0, 1, 0, -1 over frames 0 to 3.
  const double sway = std::sin(frame * kPi / 2);
  cairo_save(cr);
  // All coordinates below are relative to (30, 32) in the 60 cell.
  cairo_translate(cr, 30, 32);
  Glow(cr, 0, 0, 30, orb, 0.3);
  // Robe flaring below, its hem waving.
  cairo_move_to(cr, -4, -8);
  // The two hem corners move by 2 * sway in opposite directions.
  cairo_curve_to(cr, -10, 2, -18, 12, -20 + sway * 2, 22);
  cairo_curve_to(cr, -8, 19, 4, 24, 14 - sway * 2, 20);
  cairo_curve_to(cr, 10, 10, 8, 0, 6, -8);
  cairo_close_path(cr);
  Ink(cr, 2);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -8, 0, 22);
  AddStop(g, 0, robe);
  AddStop(g, 1, robeDark);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The gold trim retraces the hem 2 pixels higher with the same sway offsets, so it follows the
  // moving edge.
  cairo_move_to(cr, -19 + sway * 2, 20);
  cairo_curve_to(cr, -8, 17, 4, 22, 13 - sway * 2, 18);
  SetColour(cr, gold);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Long pale hair behind.
  cairo_move_to(cr, 2, -16);
  cairo_curve_to(cr, 12, -12, 12, 2, 10 + sway, 8);
  cairo_line_to(cr, 3, -4);
  cairo_close_path(cr);
  Ink(cr, 1.4);
  SetColour(cr, hair);
  cairo_fill(cr);
  // Face (looking left).
  cairo_arc(cr, 0, -13, 6, 0, 2 * kPi);
  Ink(cr, 1.8);
  SetColour(cr, skin);
  cairo_fill(cr);
  cairo_arc(cr, -2.6, -12.5, 1.2, 0, 2 * kPi);
  SetColour(cr, Hex(0x7A2FB0));
  cairo_fill(cr);
  // The hat: broad brim, tall bent crown.
  cairo_move_to(cr, -14, -17);
  cairo_curve_to(cr, -6, -21, 8, -21, 15, -16);
  cairo_curve_to(cr, 8, -19, -6, -19, -14, -17);
  cairo_close_path(cr);
  Ink(cr, 2);
  SetColour(cr, robeDark);
  cairo_fill(cr);
  cairo_move_to(cr, -6, -19);
  cairo_curve_to(cr, -4, -26, 2, -30, 10 + sway * 2, -29);
  cairo_curve_to(cr, 4, -25, 5, -22, 7, -19);
  cairo_close_path(cr);
  Ink(cr, 2);
  SetColour(cr, robe);
  cairo_fill(cr);
  // A gold band where the crown meets the brim.
  cairo_move_to(cr, -5.5, -20);
  cairo_line_to(cr, 6.5, -20);
  SetColour(cr, gold);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // The tome held forward, with a floating orb that pulses.
  cairo_save(cr);
  cairo_translate(cr, -11, 0);
  cairo_rotate(cr, -0.2);
  cairo_rectangle(cr, -5, -4, 10, 8);
  Ink(cr, 1.6);
  SetColour(cr, Hex(0x8A2F3F));
  cairo_fill(cr);
  cairo_rectangle(cr, -4, -3, 1.5, 6);
  SetColour(cr, gold);
  cairo_fill(cr);
  cairo_restore(cr);
  // pulse runs 4, 5.4, 4, 2.6. The glow uses 2.4 times it (9.6 to about 13) and the white core 0.6
  // times it.
  const double pulse = 4 + 1.4 * std::sin(frame * kPi / 2);
  Glow(cr, -20, -8, pulse * 2.4, orb, 0.8);
  cairo_arc(cr, -20, -8, pulse * 0.6, 0, 2 * kPi);
  SetColour(cr, {1, 0.95, 1});
  cairo_fill(cr);
  cairo_restore(cr);
}

// wendri: the younger sister, a wind spirit in green with leaf wings and a fan.
void DrawWendri(cairo_t* cr, int frame) {
  const Rgb dress = Hex(0x2FA36B), dressDark = Hex(0x0E4A36), wing = Hex(0xA8F0C8),
            hair = Hex(0xF0B64A), skin = Hex(0xF6D8C6), fan = Hex(0xE8F8F0);
  // beat runs 0, 1, 0, -1 and shifts both wings, the petals, the tails and the fan.
  const double beat = std::sin(frame * kPi / 2);
  cairo_save(cr);
  cairo_translate(cr, 30, 31);
  Glow(cr, 0, 0, 30, wing, 0.28);
  for (int side = 0; side < 2; ++side) {
    cairo_save(cr);
    cairo_translate(cr, 4, -6);
    // Base angles of -0.7 and 0.2 rad, both shifted by beat * 0.3. Each wing is restored before
    // the next.
    cairo_rotate(cr, (side ? 0.2 : -0.7) + beat * 0.3);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 10, -6, 24, -10, 26, -2);
    cairo_curve_to(cr, 20, 2, 10, 4, 0, 0);
    cairo_close_path(cr);
    SetColour(cr, Darker(wing, 0.5), 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke_preserve(cr);
    SetColour(cr, wing, 0.6);
    cairo_fill(cr);
    // A thin translucent white vein along each wing.
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, 22, -3);
    SetColour(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // Dress as layered petals.
  for (int layer = 0; layer < 2; ++layer) {
    const double s = 1.0 - layer * 0.25;
    cairo_move_to(cr, -3, -8);
    cairo_curve_to(cr, -12 * s, 4, -16 * s, 14, -12 * s - beat, 20 * s);
    cairo_curve_to(cr, -4, 16 * s, 4, 22 * s, 12 * s + beat, 18 * s);
    cairo_curve_to(cr, 10 * s, 8, 6, 0, 5, -8);
    cairo_close_path(cr);
    Ink(cr, 1.8);
    SetColour(cr, layer == 0 ? dressDark : dress);
    cairo_fill(cr);
  }
  // Twin tails streaming back (to the right: she faces left).
  for (int t = 0; t < 2; ++t) {
    cairo_move_to(cr, 4, -18 + t * 4);
    cairo_curve_to(cr, 14, -20 + t * 6 + beat * 2, 18, -10 + t * 6, 22, -6 + t * 8 + beat * 2);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, hair);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // The head follows the tails so it covers where they start.
  cairo_arc(cr, 0, -14, 6.2, 0, 2 * kPi);
  Ink(cr, 1.8);
  SetColour(cr, skin);
  cairo_fill(cr);
  cairo_move_to(cr, -6.5, -14);
  cairo_curve_to(cr, -6, -23, 7, -24, 6.8, -13);
  cairo_curve_to(cr, 3, -17, -2, -18, -6.5, -14);
  Ink(cr, 1.2);
  SetColour(cr, hair);
  cairo_fill(cr);
  cairo_arc(cr, -2.6, -13.2, 1.2, 0, 2 * kPi);
  SetColour(cr, Hex(0x157A4A));
  cairo_fill(cr);
  // The open fan, tilted with the beat.
  cairo_save(cr);
  cairo_translate(cr, -12, -2);
  cairo_rotate(cr, -0.5 + beat * 0.25);
  cairo_move_to(cr, 0, 0);
  // The arc runs anticlockwise from -0.3 to -2.2 rad, and closing the path back to the pivot makes
  // a 1.9-rad wedge.
  cairo_arc_negative(cr, 0, 0, 11, -0.3, -2.2);
  cairo_close_path(cr);
  Ink(cr, 1.6);
  SetColour(cr, fan);
  cairo_fill(cr);
  // Five ribs at 0.475-rad steps: -2.2, -1.725, -1.25, -0.775 and -0.3. The first and last lie on
  // the wedge's straight edges.
  for (int i = 0; i < 5; ++i) {
    const double a = -2.2 + i * 0.475;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 11 * std::cos(a), 11 * std::sin(a));
  }
  SetColour(cr, dress);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Two restores: the first ends the fan's transform, the second the figure's.
  cairo_restore(cr);
}

// quenna: queen of the inverted moon, 120 x 120: a crescent halo behind her, silver
// hair, a gown of night and rose, ribbons that drift over the four frames.
void DrawQuenna(cairo_t* cr, int frame) {
  const Rgb gown = Hex(0x2A1B4A), rose = Hex(0xE0508C), silver = Hex(0xE6E8F4),
            halo = Hex(0xFFE9A8), skin = Hex(0xF4DCD0);
  // All motion uses ph, a quarter turn per frame, so it repeats every four frames.
  const double ph = frame * kPi / 2;
  cairo_save(cr);
  // All coordinates below are relative to (60, 62) in the 120 cell.
  cairo_translate(cr, 60, 62);
  Glow(cr, 0, -8, 58, rose, 0.3);
  // Inverted crescent halo, turning slowly.
  cairo_save(cr);
  // Turning by pi flips the crescent upside down, and the sine rocks it by up to 0.08 rad.
  cairo_rotate(cr, kPi + 0.08 * std::sin(ph));
  // The outer arc has radius 38 about (0, 8). The path then returns along a radius-32 arc about
  // (0, 16). The lower centre and smaller radius leave a thin band between the two arcs, which
  // forms the crescent.
  cairo_arc(cr, 0, 8, 38, 0.35, kPi - 0.35);
  cairo_arc_negative(cr, 0, 16, 32, kPi - 0.45, 0.45);
  cairo_close_path(cr);
  SetColour(cr, Darker(halo, 0.5), 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  // The radial gradient spans radii 24 to 40 about the outer arc's centre. It shades from white at
  // the inner edge to the halo colour at the rim.
  cairo_pattern_t* hg = cairo_pattern_create_radial(0, 8, 24, 0, 8, 40);
  AddStop(hg, 0, {1, 1, 1}, 0.95);
  AddStop(hg, 1, halo, 0.85);
  cairo_set_source(cr, hg);
  cairo_fill(cr);
  cairo_pattern_destroy(hg);
  cairo_restore(cr);
  // Six lights, 60 degrees apart, on an ellipse 44 wide and 30 tall around (0, -10). The whole set
  // turns pi/8 per frame.
  for (int i = 0; i < 6; ++i) {
    const double a = ph * 0.25 + i * kPi / 3;
    Glow(cr, 44 * std::cos(a), -10 + 30 * std::sin(a), 5, halo, 0.8);
  }
  // Ribbons.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, side * 8, -2);
    for (int i = 1; i <= 6; ++i) {
      cairo_line_to(cr, side * (8 + i * 7), -2 + i * 7 + 4 * std::sin(ph + i * 0.9 + side));
    }
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, rose);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
  }
  // Hair mass behind the figure.
  cairo_move_to(cr, -10, -36);
  cairo_curve_to(cr, -26, -26, -24, 4, -20 + 2 * std::sin(ph), 24);
  cairo_line_to(cr, 20 - 2 * std::sin(ph), 24);
  cairo_curve_to(cr, 24, 4, 26, -26, 10, -36);
  cairo_close_path(cr);
  Ink(cr, 2.5);
  SetColour(cr, silver);
  cairo_fill(cr);
  // Gown, a long bell that ends in a point.
  cairo_move_to(cr, -8, -14);
  cairo_curve_to(cr, -18, 6, -28, 30, -26, 48);
  cairo_curve_to(cr, -10, 42, 0, 56 + 2 * std::sin(ph), 4, 50);
  cairo_curve_to(cr, 12, 42, 24, 46, 26, 48);
  cairo_curve_to(cr, 28, 30, 18, 6, 8, -14);
  cairo_close_path(cr);
  Ink(cr, 2.5);
  cairo_pattern_t* gg = cairo_pattern_create_linear(0, -14, 0, 50);
  AddStop(gg, 0, Mix(gown, rose, 0.35));
  AddStop(gg, 1, gown);
  cairo_set_source(cr, gg);
  cairo_fill(cr);
  cairo_pattern_destroy(gg);
  // Stars scattered in the gown.
  Rng rng(8);
  for (int i = 0; i < 10; ++i) {
    Glow(cr, rng.Uniform(-18, 18), rng.Uniform(4, 42), rng.Uniform(1.5, 3), halo,
         0.5 + 0.5 * std::sin(ph + i));
  }
  cairo_move_to(cr, -9, -12);
  cairo_line_to(cr, 0, 2);
  cairo_line_to(cr, 9, -12);
  SetColour(cr, rose);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // Face, fringe, crown.
  cairo_arc(cr, 0, -26, 10, 0, 2 * kPi);
  Ink(cr, 2.2);
  SetColour(cr, skin);
  cairo_fill(cr);
  cairo_move_to(cr, -11, -26);
  cairo_curve_to(cr, -11, -40, 11, -40, 11, -26);
  cairo_curve_to(cr, 6, -31, 2, -30, 0, -28);
  cairo_curve_to(cr, -3, -31, -7, -30, -11, -26);
  Ink(cr, 1.6);
  SetColour(cr, silver);
  cairo_fill(cr);
  // The eyes are 3.2-pixel horizontal dashes centred at x = -4.2 and 4.2.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, s * 4.2 - 1.6, -24);
    cairo_line_to(cr, s * 4.2 + 1.6, -24);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // A seven-point zigzag crown whose peaks reach -44, -46 and -44, with a rose glow at the middle
  // peak.
  cairo_move_to(cr, -8, -36);
  cairo_line_to(cr, -6, -44);
  cairo_line_to(cr, -3, -38);
  cairo_line_to(cr, 0, -46);
  cairo_line_to(cr, 3, -38);
  cairo_line_to(cr, 6, -44);
  cairo_line_to(cr, 8, -36);
  cairo_close_path(cr);
  Ink(cr, 1.6);
  SetColour(cr, halo);
  cairo_fill(cr);
  Glow(cr, 0, -41, 3.5, rose, 1.0);
  // Hands raised, a sphere of moonlight between them.
  const double orb = 7 + 1.5 * std::sin(ph);
  Glow(cr, 0, 12, orb * 2.6, rose, 0.7);
  Glow(cr, 0, 12, orb, {1, 1, 1}, 1.0);
  cairo_restore(cr);
}

// Items: image 0 the body (a gem with its letter), image 1 a ring turned over it.
void DrawItem(cairo_t* cr, int frame, Rgb c, const std::string& letter) {
  // Frame 0 draws the gem. Every other frame draws the ring.
  if (frame == 0) {
    Glow(cr, 17.5, 17.5, 17, c, 0.45);
    PolygonPath(cr, 17.5, 17.5, 11.5, 6, 0);
    Ink(cr, 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 29);
    AddStop(g, 0, Lighter(c, 0.6));
    AddStop(g, 0.5, c);
    AddStop(g, 1, Darker(c, 0.35));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Labels longer than one character shrink from 14 to 9. The text position is lowered by 0.38
    // of the size from the centre: 22.82 for a single letter, 20.92 for "1UP".
    const double size = letter.size() > 1 ? 9 : 14;
    OutlinedText(cr, letter, 17.5, 17.5 + size * 0.38, size, {1, 1, 1}, Darker(c, 0.7), 1.6,
                 Align::kCentre);
  } else {
    for (int i = 0; i < 4; ++i) {
      const double a = i * kPi / 2;
      // Each arc covers a quarter turn less 0.2 rad at both ends. This leaves four 0.4-rad gaps
      // centred on the axes.
      cairo_arc(cr, 17.5, 17.5, 15, a + 0.2, a + kPi / 2 - 0.2);
      // cairo_arc joins its start to the current point with a line. Starting a new sub-path keeps
      // the next arc from being tied to this one's end.
      cairo_new_sub_path(cr);
    }
    SetColour(cr, Darker(c, 0.6), 0.9);
    cairo_set_line_width(cr, 3);
    // A wide dark stroke under a narrow light stroke along the same four arcs.
    cairo_stroke_preserve(cr);
    SetColour(cr, Lighter(c, 0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // The sparkles sit at pi/4 offsets, the midpoints of the arcs. The first is at about (28.1,
    // 28.1).
    for (int i = 0; i < 4; ++i) {
      const double a = i * kPi / 2 + kPi / 4;
      Glow(cr, 17.5 + 15 * std::cos(a), 17.5 + 15 * std::sin(a), 3, {1, 1, 1}, 0.9);
    }
  }
}

}  // namespace

// The drawers here ignore the passed width and height and use fixed coordinates. The cell sizes
// below must therefore match what each drawer assumes: 32, 64, 60, 120 and 35.
void AddEnemyImages(std::vector<ImageJob>& jobs) {
  jobs.push_back(Strip("img/enemy/kedama.img", 4, 1, 32, 32, [](cairo_t* cr, int f, double, double) {
    DrawFuzzball(cr, f, Hex(0xC85A9A), Hex(0x7A1030));
  }));
  jobs.push_back(Strip("img/enemy/kedama2.img", 4, 1, 32, 32, [](cairo_t* cr, int f, double, double) {
    DrawFuzzball(cr, f, Hex(0x6A8ACF), Hex(0x1A2A6A));
  }));
  // Three fairy variants, one for each hairStyle value 0, 1 and 2.
  const FairyStyle fairies[3] = {
      {Hex(0x4A7FD0), Hex(0x2D3A7A), Hex(0x9FD8FF), Hex(0xFFF07A), 0},
      {Hex(0xD05A5A), Hex(0x5A2A1A), Hex(0xFFC2A0), Hex(0xFFE0A0), 1},
      {Hex(0x8C5AD0), Hex(0xE8E0F0), Hex(0xE0B0FF), Hex(0x9AFFE0), 2},
  };
  for (int i = 0; i < 3; ++i) {
    // The style is copied into the lambda, so each job keeps its own colours after the loop ends.
    const FairyStyle style = fairies[i];
    jobs.push_back(Strip("img/enemy/yousei" + std::to_string(i + 1) + ".img", 4, 1, 64, 64,
                         [style](cairo_t* cr, int f, double, double) { DrawFairy(cr, f, style); }));
  }
  jobs.push_back(Strip("img/enemy/yousei.img", 4, 1, 32, 32,
                       [](cairo_t* cr, int f, double, double) { DrawTurret(cr, f); }));
  jobs.push_back(Strip("img/char/peltra.img", 4, 1, 60, 60,
                       [](cairo_t* cr, int f, double, double) { DrawPeltra(cr, f); }));
  jobs.push_back(Strip("img/char/wendri.img", 4, 1, 60, 60,
                       [](cairo_t* cr, int f, double, double) { DrawWendri(cr, f); }));
  jobs.push_back(Strip("img/char/quenna.img", 4, 1, 120, 120,
                       [](cairo_t* cr, int f, double, double) { DrawQuenna(cr, f); }));
  // Two frames per item, gem and ring. The three-character "1UP" gets the smaller text size.
  jobs.push_back(Strip("img/item/p0.img", 2, 1, 35, 35, [](cairo_t* cr, int f, double, double) {
    DrawItem(cr, f, Hex(0x3FC6FF), "S");
  }));
  jobs.push_back(Strip("img/item/p1.img", 2, 1, 35, 35, [](cairo_t* cr, int f, double, double) {
    DrawItem(cr, f, Hex(0xFF6A3A), "P");
  }));
  jobs.push_back(Strip("img/item/p2.img", 2, 1, 35, 35, [](cairo_t* cr, int f, double, double) {
    DrawItem(cr, f, Hex(0x5AE07A), "1UP");
  }));
}

}  // namespace assetgen
