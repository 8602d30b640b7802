// The two player characters and what belongs to them: sprites, attack poses, the
// companion dorrum, shots, the special area, anchor and chain, options, and the
// status band images (level, lives, continues, charge).
#include <cmath>
#include <string>

#include "images.h"
#include "paint.h"

namespace assetgen {

namespace {

// bexa: ember red coat, gold trim, chestnut hair; kolva: deep teal armour, brass.
struct PilotPalette {
  // Eight colours per pilot, filled by position in the brace lists below, so reordering these
  // fields silently swaps colours in both kBexa and kKolva.
  Rgb coat, coatDark, trim, hair, skin, board, engine, scarf;
};
// Values follow field order: coat, coatDark, trim, hair, skin, board, engine, scarf; the
// DrawOption, charge and life images also read these constants directly.
constexpr PilotPalette kBexa = {Hex(0xD8343C), Hex(0x6E1420), Hex(0xF6C453), Hex(0x8A3B1E),
                                Hex(0xF6D2B4), Hex(0x3A2E4E), Hex(0xFF9A3C), Hex(0xFFD257)};
constexpr PilotPalette kKolva = {Hex(0x1F8C8C), Hex(0x0C3B46), Hex(0xD9A24A), Hex(0xE8EEF2),
                                 Hex(0xF0D0B8), Hex(0x2A3A52), Hex(0x6CF2FF), Hex(0x9FE8E0)};
// Outline colour for every stroke in this file, whether it goes through InkStroke or a direct
// SetColour.
constexpr Rgb kInk = Hex(0x160C1C);

// Strokes the current path in kInk and keeps it, so the caller can fill the same shape next; that
// fill covers the inner half of the line, leaving about half the width as a visible outline. The
// width and round join stay in the cairo state for later strokes until the caller restores.
void InkStroke(cairo_t* cr, double width) {
  SetColour(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The preserve is required: every caller fills straight after, and a plain stroke would leave an
  // empty path.
  cairo_stroke_preserve(cr);
}

// One flying pilot at 48 x 48, facing right. row 0 level, 1 climbing, 2 diving;
// frame animates the scarf (or chains), the hair and the engine flame.
void DrawPilot(cairo_t* cr, const PilotPalette& p, bool anchorRider, int row, int frame) {
  // Tilt in radians: row 1 turns by -0.24, nose up because cairo's y grows downward; row 2 turns
  // by +0.24; any other row is level.
  const double tilt = row == 1 ? -0.24 : row == 2 ? 0.24 : 0.0;
  // Frames 0..3 give phase 0, π/2, π, 3π/2, so sin(phase) runs 0, 1, 0, -1 and the four-frame loop
  // wraps without a jump.
  const double phase = frame * kPi / 2;
  cairo_save(cr);
  // Every coordinate below is relative to (24, 25), near the middle of the 48 x 48 cell, and the
  // tilt turns the whole figure about this point; the save is paired with the restore at the end.
  cairo_translate(cr, 24, 25);
  cairo_rotate(cr, tilt);

  // Engine flame behind the board.
  const double flame = 7 + 2.5 * std::sin(phase) + (row == 1 ? 2 : 0);
  // Flame length is 7 ± 2.5 (4.5..9.5), plus 2 while climbing; for example frame 1 on row 1 gives
  // 11.5. The centre moves back by 0.4 × flame, so a longer flame reaches further behind the
  // board.
  GlowEllipse(cr, -17 - flame * 0.4, 7, flame, 3.2, 0, p.engine, 0.9);
  GlowEllipse(cr, -16, 7, 4, 1.8, 0, {1, 1, 1}, 0.9);

  // Trailing scarf (bexa) or chain links (kolva), waving with the frame.
  if (!anchorRider) {
    // Scarf polyline from the shoulder (1, -8) back through five points 4.2 apart. Each point
    // sinks 0.6 and waves ±2.2, with the wave offset by 1.1 rad per point so it travels along the
    // scarf. Climbing adds 0.5 × i, so the tail hangs lower; diving lifts it.
    cairo_move_to(cr, 1, -8);
    for (int i = 1; i <= 5; ++i) {
      const double x = 1 - i * 4.2, y = -8 + i * 0.6 + 2.2 * std::sin(phase + i * 1.1) + (row == 1 ? i * 0.5 : row == 2 ? -i * 0.5 : 0);
      cairo_line_to(cr, x, y);
    }
    // The round cap stays in the state and also rounds the later arm stroke, until the restore at
    // the end.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 5);
    // Two passes over one path, 5 px ink and then 3 px scarf colour, leave a 1 px outline on each
    // side.
    cairo_stroke_preserve(cr);
    SetColour(cr, p.scarf);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  } else {
    // Four links, each an ellipse made by scaling a circle to 0.6 height; x steps back 4.5 (-3,
    // -7.5, -12, -16.5) and y drops 0.8 per link, plus a ±1.6 wave.
    for (int i = 0; i < 4; ++i) {
      const double x = -3 - i * 4.5, y = -4 + 1.6 * std::sin(phase + i * 1.3) + i * 0.8;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, 1.0, 0.6);
      cairo_arc(cr, 0, 0, 2.4, 0, 2 * kPi);
      // The path keeps its squashed shape, but restoring before the stroke draws the line at an
      // even width rather than a width scaled to 0.6.
      cairo_restore(cr);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 2.6);
      cairo_stroke_preserve(cr);
      SetColour(cr, p.trim);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
  }

  // The board: a long hull with a bright stripe.
  cairo_move_to(cr, -19, 5);
  // Hull: the top edge bows from the tail (-19, 5) to the nose (21, 6), then the bottom edge
  // returns to (-19, 9).
  cairo_curve_to(cr, -8, 2.5, 10, 2.5, 21, 6);
  cairo_curve_to(cr, 14, 11, -8, 11, -19, 9);
  cairo_close_path(cr);
  // Ink first and the fill on top, so only about 1 px of the 2 px outline shows outside the hull.
  InkStroke(cr, 2);
  SetColour(cr, p.board);
  cairo_fill(cr);
  cairo_move_to(cr, -15, 6.6);
  cairo_line_to(cr, 15, 6.4);
  // The stripe tells the riders apart: the anchor rider gets the engine colour, the other gets
  // trim.
  SetColour(cr, anchorRider ? p.engine : p.trim, 0.95);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);

