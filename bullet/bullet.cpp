// Hostile bullets: the one contact rule of the game, for a bullet.
#include "bullet/bullet.h"

bool BulletHitsRect(const BulletRecord& bullet, const Rect& r) {
  return RectsOverlap(bullet.rect, r);
}
