// The bosses' attack phases: one timetable per boss, keyed to its counter,
// that starts volleys and sets the boss's velocity, facing and scratch values.
// Movement itself (and the wall bounce) happens after the routine returns.
#include <iterator>

#include "world/exact_math.h"
#include "world/random.h"
#include "world/aiming.h"
#include "world/world.h"
#include "boss/boss.h"
#include "boss/boss_shared.h"
#include "effect/sequences.h"

namespace {

bool In(int t, int from, int to) { return t >= from && t < to; }

int32_t Truncate(double d) { return static_cast<int32_t>(d); }

int Coin(World& world) { return GetRand(world, 1); }

void Hold(BossRecord& b) {
  b.vx = 0;
  b.vy = 0;
}

void Jolt(World& world, BossRecord& b) { b.vy = Coin(world) == 0 ? 2 : -2; }

// Glides. On the first frame the distance d is kept and the velocity set to
// 2d/n; every frame, the first included, the velocity loses 2d/n^2, so after
// n frames the boss stands, having covered d(n-1)/n. A block longer or shorter
// than n just goes on applying the same rule.
void GlideX(BossRecord& b, bool first, double targetX, int n) {
  if (first) {
    b.scratchReal = targetX - b.x;
    b.vx = 2 * b.scratchReal / n;
  }
  b.vx -= 2 * b.scratchReal / (static_cast<double>(n) * n);
}

void GlideY(BossRecord& b, bool first, double targetY, int n) {
  if (first) {
    b.scratchReal = targetY - b.y;
    b.vy = 2 * b.scratchReal / n;
  }
  b.vy -= 2 * b.scratchReal / (static_cast<double>(n) * n);
}

// Which axis of a two-axis glide keeps its distance whole in the scratch
// integer (the other one goes to the scratch real).
enum WholeAxis { kWholeX, kWholeY };

double GlideDX(const BossRecord& b, WholeAxis whole) {
  return whole == kWholeX ? b.scratchInt : b.scratchReal;
}
double GlideDY(const BossRecord& b, WholeAxis whole) {
  return whole == kWholeY ? b.scratchInt : b.scratchReal;
}

void BeginGlideBy(BossRecord& b, double dx, double dy, int n, WholeAxis whole) {
  if (whole == kWholeX) {
    b.scratchInt = Truncate(dx);
    b.scratchReal = dy;
  } else {
    b.scratchInt = Truncate(dy);
    b.scratchReal = dx;
  }
  b.vx = 2 * GlideDX(b, whole) / n;
  b.vy = 2 * GlideDY(b, whole) / n;
}

void BrakeGlide(BossRecord& b, int n, WholeAxis whole) {
  const double nn = static_cast<double>(n) * n;
  b.vx -= 2 * GlideDX(b, whole) / nn;
  b.vy -= 2 * GlideDY(b, whole) / nn;
}

void GlideTo(BossRecord& b, bool first, double targetX, double targetY, int n, WholeAxis whole) {
  if (first) BeginGlideBy(b, targetX - b.x, targetY - b.y, n, whole);
  BrakeGlide(b, n, whole);
}

// Once around an ellipse every 480 frames, from its rightmost point (sign +1)
// or its leftmost (-1).
void Sweep(BossRecord& b, int t, int from, double sign) {
  const int u = (t - from) % 480;
  b.vy = sign * 2.7 * ExactSin((u + 120) * kPi / 240);
  b.vx = -sign * 3.7 * ExactSin(u * kPi / 240);
}

// ---- Phases 0 and 1: in the table, used by no stage ----

void SweepWithLineVolleys(World&, BossRecord& b) {
  const int t = b.counter % 480;
  Sweep(b, t, 0, +1);
  b.turn = In(t, 120, 360) ? 0 : 1;
  if (t == 240) StartBossShotGroup(b, kEmitLinesLeft, 1000);
}

void SweepWithoutFiring(World&, BossRecord& b) {
  const int t = b.counter % 480;
  Sweep(b, t, 0, -1);
  b.turn = In(t, 120, 360) ? 1 : 0;
}

// ---- Phases 2 and 3 (StageIndex 1) ----

// Half a cycle of the line-volley pair: volleys of the chosen kind with jolts,
// a glide to mid-height, the orbit beams, an ellipse sweep, a rest.
void LineVolleyHalf(World& world, BossRecord& b, int h, int beamKind, double sweepSign) {
  if (h < 420) {
    if (h % 140 == 0) {
      Hold(b);
      StartBossShotGroup(b, b.scratchInt, 300);
    } else if (h % 60 == 10) {
      Jolt(world, b);
    }
  } else if (h < 500) {
    GlideY(b, h == 420, 240, 80);
  }
  if (h == 500) {
    Hold(b);
    StartBossShotGroup(b, beamKind, 1200);
  }
  if (In(h, 740, 1460)) {
    Sweep(b, h, 740, sweepSign);
    if ((h - 740) % 240 == 120) b.turn ^= 1;
  }
  if (In(h, 1460, 1700)) Hold(b);
}

void LinesThenOrbitBeamsLead(World& world, BossRecord& b) {
  const int t = b.counter % 3400;
  const int half = t < 1700 ? 0 : 1;
  const int h = t - 1700 * half;
  if (h == 0) b.scratchInt = Coin(world) == 0 ? kEmitLinesLeft : kEmitFiveWayFan;
  LineVolleyHalf(world, b, h, half == 0 ? kEmitOrbitBeamsLeft : kEmitOrbitBeamsRight,
                 half == 0 ? +1 : -1);
}

// Takes the partner of the volley the lead has just chosen in this frame.
void LinesThenOrbitBeamsPartner(World& world, BossRecord& b) {
  const int t = b.counter % 3400;
  const int half = t < 1700 ? 0 : 1;
  const int h = t - 1700 * half;
  if (h == 0) {
    const bool fans = world.run.bosses[0].scratchInt == kEmitFiveWayFan;
    b.scratchInt = fans ? kEmitFiveWayFan : kEmitLinesRight;
  }
  LineVolleyHalf(world, b, h, half == 0 ? kEmitOrbitBeamsRight : kEmitOrbitBeamsLeft,
                 half == 0 ? -1 : +1);
}

// ---- Phases 4 and 5 (StageIndex 0) ----

void AimedShotsAndSpirals(World& world, BossRecord& b) {
  const int t = b.counter % 2720;
  if (t == 0) {
    b.turn = 0;
    StartBossShotGroup(b, kEmitAimedShots, 480);
  }
  if (t < 600) {
    if (t % 60 == 0) {
      Hold(b);
      Jolt(world, b);
    }
  } else if (t < 680) {
    GlideY(b, t == 600, 240, 80);
  } else if (t < 1280) {
    b.turn = 0;
    const int u = (t - 680) % 150;
    if (u == 0) {
      Hold(b);
      StartBossShotGroup(b, kEmitClosingSpiral, 300);
    } else if (u == 60) {
      Jolt(world, b);
    }
  } else if (t < 1360) {
    GlideX(b, t == 1280, 40, 80);
  } else if (t < 1960) {
    if (t == 1360) {
      b.turn = 1;
      StartBossShotGroup(b, kEmitAimedShots, 480);
    }
    if ((t - 1360) % 60 == 0) {
      Hold(b);
      Jolt(world, b);
    }
  } else if (t < 2020) {
    GlideY(b, t == 1960, 240, 80);  // cut short after 60 of its 80 frames
  } else if (t < 2620) {
    const int u = (t - 2020) % 150;
    if (u == 0) {
      Hold(b);
      StartBossShotGroup(b, kEmitAimedShots, 300);
    } else if (u == 60) {
      Jolt(world, b);
    }
  } else {
    GlideX(b, t == 2620, 600, 80);  // 100 frames: the boss drifts back at the end
  }
}

void TrailsSpiralsAndStars(World& world, BossRecord& b) {
  const int t = b.counter % 2720;
  if (t == 0) {
    b.turn = 1;
    StartBossShotGroup(b, Coin(world) == 0 ? kEmitAimedShots : kEmitGlowingAimedShots, 600);
  }
  if (t < 600) {
    if (t % 60 == 0) {
      Hold(b);
      Jolt(world, b);
    }
  } else if (t < 680) {
    GlideX(b, t == 600, 600, 80);
  } else if (t < 1280) {
    if (t == 680) {
      b.turn = 0;
      StartBossShotGroup(b, kEmitGlowingAimedShots, 600);
    }
    const int u = (t - 680) % 150;
    if (u == 0) {
      Hold(b);
    } else if (u == 60) {
      Jolt(world, b);
    }
  } else if (t < 1360) {
    GlideY(b, t == 1280, 240, 80);
  } else if (t < 1960) {
    if (t == 1360) {
      b.turn = 0;
      StartBossShotGroup(b, kEmitAimedShots, 480);
    }
    if ((t - 1360) % 60 == 0) {
      Hold(b);
      Jolt(world, b);
    }
  } else if (t < 2020) {
    GlideX(b, t == 1960, 40, 80);
  } else if (t < 2620) {
    b.turn = 1;
    const int u = (t - 2020) % 150;
    if (u == 0) {
      Hold(b);
      StartBossShotGroup(b, kEmitEightWayStar, 300);
    } else if (u == 60) {
      Jolt(world, b);
    }
  } else {
    GlideY(b, t == 2620, 240, 80);
  }
}

// ---- Phases 6 and 7 (StageIndex 2) ----

// The opening of a cycle, [1, 400): mode 0 fires the spiral and bobs; mode 1
// glides to its edge, drifts sideways and throws comets of its own kind.
void SpiralOrComets(World& world, BossRecord& b, int t, double edgeY, int cometKind) {
  if (b.scratchInt == 0) {
    if (t == 1) StartBossShotGroup(b, kEmitTenShotSpiral, 400);
    if (In(t, 1, 60) && t % 80 == 10) b.vy = 2;
    if (t == 80) Hold(b);
    if (t == 90) b.vy = 2;
    if (In(t, 240, 400)) {
      if (t % 80 == 0) Hold(b);
      if (t % 80 == 10) b.vy = -2;
    }
    return;
  }
  if (In(t, 1, 60)) GlideY(b, t == 1, edgeY, 59);
  if (t == 60) b.vx = 3 + RandomSpread(world, 2);
  if (t == 100 || t == 200 || t == 300) StartBossShotGroup(b, cometKind, 300);
}

// [400, 1480): to the corner, the long beams, then across and back.
void LongBeamsAndCrossing(BossRecord& b, int t, double cornerY, int beamKind) {
  if (In(t, 400, 480)) GlideTo(b, t == 400, 600, cornerY, 80, kWholeX);
  if (t == 480) {
    Hold(b);
    StartBossShotGroup(b, beamKind, 900);
  }
  if (In(t, 800, 920)) GlideX(b, t == 800, 200, 120);
  if (t == 920) Hold(b);
  if (In(t, 1260, 1380)) GlideX(b, t == 1260, 500, 120);
  if (t == 1380) Hold(b);
}

void SpiralOrCometsThenBeamsDown(World& world, BossRecord& b) {
  const int t = b.counter % 1580;
  if (t == 0) b.scratchInt = Coin(world);
  SpiralOrComets(world, b, t, 50, kEmitCometsDown);
  LongBeamsAndCrossing(b, t, 50, kEmitLongBeamsDown);
}

// Copies the lead's mode drawn in this same frame; after the lead's corner
// glide that field holds a distance, and anything nonzero means mode 1.
void SpiralOrCometsThenBeamsUp(World& world, BossRecord& b) {
  const int t = b.counter % 1580;
  if (t == 0) b.scratchInt = world.run.bosses[0].scratchInt;
  SpiralOrComets(world, b, t, 410, kEmitCometsUp);
  LongBeamsAndCrossing(b, t, 420, kEmitLongBeamsUp);
  if (In(t, 1480, 1560)) GlideY(b, t == 1480, 150, 80);
}

// ---- Phases 8 and 9 (StageIndex 3) ----

// A circuit of the field in five legs; the mode (0 or 1, in the scratch
// integer) picks the direction. The move angle does not move the boss (its
// speed is 0) but the facing emitters aim by it.
struct CircuitLeg {
  bool alongX;
  double target[2];
  double angle[2];
};
constexpr CircuitLeg kCircuit[] = {
    {false, {430, 50}, {kPi, kPi}},
    {true, {40, 40}, {-kHalfPi, kHalfPi}},
    {false, {50, 430}, {0, 0}},
    {true, {600, 600}, {kHalfPi, -kHalfPi}},
    {false, {240, 240}, {kPi, kPi}},
};

void RunCircuit(BossRecord& b, int t, const int (&lengths)[std::size(kCircuit)]) {
  const int mode = b.scratchInt != 0 ? 1 : 0;
  int from = 0;
  for (size_t leg = 0; leg < std::size(kCircuit); ++leg) {
    const int n = lengths[leg];
    if (In(t, from, from + n)) {
      const CircuitLeg& l = kCircuit[leg];
      const bool first = t == from;
      if (first) b.moveAngle = l.angle[mode];
      if (l.alongX) {
        GlideX(b, first, l.target[mode], n);
      } else {
        GlideY(b, first, l.target[mode], n);
      }
      return;
    }
    from += n;
  }
}

// What each boss of the pair does in the showdown.
struct ShowdownPlan {
  double beamY;        // mode 0: the height the short beam sweeps at
  int32_t beamKind;
  double volleyX;      // mode 1: the side the volley comes from
  int32_t volleyKind;
};

// [1001, 1500) by the shared mode: mode 0 sweeps a short beam across the field,
// mode 1 fires from the side; both come home to the right.
void Showdown(World& world, BossRecord& b, int t, const ShowdownPlan& plan) {
  if (world.run.sharedBossMode == 0) {
    if (In(t, 1001, 1060)) GlideTo(b, t == 1001, 600, plan.beamY, 59, kWholeY);
    if (In(t, 1060, 1100)) Hold(b);
    if (t == 1160) StartBossShotGroup(b, plan.beamKind, 300);
    if (t == 1200) b.vx = 0.5;
    if (t == 1260) b.vx = -8;
    if (In(t, 1320, 1350)) GlideX(b, t == 1320, 30, 30);
    if (In(t, 1350, 1400)) Hold(b);
  } else {
    if (In(t, 1001, 1060)) GlideTo(b, t == 1001, plan.volleyX, 240, 59, kWholeY);
    if (In(t, 1060, 1100)) Hold(b);
    if (t == 1100) StartBossShotGroup(b, plan.volleyKind, 500);
  }
  if (In(t, 1400, 1460)) GlideTo(b, t == 1400, 600, 240, 60, kWholeY);
  if (In(t, 1460, 1500)) Hold(b);
}

void CircuitThenBeamDownOrSaucers(World& world, BossRecord& b) {
  const int t = b.counter % 1500;
  if (t < 1000 && t % 100 == 0) StartBossShotGroup(b, kEmitFacingStream, 200);
  if (t == 0) {
    b.scratchInt = Coin(world);
    StartBossShotGroup(b, kEmitFacingSpread, 800);
  }
  RunCircuit(b, t, {100, 200, 200, 200, 100});
  if (t == 1000) world.run.sharedBossMode = Coin(world);
  Showdown(world, b, t,
           {.beamY = 50, .beamKind = kEmitShortBeamDown, .volleyX = 600,
            .volleyKind = kEmitSaucers});
}

// Follows the shared mode the lead drew at t = 1000 of this same frame.
void CircuitThenBeamUpOrFans(World& world, BossRecord& b) {
  const int t = b.counter % 1500;
  if (t < 1000 && t % 150 == 0) StartBossShotGroup(b, kEmitFacingStream, 200);
  if (t == 0) {
    b.scratchInt = Coin(world);
    StartBossShotGroup(b, kEmitFacingSpread, 800);
  }
  RunCircuit(b, t, {125, 250, 250, 250, 125});
  Showdown(world, b, t,
           {.beamY = 400, .beamKind = kEmitShortBeamUp, .volleyX = 20,
            .volleyKind = kEmitHalfRingFans});
}

// ---- Phases 10 and 11 (StageIndex 4) ----

void BounceAround(World& world, BossRecord& b) {
  b.vx = 3 + RandomSpread(world, 1);
  b.vy = 3 + RandomSpread(world, 1);
}

// The last part of a cycle: to the middle of an edge, then the rain of kind k.
void RainFromEdge(BossRecord& b, int t, double edgeY, int rainKind) {
  if (In(t, 1600, 1660)) GlideTo(b, t == 1600, 320, edgeY, 60, kWholeY);
  if (In(t, 1660, 1700)) Hold(b);
  if (t == 1700) StartBossShotGroup(b, rainKind, 900);
}

void FlowerOrPinwheelThenRain(World& world, BossRecord& b) {
  const int t = b.counter % 2700;
  if (t < 60) GlideTo(b, t == 0, 600, 50, 60, kWholeY);
  if (t == 60) world.run.sharedBossMode = Coin(world);
  if (In(t, 61, 180)) Hold(b);
  const bool flower = world.run.sharedBossMode == 0;
  if (t == 120) StartBossShotGroup(b, flower ? kEmitFollowingFlower : kEmitPinwheel, 1480);
  if (flower) {
    if (t == 180) BounceAround(world, b);  // until the glide at 1600
  } else {
    if (In(t, 180, 240)) GlideTo(b, t == 180, 600, 240, 60, kWholeY);
    if (In(t, 240, 900)) {
      if ((t - 240) % 100 == 0) {
        const double dx = RandomSpread(world, 100);
        const double dy = RandomSpread(world, 100);
        BeginGlideBy(b, dx, dy, 100, kWholeY);
      }
      BrakeGlide(b, 100, kWholeY);
    }
    if (In(t, 900, 960)) GlideTo(b, t == 900, 600, 240, 60, kWholeY);
    if (In(t, 960, 1000)) Hold(b);
  }
  RainFromEdge(b, t, 50, kEmitFallingBursts);
}

void FlowerOrTrailsThenFountain(World& world, BossRecord& b) {
  const int t = b.counter % 2700;
  if (t < 60) GlideTo(b, t == 0, 60, 400, 60, kWholeY);
  if (In(t, 61, 180)) Hold(b);
  if (world.run.sharedBossMode == 0) {
    if (t == 120) StartBossShotGroup(b, kEmitFollowingFlower, 1480);
    if (t == 180) BounceAround(world, b);
  } else {
    if (t >= 120 && t < 1600 && (t - 120) % 600 == 0) StartBossShotGroup(b, kEmitGlowingAimedShots, 600);
    if (In(t, 180, 240)) GlideTo(b, t == 180, 50, 240, 60, kWholeY);
  }
  RainFromEdge(b, t, 430, kEmitRisingBursts);
}

// ---- Phases 12 and 13 (StageIndex 5) ----

// The side a boss fires its aimed short beams from.
struct AimedBeamPlan {
  double sideX;
  uint8_t turn;        // the facing there
  int32_t beamKind;
};

// [2500, 3100): to a side, then aimed glides to the target's height, each
// closing with a short beam.
void AimedShortBeams(World& world, BossRecord& b, int t, const AimedBeamPlan& plan) {
  if (In(t, 2500, 2560)) {
    if (t == 2500) Hold(b);
    GlideTo(b, t == 2500, plan.sideX, 240, 60, kWholeY);
  }
  if (t == 2560) {
    b.turn = plan.turn;
    Hold(b);
  }
  if (In(t, 2560, 3100)) {
    const int u = (t - 2560) % 100;
    if (u < 60) {
      const double targetY = u == 0 ? PickTargetPlayer(world, b.x, b.y).y : 0;
      GlideY(b, u == 0, targetY, 60);
    } else if (u == 60) {
      Hold(b);
      StartBossShotGroup(b, plan.beamKind, 70);
    }
  }
}

void GiantBeamsThenShotsUp(World& world, BossRecord& b) {
  const int t = b.counter % 3200;
  if (t == 0) {
    const double targetY = PickTargetPlayer(world, b.x, b.y).y;
    double sideX = 620;
    b.turn = 0;
    if (Coin(world) != 0) {
      sideX = 30;
      b.turn = 1;
    }
    BeginGlideBy(b, sideX - b.x, targetY - b.y, 60, kWholeY);
  }
  if (t < 60) BrakeGlide(b, 60, kWholeY);
  if (In(t, 60, 200)) Hold(b);
  if (t == 120) StartChargeSequence(world, b.x, b.y, b.slotNumber);
  if (In(t, 200, 1200)) {
    const int u = (t - 200) % 300;
    if (u == 0) {
      b.vy = 0;
      StartBossShotGroup(b, kEmitGiantBeam, 220);
    } else if (u == 220) {
      b.scratchReal = RandomSpread(world, 100);
      b.vy = 2 * b.scratchReal / 60;
    } else if (u > 220 && u < 280) {
      b.vy -= 2 * b.scratchReal / 3600;
    } else if (u == 280) {
      b.vy = 0;
    }
  }
  if (In(t, 1500, 1560)) {
    if (t == 1500) Hold(b);
    GlideTo(b, t == 1500, 320, 430, 60, kWholeY);
  }
  if (t == 1560) Hold(b);
  if (t == 1600) {
    StartBossShotGroup(b, kEmitShotsUp, 800);
    const bool leftwards = Coin(world) == 1;
    b.vx = RandomSpread(world, 1) + (leftwards ? -5 : 5);
  }
  AimedShortBeams(world, b, t, {.sideX = 30, .turn = 1, .beamKind = kEmitShortBeamRight});
}

// Takes the side opposite the lead, which has just chosen its own this frame.
void CrossingCurvesThenDiscs(World& world, BossRecord& b) {
  const int t = b.counter % 3200;
  if (t == 0) {
    const double targetY = PickTargetPlayer(world, b.x, b.y).y;
    double sideX = 580;
    b.turn = 0;
    if (world.run.bosses[0].turn == 0) {
      sideX = 60;
      b.turn = 1;
    }
    BeginGlideBy(b, sideX - b.x, targetY - b.y, 60, kWholeY);
  }
  if (t < 60) BrakeGlide(b, 60, kWholeY);
  if (In(t, 60, 200)) Hold(b);
  if (In(t, 200, 260)) {
    // Across to the middle and over to the far half, spinning.
    if (t == 200) BeginGlideBy(b, 320 - b.x, (b.y > 240 ? 30 : 430) - b.y, 60, kWholeX);
    BrakeGlide(b, 60, kWholeX);
    b.drawAngle += kPi / 5;
  }
  if (In(t, 260, 300)) {
    Hold(b);
    b.drawAngle = 0;
  }
  if (t == 300) {
    StartBossShotGroup(b, kEmitBendingShots, 1000);
    b.vx = RandomSpread(world, 1) + 5;
  }
  if (In(t, 1500, 1560)) {
    if (t == 1500) Hold(b);
    GlideTo(b, t == 1500, 320, 50, 60, kWholeY);
  }
  if (t == 1600) StartBossShotGroup(b, kEmitBouncingDiscs, 800);
  AimedShortBeams(world, b, t, {.sideX = 630, .turn = 0, .beamKind = kEmitShortBeamLeft});
}

// ---- Phase 14 (the extra stage) ----

// The boss runs diagonally and bounces all cycle long, faster as it weakens.
void ExtraBossRingsAndOrbs(World& world, BossRecord& b) {
  const int t = b.counter % 2000;
  double s = 3;
  if (b.hp < 1000) {
    s = 5 + (RandomUnit(world) - 0.5);
  } else if (b.hp < 2000) {
    s = 4;
  }
  if (t == 0) {
    b.vx = s + (2 * RandomUnit(world) - 1);
    b.vy = s + (2 * RandomUnit(world) - 1);
  }
  if (t == 600 || t == 1200 || t == 1800) StartChargeSequence(world, b.x, b.y, b.slotNumber);
  if (t == 80 || t == 680 || t == 1280 || t == 1880) {
    if (Coin(world) == 0) {
      StartBossShotGroup(b, kEmitTwoAcceleratingRings, 200);
    } else {
      StartBossShotGroup(b, kEmitFountain, 600);
    }
  }
  if (t == 800 || t == 1600) StartBossShotGroup(b, kEmitHomingOrb, 1500);
}

constexpr BossPhase kBossPhaseTable[] = {
    SweepWithLineVolleys,           // 0 (no stage)
    SweepWithoutFiring,             // 1 (no stage)
    LinesThenOrbitBeamsLead,        // 2 StageIndex 1, first boss
    LinesThenOrbitBeamsPartner,     // 3 StageIndex 1, second boss
    AimedShotsAndSpirals,           // 4 StageIndex 0, first boss
    TrailsSpiralsAndStars,          // 5 StageIndex 0, second boss
    SpiralOrCometsThenBeamsDown,    // 6 StageIndex 2, first boss
    SpiralOrCometsThenBeamsUp,      // 7 StageIndex 2, second boss
    CircuitThenBeamDownOrSaucers,   // 8 StageIndex 3, first boss
    CircuitThenBeamUpOrFans,        // 9 StageIndex 3, second boss
    FlowerOrPinwheelThenRain,       // 10 StageIndex 4, first boss
    FlowerOrTrailsThenFountain,     // 11 StageIndex 4, second boss
    GiantBeamsThenShotsUp,          // 12 StageIndex 5, first boss
    CrossingCurvesThenDiscs,        // 13 StageIndex 5, second boss
    ExtraBossRingsAndOrbs,          // 14 extra stage
    nullptr, nullptr, nullptr, nullptr, nullptr,  // 15-19
    nullptr, nullptr, nullptr, nullptr, nullptr,  // 20-24
    nullptr, nullptr, nullptr, nullptr, nullptr,  // 25-29
};
static_assert(std::size(kBossPhaseTable) == kBossPhaseTableSize);

}  // namespace

void RunBossPhase(World& world, BossRecord& boss) {
  if (boss.phase < 0 || boss.phase >= kBossPhaseTableSize) return;
  if (BossPhase phase = kBossPhaseTable[boss.phase]) phase(world, boss);
}
