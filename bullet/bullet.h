// Hostile bullets: the strict rectangle rule of every contact.
#pragma once

#include "world/records.h"

struct World;

// True when the rectangles overlap strictly (touching edges do not meet).
bool RectsOverlap(double left1, double top1, double right1, double bottom1, double left2,
                  double top2, double right2, double bottom2);
bool BulletHitsRect(const BulletRecord& bullet, double left, double top, double right,
                    double bottom);
