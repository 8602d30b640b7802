// Hostile bullets: the one contact rule of the game.
#include "bullet/bullet.h"

bool RectsOverlap(double left1, double top1, double right1, double bottom1, double left2,
                  double top2, double right2, double bottom2) {
  return right1 > left2 && bottom1 > top2 && left1 < right2 && top1 < bottom2;
}

bool BulletHitsRect(const BulletRecord& bullet, double left, double top, double right,
                    double bottom) {
  return RectsOverlap(bullet.left, bullet.top, bullet.right, bullet.bottom, left, top, right,
                      bottom);
}
