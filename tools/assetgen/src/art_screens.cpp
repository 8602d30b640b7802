// Front-end screens and story pictures: splash, menu and its items, key
// configuration, endings screen, game over, closing image, dialogue portraits and
// backgrounds, full-screen pictures and stage name plates. Text is Japanese, with
// an English copy of each worded picture under img/en/, in the IPA gothic face.
#include <cmath>
#include <string>

#include "art_shared.h"
#include "images.h"
#include "paint.h"

namespace assetgen {

namespace {

// A worded picture's words in each language: Japanese, then English.
struct Words {
  // Every worded picture has a Japanese text; english may be nullptr where the word is the same in
  // both languages.
  const char* japanese;
  const char* english;
  // Returns whichever pointer the flag selects; callers skip entries with a null english before
  // asking for the English text.
  const char* In(bool english_) const { return english_ ? english : japanese; }
};
// Where a worded picture's English variant lives: under img/en/, on the same path.
std::string EnglishPath(const std::string& path) { return "img/en/" + path.substr(4); }

// Same outline colour as the player sprites, defined again here for this file's own use.
constexpr Rgb kInk = Hex(0x160C1C);
// Gold for titles and frames, pale for body text, across all the screens below.
constexpr Rgb kGold = Hex(0xF6D27A), kPale = Hex(0xECE6FF);

// One backdrop per stage: sky, horizon silhouettes and a particle of its own.
struct Scenery {
  // skyTop and skyLow fill the sky gradient, land colours the silhouettes and ground, and glow
  // tints the halo and most of the particles.
  Rgb skyTop, skyLow, land, glow;
  int particles;  // 0 lantern lights, 1 falling leaves, 2 mist, 3 ice glints, 4 sparks, 5 clouds
  int skyline;    // 0 towers, 1 trees, 2 bell tower, 3 crystals, 4 chimneys, 5 open sky
};
// Indexed by stage minus one in AddStoryImages; in these six entries the particle and skyline
// kinds both equal the index.
constexpr Scenery kScenery[6] = {
    {Hex(0x0E0B24), Hex(0x4A2C55), Hex(0x171226), Hex(0xE8A860), 0, 0},
    {Hex(0x1A100C), Hex(0x6A3A1E), Hex(0x1E120C), Hex(0xE07A3A), 1, 1},
    {Hex(0x141A22), Hex(0x4A5A66), Hex(0x161C22), Hex(0xC8D8E0), 2, 2},
    {Hex(0x0C1A2A), Hex(0x3A6A8A), Hex(0x0E2030), Hex(0xBFF0FF), 3, 3},
    {Hex(0x0A0608), Hex(0x3A1612), Hex(0x120A0A), Hex(0xFF8A3A), 4, 4},
    {Hex(0x0A1030), Hex(0x5A6AB0), Hex(0x141A3A), Hex(0xFFE9A8), 5, 5},
};

// Draws in layers: sky gradient, 70 stars in the upper half, a halo, the skyline, the ground, the
// moving particles, then the dark band. Stars, skyline and particles use separate generators
// seeded seed, seed+1 and seed+2, so changing one layer's draw count leaves the other layers where
// they were.
void DrawScenery(cairo_t* cr, const Scenery& s, int frame, int seed) {
  VerticalGradient(cr, 0, 0, 640, 480, s.skyTop, s.skyLow);
  Rng rng(seed);
  for (int i = 0; i < 70; ++i) {
    const double x = rng.Uniform(0, 640), y = rng.Uniform(0, 240);
    // Alpha 0.25 ± 0.25 (0 to 0.5), offset by i so the stars do not pulse together.
    const double twinkle = 0.25 + 0.25 * std::sin(frame * 1.6 + i);
    cairo_arc(cr, x, y, 0.8, 0, 2 * kPi);
    SetColour(cr, {0.9, 0.9, 1}, twinkle);
    cairo_fill(cr);
  }
  Glow(cr, 500, 130, 120, s.glow, 0.18);
  // Skyline.
  Rng sky(seed + 1);
  // Starts at -10 and runs until x reaches 650, so the silhouettes overlap both edges of the
  // 640-wide screen.
  double x = -10;
  while (x < 650) {
    const double w = sky.Uniform(24, 60), h = sky.Uniform(40, 150);
    const double base = 400;
    switch (s.skyline) {
      case 1:  // trees
        cairo_move_to(cr, x, base);
        cairo_line_to(cr, x + w / 2, base - h);
        cairo_line_to(cr, x + w, base);
        break;
      case 2:  // bell towers
        cairo_rectangle(cr, x, base - h, w * 0.6, h);
        cairo_move_to(cr, x - 4, base - h);
        cairo_line_to(cr, x + w * 0.3, base - h - 30);
        cairo_line_to(cr, x + w * 0.6 + 4, base - h);
        break;
      case 3:  // crystals
        cairo_move_to(cr, x, base);
        cairo_line_to(cr, x + w * 0.3, base - h);
        cairo_line_to(cr, x + w * 0.6, base - h * 0.8);
        cairo_line_to(cr, x + w, base);
        break;
      case 4:  // chimneys with a furnace glow
        cairo_rectangle(cr, x, base - h * 0.5, w, h * 0.5);
        cairo_rectangle(cr, x + w * 0.3, base - h, w * 0.18, h * 0.5);
        break;
      case 5:  // open sky: low cloud tops only
        cairo_arc(cr, x + w / 2, base + 10, w * 0.8, kPi, 2 * kPi);
        break;
      default:  // towers
        cairo_rectangle(cr, x, base - h, w * 0.7, h);
        break;
    }
    // Each shape is closed down to the bottom edge, so no sky shows below a silhouette's base
    // line.
    cairo_line_to(cr, x + w, 480);
    cairo_line_to(cr, x, 480);
    cairo_close_path(cr);
    // Open sky uses a colour mixed from land and skyLow, so the low cloud tops read as sky rather
    // than ground.
    SetColour(cr, s.skyline == 5 ? Mix(s.land, s.skyLow, 0.6) : s.land);
    cairo_fill(cr);
    // Advancing by 0.8 × w overlaps each shape with the next by 20% of its width.
    x += w * 0.8;
  }
  // The ground starts at 398, just above the silhouettes' base at 400, hiding their lower edges.
  cairo_rectangle(cr, 0, 398, 640, 82);
  SetColour(cr, s.land);
  cairo_fill(cr);
  // Particles that move with the four frames.
  Rng p(seed + 2);
  for (int i = 0; i < 26; ++i) {
    // Drift is 6 px per frame (0 to 18); each particle kind below moves by a multiple of it.
    const double px = p.Uniform(0, 640), py = p.Uniform(0, 480), drift = frame * 6.0;
    switch (s.particles) {
      // Lanterns hang in y 300..400 through fmod(py, 100), and their radius pulses 6 ± 2.
      case 0: Glow(cr, px, 300 + std::fmod(py, 100), 6 + 2 * std::sin(frame * 1.7 + i), s.glow, 0.6); break;
      // Leaves move left by drift and fall by 2 × drift, wrapped into 0..480.
      case 1: GlowEllipse(cr, px - drift, std::fmod(py + drift * 2, 480), 4, 2, frame + i, s.glow, 0.8); break;
      // Mist slides right by 3 × drift, wrapped into -20..660 so a bank can enter from the left.
      case 2: GlowEllipse(cr, std::fmod(px + drift * 3, 680) - 20, 250 + std::fmod(py, 150), 70, 10, 0, s.glow, 0.12); break;
      // A glint is large only when (i + frame) is a multiple of 4, so the sparkle moves between
      // particles from frame to frame.
      case 3: Glow(cr, px, py, (i + frame) % 4 == 0 ? 5 : 2, s.glow, 0.8); break;
      // Sparks rise by 3 × drift; adding 480 before the fmod keeps the value positive, since py -
      // 54 + 480 stays above zero.
      case 4: Glow(cr, px, std::fmod(py - drift * 3 + 480, 480), 2.5, s.glow, 0.9); break;
      // Clouds drift right by 2 × drift, wrapped into -60..700 so wide ellipses leave and re-enter
      // off screen.
      default: GlowEllipse(cr, std::fmod(px + drift * 2, 760) - 60, 330 + std::fmod(py, 100), 80, 16, 0, {1, 1, 1}, 0.18); break;
    }
  }
  // A dark band at the bottom keeps the dialogue rows readable.
  VerticalGradient(cr, 0, 300, 640, 180, {0, 0, 0}, {0, 0, 0}, 0.0, 0.6);
}

// Every size and offset is multiplied by scale, so the logo keeps its proportions at 0.8 on the
// menu and closing image.
void DrawLogo(cairo_t* cr, double cx, double y, double scale) {
  Glow(cr, cx, y - 20 * scale, 170 * scale, Hex(0x8A5AFF), 0.25);
  GradientText(cr, "ヴェルモーラ", cx, y, 54 * scale, Hex(0xFFF4D0), Hex(0xE8A040), kInk,
               4 * scale, Align::kCentre);
  OutlinedText(cr, "V E L M O R A", cx, y + 30 * scale, 18 * scale, kPale, kInk, 2 * scale,
               Align::kCentre);
}

void DrawSplash(cairo_t* cr, bool english) {
  // Stage-six scenery, frame 0, with its own seed.
  DrawScenery(cr, kScenery[5], 0, 501);
  cairo_arc(cr, 320, 170, 70, 0, 2 * kPi);
  SetColour(cr, Hex(0xFFF0C8), 0.9);
  cairo_fill(cr);
  Glow(cr, 320, 170, 180, Hex(0xFFE9A8), 0.3);
  DrawBust(cr, kBusts[0], 90, 250, 1.1);
  cairo_save(cr);
  cairo_translate(cr, 550, 250);
  // Mirrors x about 550, so the second bust faces the first; it is drawn at (0, 0) because the
  // translate has already placed it.
  cairo_scale(cr, -1, 1);
  DrawBust(cr, kBusts[1], 0, 0, 1.1);
  cairo_restore(cr);
  DrawLogo(cr, 320, 200, 1.0);
  OutlinedText(cr, Words{"体験版", "Trial Edition"}.In(english), 320, 262, 20, kGold, kInk, 2,
               Align::kCentre);
}

void DrawMenuBack(cairo_t* cr) {
  DrawScenery(cr, kScenery[0], 1, 601);
  DrawLogo(cr, 190, 120, 0.8);
  DrawBust(cr, kBusts[0], 20, 260, 1.1);
  DrawBust(cr, kBusts[1], 150, 290, 0.95);
  // The item column: a translucent panel centred on x = 460.
  RoundedRect(cr, 330, 244, 260, 206, 12);
  SetColour(cr, Hex(0x0A0818), 0.72);
  cairo_fill_preserve(cr);
  SetColour(cr, kGold, 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void DrawMenuCursor(cairo_t* cr) {
  // Drawn at x = 0 on the chosen row: a band of light under the item and a marker.
  cairo_pattern_t* g = cairo_pattern_create_linear(330, 0, 590, 0);
  AddStop(g, 0, Hex(0xFFB040), 0.0);
  AddStop(g, 0.15, Hex(0xFFB040), 0.45);
  AddStop(g, 0.85, Hex(0xFFB040), 0.45);
  AddStop(g, 1, Hex(0xFFB040), 0.0);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 330, 2, 260, 26);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The marker sits near the panel's left edge, with y 15 centring it in the 30 px row.
  StarPath(cr, 346, 15, 8, 3, 4, 0);
  SetColour(cr, {1, 1, 0.9});
  cairo_fill(cr);
  Glow(cr, 346, 15, 12, kGold, 0.8);
}

// Centres the text horizontally and puts the baseline at h/2 + 0.36 × size to centre the glyphs
// vertically; a 28 px cell at size 20 gives a baseline of 21.2.
void DrawTextItem(cairo_t* cr, const std::string& text, double w, double h, double size, Rgb top,
                  Rgb bottom) {
  GradientText(cr, text, w / 2, h / 2 + size * 0.36, size, top, bottom, kInk, 2.5, Align::kCentre);
}

void DrawConfigBack(cairo_t* cr, bool english) {
  VerticalGradient(cr, 0, 0, 640, 480, Hex(0x0C0A1E), Hex(0x1E1236));
  Rng rng(801);
  for (int i = 0; i < 6; ++i) {
    MagicCircle(cr, rng.Uniform(0, 640), rng.Uniform(0, 480), rng.Uniform(60, 140), 6,
                Hex(0x3A2A6A), 0.25, rng);
  }
  OutlinedText(cr, Words{"キーコンフィグ", "Key config"}.In(english), 20, 30, 22, kGold, kInk, 2.5);
  // Separator between the button rows and the volume rows.
  cairo_move_to(cr, 30, 258);
  // The rule is drawn at y 258, across the width at a 30 px margin.
  cairo_line_to(cr, 610, 258);
  SetColour(cr, kGold, 0.4);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Fills a 300 x 212 image, with the panel inset 1 px so its stroked border stays inside the image.
void DrawConfigPanel(cairo_t* cr, bool english) {
  // Drawn at (320, 40): a help panel with a pad.
  RoundedRect(cr, 1, 1, 298, 210, 10);
  SetColour(cr, Hex(0x0A0818), 0.8);
  cairo_fill_preserve(cr);
  SetColour(cr, kGold, 0.7);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  OutlinedText(cr, Words{"パッドのボタンを押して", "Press a pad button"}.In(english), 20, 34, 16,
               kPale, kInk, 1.5);
  OutlinedText(cr, Words{"割り当てます", "to assign it"}.In(english), 20, 56, 16, kPale, kInk, 1.5);
  OutlinedText(cr, Words{"← → で音量を選びます", "← → choose the volume"}.In(english), 20, 84, 16,
               kPale, kInk, 1.5);
  // A joypad.
  RoundedRect(cr, 60, 110, 180, 80, 36);
  SetColour(cr, Hex(0x3A3450));
  cairo_fill_preserve(cr);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The d-pad: two overlapping rectangles filled in one pass make a cross centred at (107, 145).
  cairo_rectangle(cr, 92, 140, 30, 10);
  cairo_rectangle(cr, 102, 130, 10, 30);
  SetColour(cr, Hex(0x1A1426));
  cairo_fill(cr);
  // Face buttons in a diamond round (200, 146): top, right, left and bottom, each drawn 2 px
  // higher than its listed y.
  const Rgb buttons[4] = {Hex(0xFF5A5A), Hex(0x5AE07A), Hex(0x5A8AFF), Hex(0xFFD04A)};
  const double bx[4] = {200, 216, 184, 200}, by[4] = {130, 146, 146, 162};
  for (int i = 0; i < 4; ++i) {
    cairo_arc(cr, bx[i], by[i] - 2, 7, 0, 2 * kPi);
    SetColour(cr, buttons[i]);
    cairo_fill(cr);
  }
}

// Alpha rises to 0.55 within the first 5%, eases to 0.35 at 60% and fades to clear, over rows
// 1..h-1; a 1 px underline at h-2 covers 70% of the width.
void DrawHighlightBar(cairo_t* cr, double w, double h, Rgb c) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
  AddStop(g, 0, c, 0.0);
  AddStop(g, 0.05, c, 0.55);
  AddStop(g, 0.6, c, 0.35);
  AddStop(g, 1, c, 0.0);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 1, w, h - 2);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_rectangle(cr, 0, h - 2, w * 0.7, 1);
  SetColour(cr, Lighter(c, 0.5), 0.8);
  cairo_fill(cr);
}

// The large digits get a glow and warm colours; the sizes follow the cell, so for the 44 px large
// cells the baseline is 34.3 at size 35.2, and for the 28 px small cells it is 22.4 at size 22.96.
void DrawDigit(cairo_t* cr, int digit, double w, double h, bool large) {
  const std::string text = std::to_string(digit);
  if (large) {
    Glow(cr, w / 2, h / 2, w / 2, Hex(0xFFB040), 0.5);
    GradientText(cr, text, w / 2, h * 0.78, h * 0.8, Hex(0xFFF4C0), Hex(0xFF9A2A), kInk, 2.5,
                 Align::kCentre);
  } else {
    GradientText(cr, text, w / 2, h * 0.8, h * 0.82, {1, 1, 1}, Hex(0xB8B0D8), kInk, 2,
                 Align::kCentre);
  }
}

void DrawEndingsBack(cairo_t* cr, bool english) {
  DrawScenery(cr, kScenery[5], 2, 901);
  // The same colour and the same two trailing values at both ends give an even darkening over the
  // whole scene.
  VerticalGradient(cr, 0, 0, 640, 480, {0, 0, 0}, {0, 0, 0}, 0.45, 0.45);
  OutlinedText(cr, Words{"エンディング", "Endings"}.In(english), 40, 80, 28, kGold, kInk, 3);
  cairo_move_to(cr, 40, 96);
  cairo_line_to(cr, 600, 96);
  SetColour(cr, kGold, 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void DrawEndingItem(cairo_t* cr, const std::string& tag, const std::string& title, bool reached,
                    bool english) {
  // A locked ending shows its tag greyed and the title replaced by marks (spaced ASCII in English,
  // full-width in Japanese), so the title argument is not used then.
  if (reached) {
    OutlinedText(cr, tag, 4, 24, 18, kGold, kInk, 2);
    OutlinedText(cr, title, 110, 24, 18, {1, 1, 1}, kInk, 2);
  } else {
    OutlinedText(cr, tag, 4, 24, 18, {0.5, 0.48, 0.6}, kInk, 2);
    OutlinedText(cr, english ? "? ? ? ? ? ? ? ?" : "？？？？？？？？", 110, 24, 18,
                 {0.5, 0.48, 0.6}, kInk, 2);
  }
}

void DrawEndingPicture(cairo_t* cr, int which) {
  // 0: ending A at sunrise, 1: ending S under the stars, 2: the extra ending's moon.
  const Scenery sunrise = {Hex(0x2A3A7A), Hex(0xFFB070), Hex(0x2A1A2A), Hex(0xFFE0A0), 5, 5};
  // Three scenes built from one Scenery layout, with seeds 1000 + which keeping each ending's
  // picture separate.
  const Scenery stars = {Hex(0x05061A), Hex(0x2A2A6A), Hex(0x0A0A1A), Hex(0xA0C0FF), 3, 0};
  const Scenery moon = {Hex(0x14081E), Hex(0x5A2050), Hex(0x10081A), Hex(0xE0508C), 0, 5};
  DrawScenery(cr, which == 0 ? sunrise : which == 1 ? stars : moon, 0, 1000 + which);
  if (which == 2) {
    // The second circle is traced the other way, so under cairo's default winding fill the overlap
    // cancels and only a crescent is filled.
    cairo_arc(cr, 320, 150, 80, 0, 2 * kPi);
    cairo_arc_negative(cr, 345, 130, 70, 2 * kPi, 0);
    SetColour(cr, Hex(0xFFE9A8));
    cairo_fill(cr);
    Glow(cr, 320, 150, 200, Hex(0xE0508C), 0.3);
    DrawBust(cr, kBusts[8], 255, 120, 1.0);
  } else {
    // Ending A's glow sits low, where the sun is rising; ending S's sits high, among the stars.
    Glow(cr, 320, which == 0 ? 330 : 120, 220, which == 0 ? Hex(0xFFD080) : Hex(0x80A0FF), 0.35);
  }
  // The two pilots are drawn last, in front of the moon and the extra ending's bust.
  DrawBust(cr, kBusts[0], 60, 200, 1.2);
  cairo_save(cr);
  cairo_translate(cr, 580, 200);
  cairo_scale(cr, -1, 1);
  DrawBust(cr, kBusts[1], 0, 0, 1.2);
  cairo_restore(cr);
}

void DrawGameOver(cairo_t* cr, bool english) {
  VerticalGradient(cr, 0, 0, 640, 480, Hex(0x100408), Hex(0x3A0A14));
  Rng rng(1201);
  for (int i = 0; i < 40; ++i) {
    Glow(cr, rng.Uniform(0, 640), rng.Uniform(0, 480), rng.Uniform(2, 6), Hex(0xFF5A3A), 0.4);
  }
  GradientText(cr, "GAME OVER", 320, 230, 64, Hex(0xFFE0D0), Hex(0xC8283A), kInk, 4, Align::kCentre);
  OutlinedText(cr, Words{"また挑戦してね", "Try again!"}.In(english), 320, 290, 22, kPale, kInk, 2,
               Align::kCentre);
}

void DrawClosing(cairo_t* cr, bool english) {
  DrawEndingPicture(cr, 0);
  // Darkens the top 200 px, from 0.6 down to clear, behind the logo and the closing lines.
  VerticalGradient(cr, 0, 0, 640, 200, {0, 0, 0}, {0, 0, 0}, 0.6, 0.0);
  DrawLogo(cr, 320, 90, 0.8);
  OutlinedText(cr, Words{"体験版はここまでです", "This is the end of the trial edition"}.In(english),
               320, 150, 24, {1, 1, 1}, kInk, 2.5, Align::kCentre);
  OutlinedText(cr, Words{"遊んでくれてありがとう！", "Thank you for playing!"}.In(english), 320, 182,
               20, kGold, kInk, 2, Align::kCentre);
}

void DrawStageName(cairo_t* cr, const std::string& number, const std::string& name, Rgb c) {
  RoundedRect(cr, 0.5, 0.5, 87, 37, 5);
  SetColour(cr, Hex(0x0A0814), 0.9);
  cairo_fill_preserve(cr);
  SetColour(cr, c, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  OutlinedText(cr, number, 44, 13, 10, c, kInk, 1.2, Align::kCentre);
  // Shrinks the name to fit 80 px: if it measures 100 px at size 14, the size becomes 14 × 80 /
  // 100 = 11.2; this assumes the width scales in step with the size.
  const double size = TextWidth(cr, name, 14) > 80 ? 14 * 80 / TextWidth(cr, name, 14) : 14;
  OutlinedText(cr, name, 44, 31, size, {1, 1, 1}, kInk, 1.5, Align::kCentre);
}

}  // namespace

// Images without words are queued once; each worded image is queued twice by the language loop,
// Japanese at its own path and English at its img/en/ copy.
void AddScreenImages(std::vector<ImageJob>& jobs) {
  jobs.push_back(Whole("img/config/b2.img", 640, 30, [](cairo_t* cr, int, double w, double h) {
    DrawHighlightBar(cr, w, h, Hex(0xFF9A3A));
  }));
  // Small digits 0 to 9 and large digits 1 to 5.
  for (int d = 0; d <= 9; ++d) {
    jobs.push_back(Whole("img/config/number/small/" + std::to_string(d) + ".img", 22, 28,
                         [d](cairo_t* cr, int, double w, double h) { DrawDigit(cr, d, w, h, false); }));
  }
  for (int d = 1; d <= 5; ++d) {
    jobs.push_back(Whole("img/config/number/large/" + std::to_string(d) + ".img", 40, 44,
                         [d](cairo_t* cr, int, double w, double h) { DrawDigit(cr, d, w, h, true); }));
  }
  for (bool english : {false, true}) {
    // EnglishPath drops the leading "img/" (four characters), so "img/config/b0.img" becomes
    // "img/en/config/b0.img".
    const auto in = [english](const std::string& path) {
      return english ? EnglishPath(path) : path;
    };
    jobs.push_back(Whole(in("img/config/b0.img"), 640, 480,
                         [english](cairo_t* cr, int, double, double) { DrawConfigBack(cr, english); }));
    jobs.push_back(Whole(in("img/config/b1.img"), 300, 212,
                         [english](cairo_t* cr, int, double, double) { DrawConfigPanel(cr, english); }));
    // The key-configuration rows; BGM and SE read alike in both, so have no English copy.
    const char* labelFiles[9] = {"1p", "1psub", "2p", "2psub", "stop", "bgm", "se", "save", "return"};
    // Parallel to labelFiles: index i pairs a file name with its words.
    const Words labels[9] = {{"1P ショット", "1P Shot"}, {"1P スキップ", "1P Skip"},
                             {"2P ショット", "2P Shot"}, {"2P スキップ", "2P Skip"},
                             {"一時停止", "Pause"},      {"BGM", nullptr},
                             {"SE", nullptr},            {"保存", "Save"},
                             {"戻る", "Return"}};
    for (int i = 0; i < 9; ++i) {
      // In the English pass, labels without an English text are skipped, so In never returns
      // nullptr here; the Japanese pass still writes bgm and se.
      if (english && labels[i].english == nullptr) continue;
      const std::string text = labels[i].In(english);
      jobs.push_back(Whole(in(std::string("img/config/text/") + labelFiles[i] + ".img"), 170, 30,
                           [text](cairo_t* cr, int, double, double h) {
                             // For the 30 px rows the baseline is 22.8, with the text starting 2
                             // px from the left.
                             GradientText(cr, text, 2, h * 0.76, 20, {1, 1, 1}, Hex(0xC8C0E8), kInk,
                                          2.2);
                           }));
    }
    jobs.push_back(Whole(in("img/back/gameover.img"), 640, 480,
                         [english](cairo_t* cr, int, double, double) { DrawGameOver(cr, english); }));
    jobs.push_back(Whole(in("img/back/tresko_end.img"), 640, 480,
                         [english](cairo_t* cr, int, double, double) { DrawClosing(cr, english); }));
    // Menu items t03 to t08: one player, two players, key config, endings, extra, quit.
    const Words items[6] = {{"ひとりで遊ぶ", "One player"},   {"ふたりで遊ぶ", "Two players"},
                            {"キーコンフィグ", "Key config"}, {"エンディング", "Endings"},
                            {"エクストラ", "Extra"},          {"終了", "Quit"}};
    for (int i = 0; i < 6; ++i) {
      const std::string text = items[i].In(english);
      // Only the fifth item (Extra) gets a pink lower gradient colour.
      const Rgb bottom = i == 4 ? Hex(0xFF70C0) : Hex(0xE8B050);
      // i + 3 gives t03 to t08; the single leading 0 only holds while the number stays below 10.
      jobs.push_back(Whole(in("img/title/t0" + std::to_string(i + 3) + ".img"), 220, 28,
                           [text, bottom](cairo_t* cr, int, double w, double h) {
                             DrawTextItem(cr, text, w, h, 20, {1, 1, 1}, bottom);
                           }));
    }
    jobs.push_back(Whole(in("img/special/b0.img"), 640, 480,
                         [english](cairo_t* cr, int, double, double) {
                           DrawEndingsBack(cr, english);
                         }));
    // Parallel arrays: a tag, a title and a file key per ending. The tags stay the same in both
    // languages.
    const char* tags[3] = {"EXTRA", "END S", "END A"};
    const Words titles[3] = {{"逆さの月が沈むとき", "When the Upturned Moon Sets"},
                             {"星の港へ", "To the Harbour of Stars"},
                             {"夜明けの運河", "The Canal at Dawn"}};
    const char* keys[3] = {"ex", "s", "a"};
    for (int i = 0; i < 3; ++i) {
      const std::string tag = tags[i], title = titles[i].In(english);
      // The end/ and end_secret/ images share a key, one drawn reached and the other locked.
      jobs.push_back(Whole(in(std::string("img/special/end/") + keys[i] + ".img"), 400, 32,
                           [tag, title, english](cairo_t* cr, int, double, double) {
                             DrawEndingItem(cr, tag, title, true, english);
                           }));
      jobs.push_back(Whole(in(std::string("img/special/end_secret/") + keys[i] + ".img"), 400, 32,
                           [tag, title, english](cairo_t* cr, int, double, double) {
                             DrawEndingItem(cr, tag, title, false, english);
                           }));
    }
    const std::string back = Words{"戻る", "Back"}.In(english);
    jobs.push_back(Whole(in("img/special/ret.img"), 400, 32, [back](cairo_t* cr, int, double, double) {
      OutlinedText(cr, back, 4, 24, 18, {1, 1, 1}, kInk, 2);
    }));
  }
  // The splash is queued outside the loop, as an explicit Japanese and English pair.
  jobs.push_back(Whole("img/back/zl00.img", 640, 480,
                       [](cairo_t* cr, int, double, double) { DrawSplash(cr, false); }));
  jobs.push_back(Whole(EnglishPath("img/back/zl00.img"), 640, 480,
                       [](cairo_t* cr, int, double, double) { DrawSplash(cr, true); }));
  jobs.push_back(Whole("img/title/t01.img", 640, 480,
                       [](cairo_t* cr, int, double, double) { DrawMenuBack(cr); }));
  jobs.push_back(Whole("img/title/t02.img", 640, 30,
                       [](cairo_t* cr, int, double, double) { DrawMenuCursor(cr); }));
  jobs.push_back(Whole("img/special/b1.img", 640, 32, [](cairo_t* cr, int, double w, double h) {
    // Added onto the screen: dark is no change, so the bar is a band of warm light.
    DrawHighlightBar(cr, w, h, Hex(0x6A4A20));
  }));
}

void AddStoryImages(std::vector<ImageJob>& jobs) {
  jobs.push_back(Whole("img/adv/black.img", 640, 480, [](cairo_t* cr, int, double, double) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  }));
  // Order matters: index i becomes DrawEndingPicture's which, so ed_a, ed_s and ed_ex map to
  // scenes 0, 1 and 2.
  const char* pictures[3] = {"ed_a", "ed_s", "ed_ex"};
  for (int i = 0; i < 3; ++i) {
    jobs.push_back(Whole(std::string("img/special/large/") + pictures[i] + ".img", 640, 480,
                         [i](cairo_t* cr, int, double, double) { DrawEndingPicture(cr, i); }));
  }
  // Both name arrays line up with kBusts indices 0 to 9; the Japanese panel labels itself with
  // kBusts[i].name, and the English panel uses these.
  const char* names[10] = {"bexa", "kolva", "peltra", "wendri", "farro",
                           "gavix", "zolm",  "tarsa",  "quenna", "elbry"};
  const char* englishNames[10] = {"Bexa",  "Kolva", "Peltra", "Wendri", "Farro",
                                  "Gavix", "Zolm",  "Tarsa",  "Quenna", "Elbry"};
  for (int i = 0; i < 10; ++i) {
    const std::string path = std::string("img/adv/") + names[i] + ".img";
    jobs.push_back(Whole(path, 640, 220, [i](cairo_t* cr, int, double, double) {
      DrawPortraitPanel(cr, kBusts[i], kBusts[i].name);
    }));
    const std::string english = englishNames[i];
    // The English name is copied into the lambda, since the loop's string goes away after each
    // pass.
    jobs.push_back(Whole(EnglishPath(path), 640, 220, [i, english](cairo_t* cr, int, double, double) {
      DrawPortraitPanel(cr, kBusts[i], english);
    }));
  }
  for (int s = 0; s < 6; ++s) {
    // Four frames per stage, with seed 700 + 10 × s, so the three generators of neighbouring
    // stages never share seeds.
    jobs.push_back(Strip("img/adv/back/stage" + std::to_string(s + 1) + ".img", 4, 1, 640, 480,
                         [s](cairo_t* cr, int f, double, double) {
                           DrawScenery(cr, kScenery[s], f, 700 + s * 10);
                         }));
  }
  // Seven plates: the six stages plus the extra stage at index 6.
  const Words stageNames[7] = {{"薄明の運河", "Twilight Canal"},  {"錆色の森", "Rust Wood"},
                               {"霧の鐘楼", "Belfry in Fog"},     {"氷晶回廊", "Ice Gallery"},
                               {"星なき工廠", "Starless Works"},  {"ヴェルモーラ上空", "Over Velmora"},
                               {"逆さの月", "Upturned Moon"}};
  for (bool english : {false, true}) {
    for (int s = 0; s < 7; ++s) {
      // Index 6 gets "EXTRA", the file stageex, and a fixed pink colour, because kScenery has only
      // six entries to take a colour from.
      const std::string number = s < 6 ? "STAGE " + std::to_string(s + 1) : "EXTRA";
      const std::string name = stageNames[s].In(english);
      const std::string file = "img/state/stage/" + (s < 6 ? "stage" + std::to_string(s + 1) : "stageex") + ".img";
      const Rgb c = s < 6 ? kScenery[s].glow : Hex(0xE0508C);
      jobs.push_back(Whole(english ? EnglishPath(file) : file, 88, 38,
                           [number, name, c](cairo_t* cr, int, double, double) {
                             DrawStageName(cr, number, name, c);
                           }));
    }
  }
}

}  // namespace assetgen
