// The movement pattern table. t is the enemy's age as the routine sees it: 0 on
// its first call. Patterns come in mirrored pairs, so most routines are one line
// over a shared helper with the sign or axis that tells the pair apart.
#include "enemy/movement.h"

#include <iterator>

#include "world/aiming.h"
#include "world/exact_math.h"
#include "world/random.h"
#include "world/world.h"
#include "effect/effects.h"
#include "enemy/enemies.h"

namespace {

constexpr double kPiOver4 = kPi / 4;
constexpr double kPiOver5 = kPi / 5;
constexpr double kPiOver20 = kPi / 20;
constexpr double kPiOver60 = kPi / 60;
constexpr double kPiOver80 = kPi / 80;
constexpr double kPiOver180 = kPi / 180;

void SetVelocity(EnemyRecord& e, double vx, double vy) {
  e.vx = vx;
  e.vy = vy;
}

// The wave every swaying pattern shares: cos((t + 60) * pi / 20).
double Sway(int t) { return ExactCos((t + 60) * kPiOver20); }
// The slow phase of the loops of patterns 31-34.
double LoopPhase(int t) { return (t + 60) * kPiOver80; }

// 0, 1: in from the right, then back out diagonally.
void TurnBackAt160(EnemyRecord& e, double vyOut) {
  if (e.age == 0) e.vx = -3;
  if (e.age == 160) SetVelocity(e, 3, vyOut);
}

// 2, 3: a soft S-curve: bend one way, then back.
void SCurve(EnemyRecord& e, double bend) {
  int t = e.age;
  if (t == 0) SetVelocity(e, -3, 0);
  if (t >= 60 && t < 120) e.vy += bend;
  if (t >= 160 && t < 220) e.vy -= bend;
}

// 4, 5: in from the left, then back diagonally, then level.
void OverrunAndReturn(EnemyRecord& e, double vyBack) {
  int t = e.age;
  if (t == 0) SetVelocity(e, 3.5, 0);
  if (t == 150) SetVelocity(e, -3.5, vyBack);
  if (t == 185) e.vy = 0;
}

// 6, 7: left with a large vertical swing of period 120.
void SwingLeft(EnemyRecord& e, double height) {
  if (e.age == 0) e.vx = -2;
  e.vy = height * ExactSin((e.age % 120) * kPiOver60);
}

// 8, 9: left with a small vertical swing of period 360.
void RippleLeft(EnemyRecord& e, double sign) {
  if (e.age == 0) e.vx = -3;
  e.vy = sign * ExactSin((e.age % 360) * kPiOver180);
}

// 10-13: right, then a vertical step of a given speed, then back left.
void StepAcross(EnemyRecord& e, double vyStep) {
  int t = e.age;
  if (t == 0) SetVelocity(e, 3.5, 0);
  if (t == 160) SetVelocity(e, 0, vyStep);
  if (t == 180) SetVelocity(e, -3.5, 0);
}

// 14-19: left, then a curve that ends in a vertical dive at the given frame.
void CurveIntoDive(EnemyRecord& e, int end, double dvx, double dvy, double vyDive) {
  int t = e.age;
  if (t == 0) SetVelocity(e, -4, 0);
  if (t >= 60 && t < end) {
    e.vx += dvx;
    e.vy += dvy;
  }
  if (t == end) SetVelocity(e, 0, vyDive);
}

// 21, 22, 55, 56: straight up or down from the first frame.
void Vertical(EnemyRecord& e, double vy) {
  if (e.age == 0) SetVelocity(e, 0, vy);
}

// 23, 24: a staircase: left, sideways, left, sideways, left.
void Staircase(EnemyRecord& e, double vyStep) {
  int t = e.age;
  if (t == 0 || t == 60 || t == 120) SetVelocity(e, -4, 0);
  if (t == 30 || t == 90) SetVelocity(e, 0, vyStep);
}

// 25, 26: drifting vertically while swinging left and right.
void SwingVertical(EnemyRecord& e, double vy) {
  if (e.age == 0) e.vy = vy;
  e.vx = -5 * ExactSin((e.age % 120) * kPiOver60);
}

// 27, 28, 58, 59: straight across from the first frame.
void Horizontal(EnemyRecord& e, double vx) {
  if (e.age == 0) e.vx = vx;
}

// 31, 32: in, then a long loop, then out the way it came.
void LoopThenOut(EnemyRecord& e, double vxIn, double sign) {
  int t = e.age;
  if (t == 0) e.vx = vxIn;
  if (t >= 100 && t < 620) {
    double c = LoopPhase(t);
    SetVelocity(e, sign * 3 * ExactCos(c), 3 * ExactSin(c));
  }
  if (t >= 620) SetVelocity(e, sign * 3, 0);
}

// 33, 34: a looping drift for 400 frames, then straight on.
void LoopingDrift(EnemyRecord& e, double drift) {
  if (e.age >= 400) return;
  double c = LoopPhase(e.age);
  SetVelocity(e, 2 * ExactSin(c) + drift, 2 * ExactCos(c) - 0.5);
}

// 35, 36, 46: sway across, loop a circle of radius 4 / (0.03 pi), leave.
void WaveCircleLeave(EnemyRecord& e, double vxWave, double swaySign, int circleAfter,
                     double vxLeave, double vyLeave) {
  int t = e.age;
  SetVelocity(e, vxWave, swaySign * 3 * Sway(t));
  if (t > circleAfter) {
    SetVelocity(e, 0, 0);
    e.angle = -0.03 * kPi * t;
    e.speed = 4;
  }
  if (t > 200) {
    e.angle = 0;
    e.speed = 0;
    SetVelocity(e, vxLeave, vyLeave);
  }
}

// 37, 38: weaving left and right while crossing vertically.
void WeaveVertical(EnemyRecord& e, double vy) { SetVelocity(e, 3 * Sway(e.age), vy); }

// 40-43: accelerate, stop at 70, then come back faster while swaying.
void LungeAndReturn(EnemyRecord& e, double lunge, double vyBase) {
  int t = e.age;
  e.vx = lunge * t;
  if (t == 70) e.vx = 0;
  if (t > 70) SetVelocity(e, -lunge / 2 * t, vyBase - Sway(t));
}

// 44, 45: circling while drifting sideways.
void CircleDrift(EnemyRecord& e, double drift) {
  double c = (e.age + 60) * kPiOver60;
  SetVelocity(e, drift - 3 * ExactCos(c), 3 * ExactSin(c));
}

// 47-50: approach along one axis for 60 frames, chase the target until 300,
// then fly on in the last direction.
void ApproachThenHome(World& world, EnemyRecord& e, double vx, double vy) {
  int t = e.age;
  if (t < 60) {
    if (vx != 0) e.vx = vx;
    if (vy != 0) e.vy = vy;
  } else if (t < 300) {
    if (vx != 0) e.vx = 0;
    if (vy != 0) e.vy = 0;
    e.speed = 3;
    e.angle = TargetPlayer(world, e.x, e.y);
  }
}

// 51, 52: left, a vertical hop twice, then back right.
void HopTwice(EnemyRecord& e, double vyHop) {
  int t = e.age;
  if (t == 0) e.vx = -5;
  if (t == 40 || t == 90) e.vy = vyHop;
  if (t == 60) e.vy = 0;
  if (t == 110) SetVelocity(e, 5, 0);
}

// 53, 54: a fast zigzag: left, one way, left, the other way, left.
void Zigzag(EnemyRecord& e, double vyFirst) {
  int t = e.age;
  if (t == 0 || t == 40 || t == 80) SetVelocity(e, -6, 0);
  if (t == 20) SetVelocity(e, 0, vyFirst);
  if (t == 60) SetVelocity(e, 0, -vyFirst);
}

// 61, 62: come in, stop, then bounce between the top and bottom with a new
// random vertical speed every 180 frames.
void BounceVertically(World& world, EnemyRecord& e, double vxIn) {
  int t = e.age;
  if (t == 0) e.vx = vxIn;
  if (t == 60) SetVelocity(e, 0, 0);
  if ((t - 90) % 180 == 0) e.vy = RandomBetween(world, -3, 3);
  if (e.y >= 480 || e.y < 16) e.vy = -e.vy;
}

// 63-66: across, then turn to vertical at the given frame.
void TurnVertical(EnemyRecord& e, double vxIn, int turnAt, double vyTurn) {
  if (e.age == 0) e.vx = vxIn;
  if (e.age == turnAt) SetVelocity(e, 0, vyTurn);
}

// 71, 72: left, a vertical step, back right, then away diagonally.
void Pendulum(EnemyRecord& e, double vyStep) {
  int t = e.age;
  if (t == 0) e.vx = -5;
  if (t == 40) e.vy = vyStep;
  if (t == 110) SetVelocity(e, 5, 0);
  if (t == 150) SetVelocity(e, -5, -vyStep);
}

// ---- The routines, one per table entry ----

void MoveLeftThenDownRight(World&, EnemyRecord& e) { TurnBackAt160(e, 2); }
void MoveLeftThenUpRight(World&, EnemyRecord& e) { TurnBackAt160(e, -2); }
void MoveLeftCurveDownThenUp(World&, EnemyRecord& e) { SCurve(e, 0.05); }
void MoveLeftCurveUpThenDown(World&, EnemyRecord& e) { SCurve(e, -0.05); }
void MoveOverrunThenBackDown(World&, EnemyRecord& e) { OverrunAndReturn(e, 3); }
void MoveOverrunThenBackUp(World&, EnemyRecord& e) { OverrunAndReturn(e, -3); }
void MoveSwingLeftDownFirst(World&, EnemyRecord& e) { SwingLeft(e, 5); }
void MoveSwingLeftUpFirst(World&, EnemyRecord& e) { SwingLeft(e, -5); }
void MoveRippleLeftDownFirst(World&, EnemyRecord& e) { RippleLeft(e, 1); }
void MoveRippleLeftUpFirst(World&, EnemyRecord& e) { RippleLeft(e, -1); }
void MoveStepDownShort(World&, EnemyRecord& e) { StepAcross(e, 3.5); }
void MoveStepDownLong(World&, EnemyRecord& e) { StepAcross(e, 7.5); }
void MoveStepUpShort(World&, EnemyRecord& e) { StepAcross(e, -3.5); }
void MoveStepUpLong(World&, EnemyRecord& e) { StepAcross(e, -7.5); }
void MoveCurveIntoDiveDownTight(World&, EnemyRecord& e) {
  CurveIntoDive(e, 120, 1.0 / 15, 0.1, 6);
}
void MoveCurveIntoDiveDown(World&, EnemyRecord& e) { CurveIntoDive(e, 180, 1.0 / 30, 0.05, 6); }
void MoveCurveIntoDiveDownWide(World&, EnemyRecord& e) {
  CurveIntoDive(e, 240, 1.0 / 45, 1.0 / 30, 6);
}
void MoveCurveIntoDiveUpTight(World&, EnemyRecord& e) {
  CurveIntoDive(e, 120, 1.0 / 15, -0.1, -6);
}
void MoveCurveIntoDiveUp(World&, EnemyRecord& e) { CurveIntoDive(e, 180, 1.0 / 30, -0.05, -6); }
void MoveCurveIntoDiveUpWide(World&, EnemyRecord& e) {
  CurveIntoDive(e, 240, 1.0 / 45, -1.0 / 30, -6);
}

void MoveRestlessThenLeave(World& world, EnemyRecord& e) {
  int t = e.age;
  if (t == 0) SetVelocity(e, 4, 0);
  if (t >= 120 && t < 600 && t % 60 == 0) e.vx = RandomBetween(world, -4, 4);
  if (t == 600) e.vx = -4;
}

void MoveStraightDownFast(World&, EnemyRecord& e) { Vertical(e, 5); }
void MoveStraightUpFast(World&, EnemyRecord& e) { Vertical(e, -5); }
void MoveStaircaseUp(World&, EnemyRecord& e) { Staircase(e, -4); }
void MoveStaircaseDown(World&, EnemyRecord& e) { Staircase(e, 4); }
void MoveSwingRising(World&, EnemyRecord& e) { SwingVertical(e, -1); }
void MoveSwingFalling(World&, EnemyRecord& e) { SwingVertical(e, 1); }
void MoveStraightLeftFast(World&, EnemyRecord& e) { Horizontal(e, -5); }
void MoveStraightRightFast(World&, EnemyRecord& e) { Horizontal(e, 5); }

void MoveRightAndUp(World&, EnemyRecord& e) {
  if (e.age == 0) SetVelocity(e, 5, -3);
}

// Dash right, stop, then wander with a new heading every 10 frames that keeps
// its left or right half, while a growing push to the right carries it away.
void MoveWanderingDrift(World& world, EnemyRecord& e) {
  int t = e.age;
  if (t == 0) {
    e.vx = 5;
    return;
  }
  if (t < 30) return;
  if (t == 30) e.vx = 0;
  if (t % 10 == 0) {
    double turn = RandomBetween(world, -kPiOver4, kPiOver4);
    e.angle = ExactCos(e.angle) <= 0 ? turn + kPi : turn;
  }
  e.speed = 0.95;
  if (t >= 60) e.vx += 0.06;
}

void MoveLoopThenBackRight(World&, EnemyRecord& e) { LoopThenOut(e, -4, 1); }
void MoveLoopThenBackLeft(World&, EnemyRecord& e) { LoopThenOut(e, 4, -1); }
void MoveLoopingDriftLeft(World&, EnemyRecord& e) { LoopingDrift(e, -1); }
void MoveLoopingDriftRight(World&, EnemyRecord& e) { LoopingDrift(e, 1); }
void MoveWaveCircleLeaveRightUp(World&, EnemyRecord& e) { WaveCircleLeave(e, -3, 1, 100, 3, -2); }
void MoveWaveCircleLeaveLeftUp(World&, EnemyRecord& e) { WaveCircleLeave(e, 4, 1, 120, -3, -2); }
void MoveWeaveDown(World&, EnemyRecord& e) { WeaveVertical(e, 3); }
void MoveWeaveUp(World&, EnemyRecord& e) { WeaveVertical(e, -3); }
void MoveStayPut(World&, EnemyRecord&) {}
void MoveLungeRightReturnUp(World&, EnemyRecord& e) { LungeAndReturn(e, 0.2, -3); }
void MoveLungeRightReturnDown(World&, EnemyRecord& e) { LungeAndReturn(e, 0.2, 3); }
void MoveLungeLeftReturnUp(World&, EnemyRecord& e) { LungeAndReturn(e, -0.2, -3); }
void MoveLungeLeftReturnDown(World&, EnemyRecord& e) { LungeAndReturn(e, -0.2, 3); }
void MoveCircleDriftLeft(World&, EnemyRecord& e) { CircleDrift(e, -1.5); }
void MoveCircleDriftRight(World&, EnemyRecord& e) { CircleDrift(e, 1.5); }
void MoveWaveCircleLeaveLeftDown(World&, EnemyRecord& e) {
  WaveCircleLeave(e, 4, -1, 120, -3, 2);
}
void MoveInLeftThenHome(World& world, EnemyRecord& e) { ApproachThenHome(world, e, -3, 0); }
void MoveInRightThenHome(World& world, EnemyRecord& e) { ApproachThenHome(world, e, 3, 0); }
void MoveInUpThenHome(World& world, EnemyRecord& e) { ApproachThenHome(world, e, 0, -3); }
void MoveInDownThenHome(World& world, EnemyRecord& e) { ApproachThenHome(world, e, 0, 3); }
void MoveHopDownTwice(World&, EnemyRecord& e) { HopTwice(e, 5); }
void MoveHopUpTwice(World&, EnemyRecord& e) { HopTwice(e, -5); }
void MoveZigzagUpFirst(World&, EnemyRecord& e) { Zigzag(e, -6); }
void MoveZigzagDownFirst(World&, EnemyRecord& e) { Zigzag(e, 6); }
void MoveStraightDown(World&, EnemyRecord& e) { Vertical(e, 3); }
void MoveStraightUp(World&, EnemyRecord& e) { Vertical(e, -3); }

// Homes slowly from the first frame to the last.
void MoveHomeSlowly(World& world, EnemyRecord& e) {
  e.vx = 0;
  e.speed = 1;
  e.angle = TargetPlayer(world, e.x, e.y);
}

void MoveStraightLeft(World&, EnemyRecord& e) { Horizontal(e, -3); }
void MoveStraightRight(World&, EnemyRecord& e) { Horizontal(e, 3); }

void MoveRightDownRight(World&, EnemyRecord& e) {
  int t = e.age;
  if (t == 0) e.vx = 3;
  if (t == 60) SetVelocity(e, 0, 3);
  if (t == 130) SetVelocity(e, 3, 0);
}

void MoveInLeftThenBounce(World& world, EnemyRecord& e) { BounceVertically(world, e, -3); }
void MoveInRightThenBounce(World& world, EnemyRecord& e) { BounceVertically(world, e, 3); }
void MoveLeftThenUp(World&, EnemyRecord& e) { TurnVertical(e, -3, 80, -3); }
void MoveLeftThenDown(World&, EnemyRecord& e) { TurnVertical(e, -3, 80, 3); }
void MoveRightThenUp(World&, EnemyRecord& e) { TurnVertical(e, 3, 60, -3); }
void MoveRightThenDown(World&, EnemyRecord& e) { TurnVertical(e, 3, 60, 3); }

void MoveDropThenRight(World&, EnemyRecord& e) {
  if (e.age == 0) e.vy = 6;
  if (e.age == 40) SetVelocity(e, 6, 0);
}

void MoveRightUpRight(World&, EnemyRecord& e) {
  int t = e.age;
  if (t == 0) e.vx = 3;
  if (t == 60) SetVelocity(e, 0, -3);
  if (t == 120) SetVelocity(e, 3, 0);
}

void MoveRiseThenLeft(World&, EnemyRecord& e) {
  if (e.age == 0) e.vy = -3;
  if (e.age == 120) SetVelocity(e, -3, 0);
}

// Thrown up in a spinning arc, then flies left upright.
void MoveTossedThenLeft(World&, EnemyRecord& e) {
  int t = e.age;
  if (t == 0) SetVelocity(e, -1, -12);
  if (t < 60) {
    e.vy += 0.2;
    e.drawAngle += kPiOver5;
  }
  if (t == 60) {
    SetVelocity(e, -3, 0);
    e.drawAngle = 0;
  }
}

void MovePendulumDownFirst(World&, EnemyRecord& e) { Pendulum(e, 3.5); }
void MovePendulumUpFirst(World&, EnemyRecord& e) { Pendulum(e, -3.5); }

constexpr MovementRoutine kMovementTable[] = {
    MoveLeftThenDownRight,        // 0
    MoveLeftThenUpRight,          // 1
    MoveLeftCurveDownThenUp,      // 2
    MoveLeftCurveUpThenDown,      // 3
    MoveOverrunThenBackDown,      // 4
    MoveOverrunThenBackUp,        // 5
    MoveSwingLeftDownFirst,       // 6
    MoveSwingLeftUpFirst,         // 7
    MoveRippleLeftDownFirst,      // 8
    MoveRippleLeftUpFirst,        // 9
    MoveStepDownShort,            // 10
    MoveStepDownLong,             // 11
    MoveStepUpShort,              // 12
    MoveStepUpLong,               // 13
    MoveCurveIntoDiveDownTight,   // 14
    MoveCurveIntoDiveDown,        // 15
    MoveCurveIntoDiveDownWide,    // 16
    MoveCurveIntoDiveUpTight,     // 17
    MoveCurveIntoDiveUp,          // 18
    MoveCurveIntoDiveUpWide,      // 19
    MoveRestlessThenLeave,        // 20
    MoveStraightDownFast,         // 21
    MoveStraightUpFast,           // 22
    MoveStaircaseUp,              // 23
    MoveStaircaseDown,            // 24
    MoveSwingRising,              // 25
    MoveSwingFalling,             // 26
    MoveStraightLeftFast,         // 27
    MoveStraightRightFast,        // 28
    MoveRightAndUp,               // 29
    MoveWanderingDrift,           // 30
    MoveLoopThenBackRight,        // 31
    MoveLoopThenBackLeft,         // 32
    MoveLoopingDriftLeft,         // 33
    MoveLoopingDriftRight,        // 34
    MoveWaveCircleLeaveRightUp,   // 35
    MoveWaveCircleLeaveLeftUp,    // 36
    MoveWeaveDown,                // 37
    MoveWeaveUp,                  // 38
    MoveStayPut,                  // 39
    MoveLungeRightReturnUp,       // 40
    MoveLungeRightReturnDown,     // 41
    MoveLungeLeftReturnUp,        // 42
    MoveLungeLeftReturnDown,      // 43
    MoveCircleDriftLeft,          // 44
    MoveCircleDriftRight,         // 45
    MoveWaveCircleLeaveLeftDown,  // 46
    MoveInLeftThenHome,           // 47
    MoveInRightThenHome,          // 48
    MoveInUpThenHome,             // 49
    MoveInDownThenHome,           // 50
    MoveHopDownTwice,             // 51
    MoveHopUpTwice,               // 52
    MoveZigzagUpFirst,            // 53
    MoveZigzagDownFirst,          // 54
    MoveStraightDown,             // 55
    MoveStraightUp,               // 56
    MoveHomeSlowly,               // 57
    MoveStraightLeft,             // 58
    MoveStraightRight,            // 59
    MoveRightDownRight,           // 60
    MoveInLeftThenBounce,         // 61
    MoveInRightThenBounce,        // 62
    MoveLeftThenUp,               // 63
    MoveLeftThenDown,             // 64
    MoveRightThenUp,              // 65
    MoveRightThenDown,            // 66
    MoveDropThenRight,            // 67
    MoveRightUpRight,             // 68
    MoveRiseThenLeft,             // 69
    MoveTossedThenLeft,           // 70
    MovePendulumDownFirst,        // 71
    MovePendulumUpFirst,          // 72
    nullptr,                      // 73 empty
    nullptr,                      // 74 empty
};
static_assert(std::size(kMovementTable) == kMovementTableSize);

}  // namespace

bool IsMovementPattern(int pattern) {
  return pattern >= 0 && pattern < kMovementTableSize && kMovementTable[pattern] != nullptr;
}

void RunMovementPattern(World& world, EnemyRecord& enemy) {
  // The wave reader refuses rows naming an empty entry; this guard keeps an
  // enemy placed by other means from ever calling one.
  if (!IsMovementPattern(enemy.movementPattern)) return;
  kMovementTable[enemy.movementPattern](world, enemy);
}
