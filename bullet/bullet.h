// Hostile bullets: the strict rectangle rule of every contact and the one way a
// bullet is written into a dump.
#pragma once

#include "world/records.h"

class JsonWriter;
struct World;

// True when the rectangles overlap strictly (touching edges do not meet).
bool RectsOverlap(double left1, double top1, double right1, double bottom1, double left2,
                  double top2, double right2, double bottom2);
bool BulletHitsRect(const BulletRecord& bullet, double left, double top, double right,
                    double bottom);

// Every field of a bullet as one dump object (under key, when given), with its
// slot in its group.
void DumpBulletRecord(JsonWriter& json, const BulletRecord& bullet, int slot,
                      const char* key = nullptr);
