// Draws the timeline with Cairo: a shared time axis, one panel a quantity.
#include "chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Pixels a second at least; short stages are stretched to a readable width.
constexpr double kMinimumSecondWidth = 8.0;
// secondWidth is floor(1000 / seconds) when that is above 8, e.g. 60 seconds give 16 px a second
// and a plot 960 px wide.
constexpr double kMinimumPlotWidth = 1000.0;
// Left margin for the panel names and scale labels.
constexpr double kLeft = 110.0;
constexpr double kTop = 40.0;
constexpr double kPanelHeight = 90.0;
constexpr double kPanelGap = 18.0;
// Panel count; it sets the image height together with kPanelHeight and kPanelGap.
constexpr int kPanels = 5;

struct Colour {
  double r, g, b;
};
// Indexed by player number for both the power line and the hit marks.
constexpr Colour kPlayerColours[2] = {{0.85, 0.25, 0.45}, {0.2, 0.45, 0.85}};
// Indexed by drop kind, in the same order as the legend's speed, power and life.
constexpr Colour kItemColours[3] = {{0.2, 0.7, 0.8}, {0.95, 0.6, 0.1}, {0.3, 0.75, 0.3}};

void SetColour(cairo_t* cr, Colour c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void Text(cairo_t* cr, double x, double y, const char* text, double size = 11.0) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text);
}

// Panel frame with its name and scale; returns the panel's bottom y.
double PanelFrame(cairo_t* cr, int index, double width, const char* name, double maxValue) {
  // Panels stack downwards, each kPanelHeight + kPanelGap below the previous one, e.g. panel 2
  // starts at y = 256.
  double top = kTop + index * (kPanelHeight + kPanelGap);
  double bottom = top + kPanelHeight;
  cairo_set_source_rgb(cr, 0.96, 0.96, 0.97);
  cairo_rectangle(cr, kLeft, top, width, kPanelHeight);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  Text(cr, 6, top + 14, name, 12);
  char scale[32];
  std::snprintf(scale, sizeof scale, "%g", maxValue);
  // The maximum is printed at the panel's top left and 0 at its bottom.
  Text(cr, kLeft - 30, top + 10, scale, 10);
  Text(cr, kLeft - 14, bottom, "0", 10);
  return bottom;
}

// Adds one rectangle per second to the path and fills them all in one colour. Each value is
// divided by maxValue and clipped at 1, so a bar never rises above its panel, and bars are one
// pixel narrower than a second to leave a gap.
void Bars(cairo_t* cr, const TimelineChart& chart, double secondWidth, int panel, double maxValue,
          const std::function<double(const SecondStats&)>& value, Colour colour, double alpha) {
  double bottom = kTop + panel * (kPanelHeight + kPanelGap) + kPanelHeight;
  SetColour(cr, colour, alpha);
  for (size_t s = 0; s < chart.seconds.size(); ++s) {
    double v = std::min(value(chart.seconds[s]) / maxValue, 1.0) * kPanelHeight;
    cairo_rectangle(cr, kLeft + static_cast<double>(s) * secondWidth, bottom - v, secondWidth - 1,
                    v);
  }
  cairo_fill(cr);
}

// Rounds a maximum up to the next tidy step, e.g. 37 becomes 50; values above 2000 stay as they
// are. An empty count of 0 gives 5, so the scales that use it are never zero.
double RoundUp(double value) {
  const double steps[] = {5, 10, 20, 30, 50, 80, 100, 150, 200, 300, 500, 1000, 2000};
  for (double s : steps) {
    if (value <= s) return s;
  }
  return value;
}

}  // namespace