  // Body: a leaning coat with a flared hem.
  cairo_move_to(cr, -3, 5);
  cairo_curve_to(cr, -6, -2, -3, -9, 2, -10);
  cairo_curve_to(cr, 7, -10, 9, -5, 9, 0);
  cairo_line_to(cr, 11, 5);
  cairo_close_path(cr);
  InkStroke(cr, 2);
  // The gradient spans the coat's own height, y -10 at the shoulders to 5 at the hem, going from a
  // lightened coat colour to coatDark.
  cairo_pattern_t* coat = cairo_pattern_create_linear(0, -10, 0, 5);
  AddStop(coat, 0, Lighter(p.coat, 0.15));
  AddStop(coat, 1, p.coatDark);
  cairo_set_source(cr, coat);
  cairo_fill(cr);
  // The fill has been issued, so the pattern can be released here.
  cairo_pattern_destroy(coat);
  // Belt / breastplate trim.
  cairo_move_to(cr, -2, -1);
  cairo_line_to(cr, 9, -1);
  SetColour(cr, p.trim);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Forward arm holding the board's nose.
  cairo_move_to(cr, 6, -6);
  cairo_line_to(cr, 13, 1);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 4);
  // This round cap carries on to the later strokes, including the slung anchor, until the final
  // restore.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  SetColour(cr, p.coat);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);

