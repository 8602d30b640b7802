// Options: they appear and vanish with the character's power, glide to the
// place of the current formation, and fire with every shot press. Both
// characters share these rules; the images, the shot damage and the loss sound
// differ.
#include "player/options.h"

#include <cmath>
#include <iterator>

#include "world/world.h"
#include "world/sound_requests.h"
#include "input/pad.h"
#include "player/first_attacks.h"

namespace {

constexpr int32_t kOptionPower[kOptionCount] = {20, 30, 60};
// Path length behind the character that each trailing option keeps.
constexpr double kTrailDistance[kOptionCount] = {60.0, 120.0, 180.0};
constexpr double kMinTrailMove = 0.01;   // squared distance that counts as a move

constexpr double kOptionShotSpeed = 10.0;
constexpr double kOptionShotSpread = 8.0;
constexpr double kOptionShotSize = 30.0;
constexpr double kOptionShotMinX = -50.0;
constexpr double kOptionShotMaxX = 690.0;
constexpr double kOptionShotMinY = -50.0;
constexpr double kOptionShotMaxY = 530.0;

// By character, then formation: the second character's shots hit harder in the
// trailing and rear formations, the first's in the spread.
constexpr int32_t kOptionShotDamage[2][kFormationCount] = {
    {3, 10, 3},  // first character
    {5, 8, 5},   // second character
};

struct Place {
  double x, y;
};

constexpr Place kSpreadOffsets[kOptionCount] = {{50.0, -50.0}, {50.0, 50.0}, {-50.0, 0.0}};
constexpr Place kRearOffsets[kOptionCount] = {{-50.0, 0.0}, {-30.0, -50.0}, {-30.0, 50.0}};

// ---- Formation places ----

// The trail entry that lies about n pixels of path back at the given speed. A
// speed below 1.8 (never reached in play) would reach past the trail's end.
int TrailEntry(double n, double speed) {
  if (!(speed > 0.0)) return kTrailLength - 1;
  const double entry = std::floor(n / speed);
  return entry >= kTrailLength - 1 ? kTrailLength - 1 : static_cast<int>(entry);
}

using PlaceRoutine = Place (*)(const PlayerRecord& player, const PositionTrail& trail, int option);

Place TrailingPlace(const PlayerRecord& player, const PositionTrail& trail, int option) {
  const int entry = TrailEntry(kTrailDistance[option], player.speed);
  return {trail.x[entry], trail.y[entry]};
}

Place SpreadPlace(const PlayerRecord& player, const PositionTrail&, int option) {
  return {player.x + kSpreadOffsets[option].x, player.y + kSpreadOffsets[option].y};
}

Place RearPlace(const PlayerRecord& player, const PositionTrail&, int option) {
  return {player.x + kRearOffsets[option].x, player.y + kRearOffsets[option].y};
}

constexpr PlaceRoutine kPlaceTable[] = {
    TrailingPlace,  // 0 trailing
    SpreadPlace,    // 1 spread
    RearPlace,      // 2 rear
};
static_assert(std::size(kPlaceTable) == kFormationCount);

// ---- Formation volleys ----

struct OptionShotLook {
  int32_t damage;
  int32_t image;   // the character whose option-shot picture it is
};

void FireOptionShot(PlayerRecord& player, const OptionRecord& option, double vx, double vy,
                    const OptionShotLook& look) {
  const int slot = FindFreeOptionShot(player);
  if (slot < 0) return;
  ShotRecord& shot = player.optionShots[slot];
  shot.active = 1;
  shot.age = 0;
  shot.damage = look.damage;
  shot.image = look.image;
  shot.blend = kBlendNone;
  shot.blendAmount = 255;
  shot.attached = 0;
  shot.scale = 1.0;
  shot.angle = 0.0;
  shot.drawAngle = 0.0;
  shot.polarSpeed = 0.0;
  shot.x = option.x;
  shot.y = option.y;
  shot.vx = vx;
  shot.vy = vy;
  shot.hitWidth = kOptionShotSize;
  shot.hitHeight = kOptionShotSize;
  shot.rect = CentredRect(option.x, option.y, kOptionShotSize, kOptionShotSize);
}

using VolleyRoutine = void (*)(PlayerRecord& player, int option, const OptionShotLook& look);

// Trailing options guard above and below the path.
void TrailingVolley(PlayerRecord& player, int option, const OptionShotLook& look) {
  const OptionRecord& source = player.options[option];
  FireOptionShot(player, source, 0.0, -kOptionShotSpeed, look);
  FireOptionShot(player, source, 0.0, kOptionShotSpeed, look);
}

// The front pair fires forward in a fan, the option behind fires backward.
void SpreadVolley(PlayerRecord& player, int option, const OptionShotLook& look) {
  const OptionRecord& source = player.options[option];
  const double vx = option == 2 ? -kOptionShotSpeed : kOptionShotSpeed;
  FireOptionShot(player, source, vx, -kOptionShotSpread, look);
  FireOptionShot(player, source, vx, kOptionShotSpread, look);
}

// Two shots on one spot: a double hit on whatever comes from behind.
void RearVolley(PlayerRecord& player, int option, const OptionShotLook& look) {
  const OptionRecord& source = player.options[option];
  FireOptionShot(player, source, -kOptionShotSpeed, 0.0, look);
  FireOptionShot(player, source, -kOptionShotSpeed, 0.0, look);
}

constexpr VolleyRoutine kVolleyTable[] = {
    TrailingVolley,  // 0 trailing
    SpreadVolley,    // 1 spread
    RearVolley,      // 2 rear
};
static_assert(std::size(kVolleyTable) == kFormationCount);

bool ValidFormation(int32_t formation) { return formation >= 0 && formation < kFormationCount; }

bool OptionShotLeft(const ShotRecord& shot) {
  return shot.x < kOptionShotMinX || shot.x > kOptionShotMaxX || shot.y < kOptionShotMinY ||
         shot.y > kOptionShotMaxY;
}

}  // namespace