bool DrawTimeline(const TimelineChart& chart, const char* path) {
  const double secondWidth = std::max(
      kMinimumSecondWidth, std::floor(kMinimumPlotWidth / static_cast<double>(std::max<size_t>(
                                                              chart.seconds.size(), 1))));
  double plotWidth = static_cast<double>(chart.seconds.size()) * secondWidth;
  int width = static_cast<int>(kLeft + plotWidth + 30);
  int height = static_cast<int>(kTop + kPanels * (kPanelHeight + kPanelGap) + 30);
  // An opaque RGB surface, painted white before anything is drawn.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, 6, 22, chart.title.c_str(), 14);

  // power starts at 60, so its scale is at least RoundUp(60) = 80 and the 60 threshold line always
  // falls inside the panel.
  int enemies = 0, hostile = 0, drops = 0, blocks = 0, power = 60;
  for (const SecondStats& s : chart.seconds) {
    enemies = std::max(enemies, s.enemiesMax);
    hostile = std::max(hostile, s.hostileMax);
    drops = std::max(drops, s.drops[0] + s.drops[1] + s.drops[2]);
    blocks = std::max(blocks, s.blocksMax);
    for (int p = 0; p < chart.players; ++p) power = std::max(power, s.power[p]);
  }
  double enemiesScale = RoundUp(enemies);
  double hostileScale = RoundUp(hostile);
  // Not rounded, and at least 3, so a few drops still fill a readable part of the panel.
  double dropsScale = std::max(3.0, static_cast<double>(drops));
  double blocksScale = RoundUp(blocks);
  double powerScale = RoundUp(power);

  PanelFrame(cr, 0, plotWidth, "enemies alive", enemiesScale);
  // The faint per-second maximum goes first; the solid average below is painted over it, so the
  // maximum shows only where it exceeds the average.
  Bars(
      cr, chart, secondWidth, 0, enemiesScale, [](const SecondStats& s) { return s.enemiesMax; },
      {0.55, 0.35, 0.75}, 0.35);
  // A second with no samples draws no bar instead of dividing by zero.
  Bars(
      cr, chart, secondWidth, 0, enemiesScale,
      [](const SecondStats& s) { return s.samples ? s.enemiesSum / s.samples : 0; },
      {0.45, 0.25, 0.65}, 1.0);

  PanelFrame(cr, 1, plotWidth, "hostile bullets", hostileScale);
  Bars(
      cr, chart, secondWidth, 1, hostileScale, [](const SecondStats& s) { return s.hostileMax; },
      {0.85, 0.2, 0.2}, 0.35);
  Bars(
      cr, chart, secondWidth, 1, hostileScale,
      [](const SecondStats& s) { return s.samples ? s.hostileSum / s.samples : 0; },
      {0.75, 0.1, 0.1}, 1.0);

  PanelFrame(cr, 2, plotWidth, "items dropped", dropsScale);
  // Cumulative sums are drawn from the tallest down, so each shorter one paints over the one
  // before. With speed 1, power 2 and life 0, the life and power bars both reach 3 and speed
  // reaches 1.
  for (int kind = 2; kind >= 0; --kind) {
    // Stacked: life on top of power on top of speed.
    Bars(
        cr, chart, secondWidth, 2, dropsScale,
        [kind](const SecondStats& s) {
          double v = 0;
          for (int k = 0; k <= kind; ++k) v += s.drops[k];
          return v;
        },
        kItemColours[kind], 1.0);
  }
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  // Places the legend under the items panel's name, in the left margin.
  double legendY = kTop + 2 * (kPanelHeight + kPanelGap) + 28;
  const char* itemNames[3] = {"speed", "power", "life"};
  for (int kind = 0; kind < 3; ++kind) {
    SetColour(cr, kItemColours[kind]);
    cairo_rectangle(cr, 8, legendY + kind * 14 - 8, 8, 8);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, 20, legendY + kind * 14, itemNames[kind], 10);
  }

  PanelFrame(cr, 3, plotWidth, "blocks in window", blocksScale);
  Bars(
      cr, chart, secondWidth, 3, blocksScale, [](const SecondStats& s) { return s.blocksMax; },
      {0.45, 0.45, 0.45}, 1.0);

  double powerBottom = PanelFrame(cr, 4, plotWidth, "power, hits", powerScale);
  cairo_set_line_width(cr, 0.6);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  // Grey reference lines at power 20, 30 and 60, stroked together.
  for (double threshold : {20.0, 30.0, 60.0}) {
    double y = powerBottom - threshold / powerScale * kPanelHeight;
    cairo_move_to(cr, kLeft, y);
    cairo_line_to(cr, kLeft + plotWidth, y);
  }
  cairo_stroke(cr);
  for (int p = 0; p < chart.players; ++p) {
    SetColour(cr, kPlayerColours[p]);
    cairo_set_line_width(cr, 1.6);
    for (size_t s = 0; s < chart.seconds.size(); ++s) {
      // Each point sits at the middle of its second's bar.
      double x = kLeft + (static_cast<double>(s) + 0.5) * secondWidth;
      double y = powerBottom - std::min(chart.seconds[s].power[p] / powerScale, 1.0) * kPanelHeight;
      if (s == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    for (size_t s = 0; s < chart.seconds.size(); ++s) {
      // One triangle per hit below the panel, stacked 7 px apart, with player 1 shifted 3 px so
      // the two players' marks do not coincide.
      for (int h = 0; h < chart.seconds[s].hits[p]; ++h) {
        double x = kLeft + (static_cast<double>(s) + 0.5) * secondWidth;
        double y = powerBottom + 4 + h * 7 + p * 3;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 4, y + 7);
        cairo_line_to(cr, x + 4, y + 7);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
    }
  }

  // Time axis: a line every ten seconds; scroll changes marked across all panels.
  double panelsBottom = kTop + kPanels * (kPanelHeight + kPanelGap);
  cairo_set_line_width(cr, 0.5);
  // Uses <= so a closing line is drawn when the length is a multiple of ten. Labels read
  // minutes:seconds, e.g. s = 70 gives "1:10".
  for (size_t s = 0; s <= chart.seconds.size(); s += 10) {
    double x = kLeft + static_cast<double>(s) * secondWidth;
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_move_to(cr, x, kTop);
    cairo_line_to(cr, x, panelsBottom - kPanelGap);
    cairo_stroke(cr);
    char label[32];
    std::snprintf(label, sizeof label, "%d:%02d", static_cast<int>(s / 60),
                  static_cast<int>(s % 60));
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    Text(cr, x - 10, panelsBottom + 4, label, 10);
  }
  for (const ChartMark& mark : chart.marks) {
    // clock / 60 gives the mark's place in seconds, e.g. clock 1800 at 16 px a second falls 480 px
    // right of kLeft.
    double x = kLeft + mark.clock / 60.0 * secondWidth;
    cairo_set_source_rgba(cr, 0.1, 0.5, 0.1, 0.8);
    double dashes[] = {4, 3};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_move_to(cr, x, kTop - 4);
    cairo_line_to(cr, x, panelsBottom - kPanelGap);
    cairo_stroke(cr);
    // Clears the dash so later strokes are solid again.
    cairo_set_dash(cr, nullptr, 0, 0);
    Text(cr, x + 2, kTop - 6, mark.label.c_str(), 10);
  }

  // The context is destroyed before the surface is flushed and written.
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // Returns false when the PNG cannot be written; the surface is freed either way.
  bool ok = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}