  // Head with hair swept back.
  const double hx = 5, hy = -15;
  // Hair is a zigzag polygon built back from above the head. Each pass adds an outer tip that
  // waves by 1.4 sin(...) and an inner notch that stays still; for i = 0 the tip is at (-4, -18 +
  // wave). The head circle drawn next covers the roots.
  cairo_move_to(cr, hx - 2, hy - 5);
  for (int i = 0; i < 3; ++i) {
    const double wave = 1.4 * std::sin(phase + i * 0.9);
    cairo_line_to(cr, hx - 9 - i * 2.5, hy - 3 + i * 2.8 + wave);
    cairo_line_to(cr, hx - 5 - i * 1.5, hy - 1 + i * 2.6);
  }
  cairo_line_to(cr, hx, hy + 3);
  cairo_close_path(cr);
  InkStroke(cr, 1.6);
  SetColour(cr, p.hair);
  cairo_fill(cr);
  // The face is drawn after the hair, so it overlaps the hair where the two meet.
  cairo_arc(cr, hx, hy, 5.2, 0, 2 * kPi);
  InkStroke(cr, 1.8);
  SetColour(cr, p.skin);
  cairo_fill(cr);
  if (anchorRider) {
    // Kolva's diving cap with a brass rim and visor.
    cairo_arc(cr, hx, hy - 0.5, 5.6, kPi, 2 * kPi);
    cairo_close_path(cr);
    InkStroke(cr, 1.6);
    SetColour(cr, p.coat);
    cairo_fill(cr);
    cairo_move_to(cr, hx - 6, hy - 0.3);
    cairo_line_to(cr, hx + 6.5, hy - 0.3);
    SetColour(cr, p.trim);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  } else {
    // Bexa's fringe and a gold hair pin.
    cairo_move_to(cr, hx - 5, hy - 1);
    cairo_curve_to(cr, hx - 4, hy - 7, hx + 4, hy - 8, hx + 5.5, hy - 2);
    cairo_line_to(cr, hx + 1, hy - 3);
    cairo_close_path(cr);
    SetColour(cr, p.hair);
    cairo_fill(cr);
    cairo_arc(cr, hx - 3, hy - 4, 1.4, 0, 2 * kPi);
    SetColour(cr, p.trim);
    cairo_fill(cr);
  }
  // The eye looks ahead.
  cairo_arc(cr, hx + 2.6, hy + 0.6, 1.1, 0, 2 * kPi);
  SetColour(cr, kInk);
  cairo_fill(cr);

  // The anchor is drawn last, over the coat and head, in a nested save so its -0.5 rad turn
  // affects only the anchor.
  if (anchorRider) {
    // The anchor slung on the back, shank across the shoulders.
    cairo_save(cr);
    cairo_translate(cr, -4, -4);
    cairo_rotate(cr, -0.5);
    cairo_move_to(cr, 0, -7);
    cairo_line_to(cr, 0, 6);
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, 4, -4);
    cairo_move_to(cr, -5, 3);
    cairo_curve_to(cr, -4, 7, 4, 7, 5, 3);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, p.trim);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // Undoes the translate and the tilt, and resets line width, cap and join, so the next drawing in
  // the same cell starts clean.
  cairo_restore(cr);
}

// Bexa's attack poses: arm forward, a spell sigil growing in front of the hand.
void DrawAttackPose(cairo_t* cr, int frame) {
  // Reuses the level pose with the same frame, then works in plain cell coordinates because
  // DrawPilot restored its transform. The sigil radius is 3 + 1.6 × frame (3 at frame 0, 7.8 at
  // frame 3), its glow is 2.2 times that, and it turns by 0.4 rad per frame.
  DrawPilot(cr, kBexa, false, 0, frame);
  const double r = 3 + frame * 1.6;
  Glow(cr, 40, 26, r * 2.2, kBexa.engine, 0.8);
  cairo_save(cr);
  cairo_translate(cr, 40, 26);
  cairo_rotate(cr, frame * 0.4);
  StarPath(cr, 0, 0, r, r * 0.45, 4, 0);
  SetColour(cr, {1, 0.95, 0.8});
  cairo_fill(cr);
  cairo_restore(cr);
}

