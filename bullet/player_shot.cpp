// The players' shots: the one fill of a shot record.
#include "bullet/player_shot.h"

// Unlike SpawnBullet, the record is not cleared first, so any field not written here keeps the
// slot's previous value, while the age restarts at 0.
void FillShot(ShotRecord& record, const PlayerShot& shot) {
  record.active = 1;
  record.damage = shot.damage;
  record.age = 0;
  record.image = shot.image;
  record.blend = shot.blend;
  record.blendAmount = shot.amount;
  if (shot.attached) record.attached = *shot.attached;
  if (shot.scale) record.scale = *shot.scale;
  if (shot.angle) record.angle = *shot.angle;
  if (shot.drawAngle) record.drawAngle = *shot.drawAngle;
  if (shot.polarSpeed) record.polarSpeed = *shot.polarSpeed;
  record.x = shot.x;
  record.y = shot.y;
  record.vx = shot.vx;
  record.vy = shot.vy;
  record.hitWidth = shot.w;
  record.hitHeight = shot.h;
  // Built from the shot's own centre and size, the same values just stored.
  record.rect = CentredRect(shot.x, shot.y, shot.w, shot.h);
}
