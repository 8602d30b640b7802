// TEMPORARY: the two bullet routines the enemies call, until bullet/bullet.cpp
// lands from the stage-play branch. Delete this file in that merge.
#include "bullet/bullet.h"

bool RectsOverlap(double left1, double top1, double right1, double bottom1, double left2,
                  double top2, double right2, double bottom2) {
  return right1 > left2 && bottom1 > top2 && left1 < right2 && top1 < bottom2;
}

int FindFreeBulletSlot(const EnemyRecord& enemy) {
  for (int i = 0; i < kEnemyBulletCount; ++i) {
    if (enemy.shotGroup.slots[i].active == 0) return i;
  }
  return -1;
}
