/*
 * Fills one triangle of a textured quad, sampling its texture at the nearest texel.
 * MakeTexturedTriangle runs once per triangle. It snaps the corners to whole pixels, clips the
 * bounding box to the frame, and sets up three edge functions plus the terms that turn them into
 * texture positions. TriangleRow then uses that setup to paint one frame row at a time into a
 * buffer.
 */
#include "platform/cpu/triangle.h"

#include <algorithm>
#include <cstddef>

namespace {

struct Point {
  int64_t x, y;
};

// Corners in half pixels, so that pixel centres fall on whole numbers.
constexpr int kFixedBits = 1;

// Twice the signed area of a, b and (cx, cy); its sign tells which side of a-b the point lies on.
int64_t Cross(const Point& a, const Point& b, int64_t cx, int64_t cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether edge a-b is a top or a left edge, whose pixels the triangle keeps.
bool TopLeft(const Point& a, const Point& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Texel corners on the largest x or y are pulled in by one, so that the
// weights, which reach the corners themselves, stay inside the texture.
void PullInFarTexels(Point s[3]) {
  int64_t minX = std::min({s[0].x, s[1].x, s[2].x}), maxX = std::max({s[0].x, s[1].x, s[2].x});
  int64_t minY = std::min({s[0].y, s[1].y, s[2].y}), maxY = std::max({s[0].y, s[1].y, s[2].y});
  for (int i = 0; i < 3; ++i) {
    // Texels (0,0), (32,0) and (0,32) become (0,0), (31,0) and (0,31). An axis on which all three
    // agree is left alone.
    if (maxX > minX && s[i].x == maxX) --s[i].x;
    if (maxY > minY && s[i].y == maxY) --s[i].y;
  }
}

}  // namespace

TexturedTriangle MakeTexturedTriangle(const float corners[3][2], const int texels[3][2],
                                      int frameW, int frameH) {
  TexturedTriangle t{};
  Point d[3], s[3];
  for (int i = 0; i < 3; ++i) {
    d[i] = {int64_t{static_cast<int>(corners[i][0])} * (1 << kFixedBits),
            int64_t{static_cast<int>(corners[i][1])} * (1 << kFixedBits)};
    s[i] = {texels[i][0], texels[i][1]};
  }
  int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
  if (area == 0) return t;
  PullInFarTexels(s);
  int64_t minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
  int64_t minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
  int64_t x0 = std::max<int64_t>(minX >> kFixedBits, 0);
  int64_t y0 = std::max<int64_t>(minY >> kFixedBits, 0);
  // Corners at x 10 and 50 give 20 and 100 in half pixels, so x0 is 10 and x1 is 50, which covers
  // pixels 10 to 49.
  int64_t x1 = std::min<int64_t>((minX >> kFixedBits) + ((maxX - minX) >> kFixedBits), frameW);
  int64_t y1 = std::min<int64_t>((minY >> kFixedBits) + ((maxY - minY) >> kFixedBits), frameH);
  if (x0 >= x1 || y0 >= y1) return t;
  t.x = static_cast<int>(x0), t.y = static_cast<int>(y0);
  t.w = static_cast<int>(x1 - x0), t.h = static_cast<int>(y1 - y0);
  bool clockwise = area > 0;
  // Flipping by winding makes every edge value positive inside the triangle and makes area
  // positive.
  int64_t sign = clockwise ? 1 : -1;
  t.area = area * sign;
  // Edge i is the one opposite corner i.
  const int from[3] = {1, 2, 0}, to[3] = {2, 0, 1};
  int64_t px = (x0 << kFixedBits) + (1 << kFixedBits) / 2;
  int64_t py = (y0 << kFixedBits) + (1 << kFixedBits) / 2;
  for (int i = 0; i < 3; ++i) {
    const Point& a = d[from[i]];
    const Point& b = d[to[i]];
    // One pixel is two half pixels, hence the shift in each step.
    t.stepX[i] = sign * ((a.y - b.y) << kFixedBits);
    t.stepY[i] = sign * ((b.x - a.x) << kFixedBits);
    t.origin[i] = sign * Cross(a, b, px, py);
    // Off a top-left edge, a pixel centre lying exactly on the edge scores -1 and is left out, so
    // the two triangles of a quad never both paint their shared edge.
    t.bias[i] = TopLeft(a, b, clockwise) ? 0 : -1;
  }
  t.s2s0x = s[0].x - s[2].x, t.s2s1x = s[1].x - s[2].x;
  t.s2s0y = s[0].y - s[2].y, t.s2s1y = s[1].y - s[2].y;
  t.s2xArea = s[2].x * t.area, t.s2yArea = s[2].y * t.area;
  t.ok = true;
  return t;
}

bool TriangleRow(const TexturedTriangle& t, const PictureView& texture, int y, uint32_t* out,
                 int* first, int* last) {
  if (!t.ok || y < t.y || y >= t.y + t.h) return false;
  int64_t w[3];
  for (int i = 0; i < 3; ++i) w[i] = t.origin[i] + (y - t.y) * t.stepY[i];
  *first = *last = t.x;
  for (int x = t.x; x < t.x + t.w; ++x) {
    bool inside = w[0] + t.bias[0] >= 0 && w[1] + t.bias[1] >= 0 && w[2] + t.bias[2] >= 0;
    if (inside) {
      if (*first == *last) *first = *last = x;   // a triangle's row is one run
      // w[i] divided by area is corner i's weight, so u is s2 plus the weighted offsets of s0 and
      // s1 from it. Inside, the values are not negative, so the division rounds down.
      int64_t u = (w[0] * t.s2s0x + w[1] * t.s2s1x + t.s2xArea) / t.area;
      int64_t v = (w[0] * t.s2s0y + w[1] * t.s2s1y + t.s2yArea) / t.area;
      u = std::clamp<int64_t>(u, 0, texture.w - 1);
      v = std::clamp<int64_t>(v, 0, texture.h - 1);
      out[x - *first] = texture.pixels[static_cast<ptrdiff_t>(v) * texture.stride + u];
      *last = x + 1;
    } else if (*last > *first) {
      // Past the end of the run the rest of the row is outside, so the walk stops.
      break;
    }
    for (int i = 0; i < 3; ++i) w[i] += t.stepX[i];
  }
  return *last > *first;
}