// dorrum: a great spectral whale that swims behind bexa. Shown frames bob and
// breathe; striking frames open the jaw and surge forward in a burst of light.
void DrawDorrum(cairo_t* cr, int frame, bool striking) {
  const Rgb body = Hex(0x5B6BD8), belly = Hex(0xBFD0FF), glow = Hex(0x8FA8FF), eye = Hex(0xFFE27A);
  // Only the idle frames bob: frames 0..3 give 0, 3, 0, -3 px.
  const double bob = striking ? 0 : 3 * std::sin(frame * kPi / 2);
  // Striking frames move forward by 6 px for each step below frame 3: frame 3 gives 0 and frame 0
  // gives 18.
  const double surge = striking ? (3 - frame) * 6.0 : 0;  // frame 3 is shown first
  // Jaw angle in radians: when striking it opens from 0.12 at frame 3 to 0.42 at frame 0; when
  // idle it breathes between 0.02 and 0.06.
  const double jaw = striking ? 0.12 + 0.1 * (3 - frame) : 0.04 + 0.02 * std::sin(frame * kPi / 2);
  cairo_save(cr);
  // The body is placed around (75, 78) in the 150 x 150 cell, and every later coordinate is
  // relative to it.
  cairo_translate(cr, 75 + surge, 78 + bob);
  Glow(cr, 0, 0, 72, glow, striking ? 0.55 : 0.35);
  // Tail flukes, swaying.
  const double sway = 6 * std::sin(frame * kPi / 2 + 1);
  // Flukes sway by ±6 with a +1 rad phase, so the tail never moves in step with the bob.
  cairo_move_to(cr, -40, 0);
  cairo_curve_to(cr, -52, -4, -58, -18 + sway, -68, -26 + sway);
  cairo_curve_to(cr, -62, -10 + sway, -62, 8 + sway, -68, 22 + sway);
  cairo_curve_to(cr, -58, 14, -52, 6, -40, 6);
  cairo_close_path(cr);
  InkStroke(cr, 2.5);
  SetColour(cr, Darker(body, 0.15), 0.95);
  cairo_fill(cr);
  // Upper body.
  cairo_move_to(cr, -44, 2);
  cairo_curve_to(cr, -40, -30, 20, -44, 52, -16);
  // Jaw × 20 lifts the upper lip's end, so the mouth gapes from above too; at jaw 0.42 the corner
  // rises 8.4 px.
  cairo_curve_to(cr, 60, -8, 62, -2, 62, 2 - jaw * 20);
  cairo_line_to(cr, 10, 6);
  cairo_curve_to(cr, -10, 8, -30, 8, -44, 2);
  cairo_close_path(cr);
  InkStroke(cr, 2.5);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -40, 0, 8);
  AddStop(g, 0, Lighter(body, 0.2));
  AddStop(g, 1, body);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Lower jaw and belly, hinged at the mouth.
  cairo_save(cr);
  // The hinge (10, 6) is the point where the upper body's lower edge ends, so the jaw turns about
  // the mouth joint. The throat grooves are drawn inside this frame and turn with the jaw.
  cairo_translate(cr, 10, 6);
  cairo_rotate(cr, jaw);
  cairo_move_to(cr, -54, -4);
  cairo_curve_to(cr, -30, 22, 20, 22, 50, 2);
  cairo_line_to(cr, 0, 0);
  cairo_close_path(cr);
  InkStroke(cr, 2.5);
  SetColour(cr, belly);
  cairo_fill(cr);
  // Throat grooves.
  SetColour(cr, Darker(belly, 0.25), 0.8);
  cairo_set_line_width(cr, 1.2);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, -36 + i * 4, 3 + i * 2.5);
    cairo_curve_to(cr, -10, 9 + i * 2.5, 20, 7 + i * 2, 40, 2 + i);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // The mouth flash grows as the strike goes on: radius 30 + 6 × (3 - frame), from 30 at frame 3
  // to 48 at frame 0.
  if (striking) Glow(cr, 62, 2, 30 + (3 - frame) * 6, {1, 1, 0.92}, 0.9);
  // Pectoral fin.
  cairo_move_to(cr, -6, 6);
  cairo_curve_to(cr, -8, 24, -20, 34, -28, 36);
  cairo_curve_to(cr, -18, 24, -16, 14, -14, 6);
  cairo_close_path(cr);
  InkStroke(cr, 2);
  SetColour(cr, Darker(body, 0.1));
  cairo_fill(cr);
  // Eye and glowing markings along the back.
  cairo_arc(cr, 34, -10, 4.2, 0, 2 * kPi);
  InkStroke(cr, 2);
  SetColour(cr, eye);
  cairo_fill(cr);
  cairo_arc(cr, 35, -10, 1.8, 0, 2 * kPi);
  SetColour(cr, kInk);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    // Five markings along the back, 13 px apart from x -30 to 22, each raised by up to 8 px along
    // a sine.
    const double x = -30 + i * 13, y = -22 - std::sin((i + 1) * 0.6) * 8;
    // The marking whose index mod 4 equals the frame swells by 2 px; at frame 0 both marking 0 and
    // marking 4 swell.
    Glow(cr, x, y, 5 + (frame == i % 4 ? 2 : 0), {0.85, 0.95, 1}, 0.9);
  }
  cairo_restore(cr);
}

