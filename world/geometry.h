// The game's geometry: pi as the game writes it, from which every angle constant
// derives, and the one rectangle of every contact.
#pragma once

#include "world/fields.h"

constexpr double kPi = 3.14159263;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = kPi * 2;

// A rectangle by its edges. Hit rectangles are set around a centre when their
// object is placed and then moved by the same displacement as the centre.
#define RECT_FIELDS(FIELD, OUTSIDE) \
  FIELD(double, left, )             \
  FIELD(double, top, )              \
  FIELD(double, right, )            \
  FIELD(double, bottom, )
VELMORA_RECORD(Rect, RECT_FIELDS)

// w x h centred on (x, y).
constexpr Rect CentredRect(double x, double y, double w, double h) {
  return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}

constexpr Rect MovedRect(const Rect& r, double dx, double dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

inline void MoveRect(Rect& r, double dx, double dy) { r = MovedRect(r, dx, dy); }

// The contact rule: the rectangles overlap strictly; touching edges do not meet.
constexpr bool RectsOverlap(const Rect& a, const Rect& b) {
  return a.right > b.left && a.bottom > b.top && a.left < b.right && a.top < b.bottom;
}
