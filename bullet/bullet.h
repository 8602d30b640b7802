// Hostile bullets: the contact of a bullet with a rectangle.
#pragma once

#include "world/records.h"

// The bullet's rectangle overlaps r strictly (touching edges do not meet).
bool BulletHitsRect(const BulletRecord& bullet, const Rect& r);