int FindFreeOptionShot(const PlayerRecord& player) {
  return LowestFreeSlot(player.optionShots);
}

void UpdateOptionSet(World& world, int player) {
  PlayerRecord& owner = world.run.players[player];
  const int32_t power = owner.power;
  for (int k = 0; k < kOptionCount; ++k) {
    OptionRecord& option = owner.options[k];
    if (option.active == 0 && power >= kOptionPower[k]) {
      // A new option starts on the character and glides out to its place.
      option.active = 1;
      option.x = owner.x;
      option.y = owner.y;
      option.scale = 1.0;
      option.drawAngle = 0.0;
      option.glideCounter = 0;
      // The owner's option picture, by character: the drawing finds its handle,
      // so that no record holds a value only the platform gave.
      option.image = player;
      RequestSound(world, kSoundPowerUp);
    } else if (option.active != 0 && power < kOptionPower[k]) {
      option.active = 0;
      // Only the first character announces the loss.
      if (player == 0) RequestSound(world, kSoundPowerDown);
    }
  }
}

void PlaceOptions(World& world, int player) {
  PlayerRecord& owner = world.run.players[player];
  if (!ValidFormation(owner.formation)) return;
  const PlaceRoutine place = kPlaceTable[owner.formation];
  const PositionTrail& trail = world.run.trails[player];
  for (int k = 0; k < kOptionCount; ++k) {
    OptionRecord& option = owner.options[k];
    if (option.active == 0) continue;
    const Place target = place(owner, trail, k);
    if (option.glideCounter >= 0 && option.glideCounter < kOptionGlideSteps) {
      // The glide aims at the place of its first step and rides on the
      // character's own movement.
      if (option.glideCounter == 0) {
        option.vx = (target.x - option.x) / kOptionGlideSteps;
        option.vy = (target.y - option.y) / kOptionGlideSteps;
      }
      option.x += option.vx + owner.vx;
      option.y += option.vy + owner.vy;
    } else {
      option.x = target.x;
      option.y = target.y;
    }
    // Counting stops past the glide so that the counter never overflows.
    if (option.glideCounter < kOptionGlideSteps) option.glideCounter += 1;
  }
}

void RecordTrail(World& world, int player) {
  const PlayerRecord& owner = world.run.players[player];
  PositionTrail& trail = world.run.trails[player];
  const double dx = owner.x - trail.x[0];
  const double dy = owner.y - trail.y[0];
  // Standing still must not push the trailing options onto the character.
  if (dx * dx + dy * dy <= kMinTrailMove) return;
  for (int k = kTrailLength - 1; k > 0; --k) {
    trail.x[k] = trail.x[k - 1];
    trail.y[k] = trail.y[k - 1];
  }
  trail.x[0] = owner.x;
  trail.y[0] = owner.y;
}

void FireOptionShots(World& world, int player) {
  PlayerRecord& owner = world.run.players[player];
  if (!ValidFormation(owner.formation)) return;
  // The picture by character, as for the options themselves.
  const OptionShotLook look = {kOptionShotDamage[player][owner.formation], player};
  const VolleyRoutine volley = kVolleyTable[owner.formation];
  for (int k = 0; k < kOptionCount; ++k) {
    if (owner.options[k].active != 0) volley(owner, k, look);
  }
}

void MoveOptionShots(PlayerRecord& player) {
  for (ShotRecord& shot : player.optionShots) {
    if (shot.active <= 0) continue;
    shot.age += 1;
    shot.x += shot.vx;
    shot.y += shot.vy;
    if (OptionShotLeft(shot)) shot.active = 0;
  }
}

void MoveOptionShotRects(PlayerRecord& player) {
  for (ShotRecord& shot : player.optionShots) {
    if (shot.active != 0) MoveShotRect(shot);
  }
}

void StepOptions(World& world, int player) {
  if (player < 0 || player > 1) return;
  PlayerRecord& owner = world.run.players[player];
  if (owner.state == kPlayerOut) {
    // The options leave with a character out of the run; shots already fired
    // fly out as the character's own do.
    for (OptionRecord& option : owner.options) option.active = 0;
  } else {
    UpdateOptionSet(world, player);
    PlaceOptions(world, player);
    RecordTrail(world, player);
    if (CheckAction(world, player, kActionShot) == 1) FireOptionShots(world, player);
  }
  MoveOptionShots(owner);
  MoveOptionShotRects(owner);
}
