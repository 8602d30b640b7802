#include "world/aiming.h"

#include "world/exact_math.h"
#include "world/world.h"

namespace {

double SquaredLength(double dx, double dy) { return dx * dx + dy * dy; }

const PlayerRecord& ChooseTarget(const World& world, double toFirst, double toSecond) {
  const PlayerRecord& first = world.run.players[kFirstPlayer];
  const PlayerRecord& second = world.run.players[kSecondPlayer];
  const bool firstPlaying = first.state == kPlayerPlaying;
  const bool secondPlaying = second.state == kPlayerPlaying;
  if (firstPlaying != secondPlaying) return firstPlaying ? first : second;
  // An empty record (the second of a one-player game, at the top-left corner)
  // or a character out of the run is never aimed at while the other is in play.
  const bool firstIn = first.state != kPlayerOut;
  const bool secondIn = second.state != kPlayerOut;
  if (firstIn != secondIn) return firstIn ? first : second;
  // Both in the same case: the nearer one, the first on a tie.
  return toSecond < toFirst ? second : first;
}

}  // namespace

const PlayerRecord& PickTargetPlayer(const World& world, double x, double y) {
  const PlayerRecord& first = world.run.players[kFirstPlayer];
  const PlayerRecord& second = world.run.players[kSecondPlayer];
  return ChooseTarget(world, SquaredLength(first.x - x, first.y - y),
                      SquaredLength(second.x - x, second.y - y));
}

double TargetPlayer(const World& world, double x, double y) {
  const PlayerRecord& target = PickTargetPlayer(world, x, y);
  return ExactAtan2(target.y - y, target.x - x);
}

// The characters are moved into the field, never the point onto the screen:
// the rounding is the turrets' own.
const PlayerRecord& PickTargetPlayerInField(const World& world, double fieldX, double fieldY) {
  const PlayerRecord& first = world.run.players[kFirstPlayer];
  const PlayerRecord& second = world.run.players[kSecondPlayer];
  const double sx = world.stage.scrollX;
  const double sy = world.stage.scrollY;
  return ChooseTarget(world, SquaredLength(first.x + sx - fieldX, first.y + sy - fieldY),
                      SquaredLength(second.x + sx - fieldX, second.y + sy - fieldY));
}

double TargetPlayerInField(const World& world, double fieldX, double fieldY) {
  const PlayerRecord& target = PickTargetPlayerInField(world, fieldX, fieldY);
  const double tx = target.x + world.stage.scrollX;
  const double ty = target.y + world.stage.scrollY;
  return ExactAtan2(ty - fieldY, tx - fieldX);
}