// The companion's strike: a wall of light in the shape of a breaching whale's bow wave.
void DrawBexaSpecial(cairo_t* cr, int frame) {
  const Rgb hot = Hex(0xFFF2C0), mid = Hex(0x9FB4FF), edge = Hex(0x4F56D8);
  // Shift moves the ripple phase and slides the spray 9 px left on each frame.
  const double shift = frame * 9;
  GlowEllipse(cr, 150, 55, 150, 50, 0, edge, 0.45);
  // Three nested bands, each inset 18 px more: layer 0 is the wide edge colour and layer 2 the hot
  // core on top.
  for (int layer = 0; layer < 3; ++layer) {
    const double inset = layer * 18;
    cairo_move_to(cr, 20 + inset, 55);
    for (int i = 0; i <= 12; ++i) {
      const double t = i / 12.0;
      // Band span: layer 0 runs x 20..280, layer 2 runs 56..242, because the length shrinks by 1.5
      // × inset.
      const double x = 20 + inset + t * (260 - inset * 1.5);
      // The half-height (48 - inset) follows sin(t·π/2 + 0.2): about 0.2 at the tail, peaking near
      // t ≈ 0.87, with a 3 px ripple added on top.
      const double y = 55 - (48 - inset) * std::sin(t * kPi * 0.5 + 0.2) +
                       3 * std::sin(t * 14 + shift * 0.2 + layer);
      cairo_line_to(cr, x, y);
    }
    // The tip at 290 - inset/2 on the centre line joins the top edge to the bottom edge.
    cairo_line_to(cr, 290 - inset * 0.5, 55);
    // The bottom edge walks back along the same 13 samples, mirrored about y 55 with the ripple
    // negated, so the outline closes without crossing itself.
    for (int i = 12; i >= 0; --i) {
      const double t = i / 12.0;
      const double x = 20 + inset + t * (260 - inset * 1.5);
      const double y = 55 + (48 - inset) * std::sin(t * kPi * 0.5 + 0.2) -
                       3 * std::sin(t * 14 + shift * 0.2 + layer);
      cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // Alpha runs along x from 20 to 290: clear at the tail, 0.55 / 0.70 / 0.85 by layer at 60%,
    // and 0.95 at the bright front.
    cairo_pattern_t* g = cairo_pattern_create_linear(20, 0, 290, 0);
    const Rgb c = layer == 0 ? edge : layer == 1 ? mid : hot;
    AddStop(g, 0, c, 0.0);
    AddStop(g, 0.6, c, 0.55 + layer * 0.15);
    AddStop(g, 1, Lighter(c, 0.5), 0.95);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // Streaks of spray flying backwards.
  Rng rng(700 + frame);
  // Eighteen spray streaks, each drawing y, x and length from rng in that order, then moved left
  // by shift.
  for (int i = 0; i < 18; ++i) {
    const double y = rng.Uniform(12, 98), x = rng.Uniform(40, 250);
    GlowEllipse(cr, x - shift, y, rng.Uniform(10, 26), 1.6, 0, hot, 0.8);
  }
  Glow(cr, 262, 55, 30, {1, 1, 1}, 0.9);
}

// A 32 x 16 bolt pointing right along y 8: a dark outer lens from x 2 to 30, a smaller lens in the
// edge colour inside it, and a core glow near the front.
void DrawMainShot(cairo_t* cr, Rgb core, Rgb edge) {
  GlowEllipse(cr, 16, 8, 16, 7, 0, edge, 0.55);
  cairo_move_to(cr, 30, 8);
  cairo_curve_to(cr, 22, 3, 8, 4, 2, 8);
  cairo_curve_to(cr, 8, 12, 22, 13, 30, 8);
  cairo_close_path(cr);
  SetColour(cr, Darker(edge, 0.5));
  cairo_fill(cr);
  cairo_move_to(cr, 29, 8);
  cairo_curve_to(cr, 22, 5, 10, 5.5, 5, 8);
  cairo_curve_to(cr, 10, 10.5, 22, 11, 29, 8);
  SetColour(cr, edge);
  cairo_fill(cr);
  GlowEllipse(cr, 20, 8, 8, 2.2, 0, core, 1.0);
}

void DrawAnchor(cairo_t* cr) {
  // Points right: the crown and flukes lead, the ring trails towards the chain.
  const Rgb iron = Hex(0x3E5A6E), brass = kKolva.trim, glow = kKolva.engine;
  // The glow centre is 2 px ahead of the shaft's centre, towards the crown.
  Glow(cr, 26, 24, 24, glow, 0.45);
  cairo_save(cr);
  cairo_translate(cr, 24, 24);
  // Shank from -16 to 14 along x, a stock across it at x -9, and the arms as one curve bulging
  // forward from (6, -15) to (6, 15).
  cairo_move_to(cr, -16, 0);
  cairo_line_to(cr, 14, 0);
  cairo_move_to(cr, -9, -8);
  cairo_line_to(cr, -9, 8);
  cairo_move_to(cr, 6, -15);
  cairo_curve_to(cr, 20, -12, 20, 12, 6, 15);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, kInk);
  // One path stroked three times, 7 px ink, 4.2 iron and a 1.2 highlight, keeping the path for
  // every pass but the last.
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  SetColour(cr, iron);
  cairo_set_line_width(cr, 4.2);
  cairo_stroke_preserve(cr);
  SetColour(cr, Lighter(iron, 0.5));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Fluke tips.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, 3, s * 17);
    cairo_line_to(cr, 9, s * 13);
    cairo_line_to(cr, 4, s * 11);
    cairo_close_path(cr);
    InkStroke(cr, 1.5);
    SetColour(cr, brass);
    cairo_fill(cr);
  }
  // The ring sits at x -19, just behind the shank's end at -16.
  cairo_arc(cr, -19, 0, 3.6, 0, 2 * kPi);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3.4);
  cairo_stroke_preserve(cr);
  SetColour(cr, brass);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawChainLink(cairo_t* cr) {
  // One link along x, 18 pixels: drawn additively, so it glows where it is bright.
  cairo_save(cr);
  // Radius 7 scaled to half height spans x 2..16 and y 1.5..8.5 of the 18 x 10 cell; restoring
  // before the stroke keeps the line width even.
  cairo_translate(cr, 9, 5);
  cairo_scale(cr, 1.0, 0.5);
  cairo_arc(cr, 0, 0, 7, 0, 2 * kPi);
  cairo_restore(cr);
  // A wide half-alpha stroke and then a bright 1.4 px core on the same path.
  SetColour(cr, kKolva.engine, 0.5);
  cairo_set_line_width(cr, 3.4);
  cairo_stroke_preserve(cr);
  SetColour(cr, {0.9, 1, 1});
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

// 24 x 24 orb: the anchor rider's option is a polygon and the other a circle, both inked and then
// filled with a radial gradient offset to (10, 10), so the highlight sits up and to the left.
void DrawOption(cairo_t* cr, Rgb body, Rgb glow, bool anchorShape) {
  Glow(cr, 12, 12, 12, glow, 0.55);
  if (anchorShape) {
    PolygonPath(cr, 12, 12, 7.5, 4, kPi / 4);
  } else {
    cairo_arc(cr, 12, 12, 6.5, 0, 2 * kPi);
  }
  InkStroke(cr, 1.8);
  cairo_pattern_t* g = cairo_pattern_create_radial(10, 10, 0, 12, 12, 7);
  AddStop(g, 0, {1, 1, 1});
  AddStop(g, 0.5, Lighter(body, 0.3));
  AddStop(g, 1, body);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, 12, 12, 9.5, -0.6, 0.6);
  cairo_arc(cr, 12, 12, 9.5, kPi - 0.6, kPi + 0.6);
  SetColour(cr, Lighter(glow, 0.4), 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// Status band: 276 x 38 panel per player, drawn first at (x0, 442); lives, continues
// and the charge bar are drawn over it at fixed places.
void DrawLevelPanel(cairo_t* cr, const std::string& name, const PilotPalette& p, int level) {
  // The 0.5 offset puts the 1 px border on pixel centres; fill_preserve keeps the outline path for
  // the stroke.
  RoundedRect(cr, 0.5, 0.5, 275, 37, 5);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 38);
  AddStop(g, 0, Hex(0x1B1530), 0.88);
  AddStop(g, 1, Hex(0x0A0814), 0.92);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColour(cr, Mix(p.trim, {0.3, 0.3, 0.4}, 0.4));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The charge groove the bar fills (y 12..14 of the panel).
  cairo_rectangle(cr, 0, 11, 276, 4);
  SetColour(cr, {0, 0, 0}, 0.9);
  cairo_fill(cr);
  OutlinedText(cr, name, 6, 10, 10, p.trim, kInk, 1.2);
  OutlinedText(cr, "LV", 184, 10, 10, {0.85, 0.85, 0.95}, kInk, 1.2);
  // Five pips 14 px apart from x 204 to 260. The first `level` of them are filled, each mixed 0.15
  // × i further towards white; level 3 fills pips 0, 1 and 2. A level over 5 fills all five, and a
  // level of 0 or below fills none.
  for (int i = 0; i < 5; ++i) {
    const double x = 204 + i * 14;
    RoundedRect(cr, x, 2.5, 11, 7, 2);
    if (i < level) {
      SetColour(cr, Mix(p.coat, {1, 1, 1}, 0.15 * i));
      cairo_fill_preserve(cr);
      SetColour(cr, Lighter(p.trim, 0.4));
    } else {
      SetColour(cr, {0.12, 0.1, 0.18});
      cairo_fill_preserve(cr);
      SetColour(cr, {0.35, 0.32, 0.45});
    }
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // The number is right-aligned to x 270, so it stays in place whether it has one digit or two.
  OutlinedText(cr, std::to_string(level), 270, 33, 16, Lighter(p.trim, 0.3), kInk, 1.5,
               Align::kRight);
}

// A heart-shaped path in 16 x 16 with its point at (8, 14) and the lobes meeting at (8, 4). The
// full crest gets ink, a gradient and a glint; the empty one gets only a dark translucent fill
// with a grey rim.
void DrawLifeIcon(cairo_t* cr, const PilotPalette& p, bool full) {
  // A small crest: a heart-shaped shield in the character's colour, hollow when empty.
  cairo_move_to(cr, 8, 14);
  cairo_curve_to(cr, 1, 9, 0.5, 3, 4.5, 2);
  cairo_curve_to(cr, 6.5, 1.5, 7.5, 2.5, 8, 4);
  cairo_curve_to(cr, 8.5, 2.5, 9.5, 1.5, 11.5, 2);
  cairo_curve_to(cr, 15.5, 3, 15, 9, 8, 14);
  cairo_close_path(cr);
  if (full) {
    InkStroke(cr, 1.6);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 2, 0, 14);
    AddStop(g, 0, Lighter(p.coat, 0.45));
    AddStop(g, 1, p.coat);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Glow(cr, 6, 5.5, 2.4, {1, 1, 1}, 0.9);
  } else {
    SetColour(cr, {0.05, 0.04, 0.1}, 0.7);
    cairo_fill_preserve(cr);
    SetColour(cr, {0.4, 0.38, 0.5});
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  }
}

void DrawContinueIcon(cairo_t* cr, const PilotPalette& p) {
  // A small star in the 10 x 10 cell, ink stroked first and then filled in a lightened trim.
  StarPath(cr, 5, 5.3, 4.8, 2.1, 4, 0);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke_preserve(cr);
  SetColour(cr, Lighter(p.trim, 0.3));
  cairo_fill(cr);
}

// Queues seven images per pilot: five level panels, the charge strip, the continue star and the
// full and empty life crests. Each lambda captures name, level and p by copy, so the jobs hold
// their own palette and do not depend on this call's reference.
void AddPilotSet(std::vector<ImageJob>& jobs, const std::string& who, const PilotPalette& p) {
  for (int level = 1; level <= 5; ++level) {
    // Only who equal to "bexa" gets the 1P label; any other value gets the 2P label.
    const std::string name = who == "bexa" ? "1P  BEXA" : "2P  KOLVA";
    jobs.push_back(Whole("img/state/level/" + who + "/level" + std::to_string(level) + ".img", 276,
                         38, [name, p, level](cairo_t* cr, int, double, double) {
                           DrawLevelPanel(cr, name, p, level);
                         }));
  }
  // An 8 x 4 strip that the game stretches into the charge bar, going from a lightened engine
  // colour to the engine colour.
  jobs.push_back(Whole("img/state/charge/" + who + "_charge.img", 8, 4,
                       [p](cairo_t* cr, int, double, double) {
                         VerticalGradient(cr, 0, 0, 8, 4, Lighter(p.engine, 0.6), p.engine);
                       }));
  jobs.push_back(Whole("img/state/continue/" + who + "_continue.img", 10, 10,
                       [p](cairo_t* cr, int, double, double) { DrawContinueIcon(cr, p); }));
  // life1 is the full crest and life2 the empty one, kept in separate files for each pilot.
  jobs.push_back(Whole("img/state/life/" + who + "/life1.img", 16, 16,
                       [p](cairo_t* cr, int, double, double) { DrawLifeIcon(cr, p, true); }));
  jobs.push_back(Whole("img/state/life/" + who + "/life2.img", 16, 16,
                       [p](cairo_t* cr, int, double, double) { DrawLifeIcon(cr, p, false); }));
}

}  // namespace

