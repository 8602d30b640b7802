// Hostile bullets: the spawner of every owner, and the contact rule.
#include "bullet/bullet.h"

// Rebuilds the rectangle from the bullet's current centre and hit size; MoveBullets only shifts
// the rectangle by each step, so a changed hit size takes effect only after this runs again.
void CentreBulletRect(BulletRecord& bullet) {
  bullet.rect = CentredRect(bullet.x, bullet.y, bullet.hitWidth, bullet.hitHeight);
}

BulletRecord* SpawnBullet(std::span<BulletRecord> slots, const BulletShot& shot) {
  for (BulletRecord& b : slots) {
    // Slots are scanned in order and ones in flight are skipped, so the first free slot wins.
    if (b.active != 0) continue;
    b = BulletRecord{};
    b.active = 1;
    b.imageSet = shot.set;
    b.colour = shot.colour;
    b.mode = shot.mode;
    b.blend = shot.blend;
    b.blendAmount = shot.amount;
    b.removalWindow = shot.window;
    b.turn = shot.turn;
    b.angle = shot.angle;
    // With no draw angle given, the sprite faces its flight angle.
    b.drawAngle = shot.drawAngle.value_or(shot.angle);
    b.speed = shot.speed;
    b.scale = shot.scale;
    b.x = shot.x;
    b.y = shot.y;
    b.vx = shot.vx;
    b.vy = shot.vy;
    b.hitWidth = shot.w;
    b.hitHeight = shot.h;
    b.emitterInt = shot.emitterInt;
    b.emitterReal = shot.emitterReal;
    // Must follow the position and hit size assignments, since the rectangle is built from them.
    CentreBulletRect(b);
    return &b;
  }
  return nullptr;
}

bool BulletHitsRect(const BulletRecord& bullet, const Rect& r) {
  return RectsOverlap(bullet.rect, r);
}