void AddPlayerImages(std::vector<ImageJob>& jobs) {
  // Twelve 48 x 48 cells: f / 4 picks the pose row and f % 4 the animation frame, so f = 6 is
  // climbing frame 2.
  jobs.push_back(Strip("img/char/chmodel.img", 4, 3, 48, 48, [](cairo_t* cr, int f, double, double) {
    DrawPilot(cr, kBexa, false, f / 4, f % 4);
  }));
  jobs.push_back(Strip("img/char/chmodel2.img", 4, 3, 48, 48, [](cairo_t* cr, int f, double, double) {
    // Same layout for kolva with anchorRider set, which swaps the scarf for chain links, the
    // fringe for a cap, and adds the slung anchor.
    DrawPilot(cr, kKolva, true, f / 4, f % 4);
  }));
  jobs.push_back(Strip("img/char/bexa_att.img", 4, 1, 48, 48,
                       [](cairo_t* cr, int f, double, double) { DrawAttackPose(cr, f); }));
  // dorrum.img and dorrum_at.img use the same four frame numbers, drawn idle and striking
  // respectively.
  jobs.push_back(Strip("img/char/dorrum.img", 4, 1, 150, 150,
                       [](cairo_t* cr, int f, double, double) { DrawDorrum(cr, f, false); }));
  jobs.push_back(Strip("img/char/dorrum_at.img", 4, 1, 150, 150,
                       [](cairo_t* cr, int f, double, double) { DrawDorrum(cr, f, true); }));
  jobs.push_back(Strip("img/char/bexa_t_shot.img", 4, 1, 300, 110,
                       [](cairo_t* cr, int f, double, double) { DrawBexaSpecial(cr, f); }));
  // The two main shots share one shape and differ only in their core and edge colours.
  jobs.push_back(Whole("img/char/bexa_shot.img", 32, 16, [](cairo_t* cr, int, double, double) {
    DrawMainShot(cr, {1, 0.97, 0.85}, Hex(0xFF7A2E));
  }));
  jobs.push_back(Whole("img/char/kolva_shot.img", 32, 16, [](cairo_t* cr, int, double, double) {
    DrawMainShot(cr, {0.9, 1, 1}, Hex(0x35D6E8));
  }));
  jobs.push_back(Whole("img/char/anchor.img", 48, 48,
                       [](cairo_t* cr, int, double, double) { DrawAnchor(cr); }));
  jobs.push_back(Whole("img/char/chane.img", 18, 10,
                       [](cairo_t* cr, int, double, double) { DrawChainLink(cr); }));
  jobs.push_back(Whole("img/char/bexa_opt.img", 24, 24, [](cairo_t* cr, int, double, double) {
    DrawOption(cr, kBexa.coat, kBexa.engine, false);
  }));
  jobs.push_back(Whole("img/char/kolva_opt.img", 24, 24, [](cairo_t* cr, int, double, double) {
    DrawOption(cr, kKolva.coat, kKolva.engine, true);
  }));
  jobs.push_back(Whole("img/char/bexa_opt_shot.img", 16, 16, [](cairo_t* cr, int, double, double) {
    RoundBullet(cr, 8, 8, 4.6, Hex(0xFFB347));
  }));
  jobs.push_back(Whole("img/char/kolva_opt_shot.img", 16, 16, [](cairo_t* cr, int, double, double) {
    RoundBullet(cr, 8, 8, 4.6, Hex(0x7FF0E6));
  }));
  // Each pilot's status images are queued after all the shared character images, bexa's before
  // kolva's.
  AddPilotSet(jobs, "bexa", kBexa);
  AddPilotSet(jobs, "kolva", kKolva);
}

}  // namespace assetgen
