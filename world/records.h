// The plain records of the game and the capacities of their pools.
// Every record starts with its active or state field; pools are fixed arrays
// that a run zeroes, never allocates. Field order follows the game's own tables.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "world/fields.h"
#include "world/geometry.h"

// ---- Capacities --------------------------------------------------------------
constexpr int kMainShotCount = 16;
// Each player has three option records, while the option shots sit in one pool of kOptionShotCount
// beside them rather than a pool per option.
constexpr int kOptionCount = 3;
// With 30 slots and only the first 16 tested against enemies and blocks, the 14 slots from 16 to
// 29 stay out of that test, so the slot a shot lands in decides whether it can hit them.
constexpr int kOptionShotCount = 30;
constexpr int kOptionShotsTestedByField = 16;  // enemies and blocks test slots 0-15 only
// PositionTrail keeps x and y in two parallel arrays of this length, 100 doubles each, rather than
// one array of points.
constexpr int kTrailLength = 100;
// Ten is the bullet capacity both of an EnemyShotGroup and of a BlockCell's bullets array, so
// changing it resizes both.
constexpr int kEnemyBulletCount = 10;
// A boss record holds kBossGroupCount groups of this size, 4 × 1000 = 4000 bullet slots; in a dump
// only the slots its show function accepts are written, each carrying its index as slot.
constexpr int kBossBulletCount = 1000;
constexpr int kBossGroupCount = 4;
constexpr int kBossSlotCount = 2;
// With an EnemyShotGroup of 10 inside each of the 64 enemies, enemy bullets take 640 slots, all
// held inside the EnemyRecords rather than in a pool of their own.
constexpr int kEnemyPoolSize = 64;
constexpr int kWaveTableSize = 400;
// A full effect pool costs LowestFreeSlot 512 comparisons before it returns -1; effects, effect
// sequences and items are among the pools whose free slots InUse judges by the active field alone.
constexpr int kEffectPoolSize = 512;
constexpr int kEffectSequenceCount = 16;
constexpr int kItemPoolSize = 16;
// A stage map has at most 300 × 100 = 30000 cells.
constexpr int kMapColumns = 300;
constexpr int kMapRowsMax = 100;
constexpr int kStageEventCount = 10;
constexpr int kSoundEffectSlots = 128;
constexpr int kPadSlots = 2;
constexpr int kPadCounters = 16;
constexpr int kActionCount = 9;
constexpr int kKeyCount = 256;
// A script holds up to 128 lines of 256 text bytes, and ShownStory in the presentation keeps a
// translated copy of the same shape, 128 × 256 = 32768 bytes, so each translated line fits the
// slot of the line it stands for.
constexpr int kDialogueLines = 128;
constexpr int kDialogueTextBytes = 256;
// The dump reads a char array up to its first zero byte or all of its bytes, whichever comes
// first, so a name filling all 50 bytes is still written whole.
constexpr int kDialogueNameBytes = 50;
constexpr int kDialogueRows = 5;
constexpr int kPortraitSlots = 3;
constexpr int kStageNumbers = 7;

// ---- Bullets and shot groups --------------------------------------------------
#define BULLET_RECORD_FIELDS(FIELD, OUTSIDE)                                            \
  FIELD(uint8_t, active, )                                                              \
  FIELD(int32_t, age, )                                                                 \
  FIELD(int32_t, imageSet, )                                                            \
  FIELD(int32_t, colour, )                                                              \
  FIELD(int32_t, mode, )                                                                \
  FIELD(BlendMode, blend, )                                                             \
  FIELD(int32_t, blendAmount, )                                                         \
  FIELD(int32_t, removalWindow, )                                                       \
  FIELD(uint8_t, turn, )                                                                \
  FIELD(double, angle, )                                                                \
  FIELD(double, drawAngle, )                                                            \
  FIELD(double, speed, )                                                                \
  FIELD(double, scale, )                                                                \
  FIELD(double, x, )                                                                    \
  FIELD(double, y, )                                                                    \
  FIELD(double, vx, )                                                                   \
  FIELD(double, vy, )                                                                   \
  FIELD(Rect, rect, )  /* around the centre, moved with it */                           \
  FIELD(double, hitWidth, )                                                             \
  FIELD(double, hitHeight, )                                                            \
  FIELD(int32_t, emitterInt, )                                                          \
  FIELD(double, emitterReal, )
// One bullet, used for the slots of enemy and boss shot groups and for a block's bullets, which
// have no group header; active is a byte here but an int32_t in ShotRecord, which LowestFreeSlot
// and InUse both accept since they only compare it with 0.
VELMORA_RECORD(BulletRecord, BULLET_RECORD_FIELDS)

enum ShotGroupState : int32_t {
  // Idle is 0, so a zeroed group starts idle; the dump writes these states as the integers they
  // hold, so renumbering them changes every dump.
  kShotGroupIdle = 0,
  kShotGroupRunning = 1,
  kShotGroupOwnerGone = 2,   // an enemy's group whose enemy left: its bullets fly on
};

// The header has a state but no active field, so LowestFreeSlot cannot be used on an array of
// ShotGroups, and no InUse overload covers them.
#define SHOT_GROUP_HEADER_FIELDS(FIELD, OUTSIDE)                                        \
  FIELD(ShotGroupState, state, )                                                        \
  FIELD(int32_t, counter, )                                                             \
  FIELD(int32_t, duration, )                                                            \
  FIELD(int32_t, doneFlag, )                                                            \
  FIELD(int32_t, kind, )
VELMORA_RECORD(ShotGroupHeader, SHOT_GROUP_HEADER_FIELDS)

// A group header and its bullet slots; enemies and blocks hold groups of 10,
// bosses four groups of 1000.
#define SHOT_GROUP_FIELDS(FIELD, OUTSIDE) \
  FIELD(ShotGroupHeader, header, )                                                      \
  FIELD(BulletRecord, slots, [N])
template <int N>
struct ShotGroup {
  // Both FIELD and OUTSIDE entries become members here; only the visiting macros tell them apart.
  SHOT_GROUP_FIELDS(VELMORA_DECLARE_FIELD, VELMORA_DECLARE_FIELD)
};
// The const overload is the one a dump uses, since RecordWriter::Fields passes its record as
// const.
template <int N, typename Visit>
void VisitFields(const ShotGroup<N>& record, Visit&& visit) {
  // The header is visited before the slots, so a dump shows the group's state and counters ahead
  // of its bullet array.
  SHOT_GROUP_FIELDS(VELMORA_VISIT_RULES_FIELD, VELMORA_VISIT_OUTSIDE_FIELD)
}
// The same expansion over a record that is not const, for visitors that change fields; a field
// added to SHOT_GROUP_FIELDS is declared and visited by both overloads at once.
template <int N, typename Visit>
void VisitFields(ShotGroup<N>& record, Visit&& visit) {
  SHOT_GROUP_FIELDS(VELMORA_VISIT_RULES_FIELD, VELMORA_VISIT_OUTSIDE_FIELD)
}

using EnemyShotGroup = ShotGroup<kEnemyBulletCount>;
using BossShotGroup = ShotGroup<kBossBulletCount>;

// ---- Players -------------------------------------------------------------------
#define SHOT_RECORD_FIELDS(FIELD, OUTSIDE)                                              \
  FIELD(int32_t, active, )                                                              \
  FIELD(int32_t, damage, )                                                              \
  FIELD(int32_t, age, )                                                                 \
  /* the picture, which only the drawers read: the character for option shots, */      \
  /* an index into the character's images for the others */                             \
  OUTSIDE(int32_t, image, )                                                             \
  FIELD(BlendMode, blend, )                                                             \
  FIELD(int32_t, blendAmount, )                                                         \
  FIELD(int32_t, attached, )  /* second character's anchors */                          \
  FIELD(double, scale, )                                                                \
  FIELD(double, angle, )                                                                \
  FIELD(double, drawAngle, )                                                            \
  FIELD(double, polarSpeed, )                                                           \
  FIELD(double, x, )                                                                    \
  FIELD(double, y, )                                                                    \
  FIELD(double, vx, )                                                                   \
  FIELD(double, vy, )                                                                   \
  FIELD(Rect, rect, )  /* around the centre, moved with it */                           \
  FIELD(double, hitWidth, )                                                             \
  FIELD(double, hitHeight, )
// A player record holds 16 main shots, one special and 30 option shots of this record, 47 in all;
// image is declared through OUTSIDE, so visitors reach it through the outside macro rather than
// the rules one.
VELMORA_RECORD(ShotRecord, SHOT_RECORD_FIELDS)

#define OPTION_RECORD_FIELDS(FIELD, OUTSIDE)                                            \
  FIELD(int32_t, active, )                                                              \
  FIELD(int32_t, glideCounter, )                                                        \
  /* the character whose picture it is, which only the drawer reads */                  \
  OUTSIDE(int32_t, image, )                                                             \
  FIELD(double, scale, )                                                                \
  FIELD(double, drawAngle, )                                                            \
  FIELD(double, x, )                                                                    \
  FIELD(double, y, )                                                                    \
  FIELD(double, vx, )                                                                   \
  FIELD(double, vy, )
VELMORA_RECORD(OptionRecord, OPTION_RECORD_FIELDS)

// The two characters by index: of their records, trails and input slots. The
// first is the host's in online play, the second the joiner's.
enum PlayerIndex : int32_t {
  // Stored as int32_t, so the dump writes a player's number as 0 or 1.
  kFirstPlayer = 0,
  kSecondPlayer = 1,
};

// Any value other than kFirstPlayer maps to kFirstPlayer, so OtherPlayer(kSecondPlayer) is
// kFirstPlayer, and a stray value such as 5 also gives kFirstPlayer.
constexpr PlayerIndex OtherPlayer(PlayerIndex player) {
  return player == kFirstPlayer ? kSecondPlayer : kFirstPlayer;
}

// kPlayerOut is 0, so a zeroed PlayerRecord starts out of play until a state is written.
enum PlayerState : int32_t {
  kPlayerOut = 0,
  kPlayerPlaying = 1,
  kPlayerHit = 2,
  kPlayerEntering = 3,
};

#define PLAYER_RECORD_FIELDS(FIELD, OUTSIDE)                                            \
  FIELD(PlayerState, state, )                                                           \
  FIELD(int32_t, stateTimer, )                                                          \
  FIELD(int32_t, blinkTimer, )                                                          \
  FIELD(int32_t, power, )                                                               \
  FIELD(int32_t, lives, )                                                               \
  FIELD(int32_t, chargeGauge, )                                                         \
  FIELD(int32_t, animationFrame, )                                                      \
  FIELD(int32_t, formation, )                                                           \
  FIELD(int32_t, continues, )                                                           \
  FIELD(PlayerIndex, playerNumber, )                                                    \
  FIELD(double, drawScale, )                                                            \
  FIELD(double, drawAngle, )                                                            \
  FIELD(double, speed, )                                                                \
  FIELD(Rect, rect, )  /* around the centre, moved with it */                           \
  FIELD(double, hitWidth, )                                                             \
  FIELD(double, hitHeight, )                                                            \
  FIELD(double, x, )                                                                    \
  FIELD(double, y, )                                                                    \
  FIELD(double, vx, )                                                                   \
  FIELD(double, vy, )                                                                   \
  FIELD(ShotRecord, mainShots, [kMainShotCount])                                        \
  FIELD(ShotRecord, special, )                                                          \
  FIELD(OptionRecord, options, [kOptionCount])                                          \
  FIELD(ShotRecord, optionShots, [kOptionShotCount])
// A player's shots, special and options live inside the record itself, so copying or zeroing a
// PlayerRecord moves or clears all of them with it.
VELMORA_RECORD(PlayerRecord, PLAYER_RECORD_FIELDS)

#define POSITION_TRAIL_FIELDS(FIELD, OUTSIDE)                                           \
  FIELD(double, x, [kTrailLength])                                                      \
  FIELD(double, y, [kTrailLength])
VELMORA_RECORD(PositionTrail, POSITION_TRAIL_FIELDS)

enum CompanionState : int32_t {
  // kCompanionHidden is 0, so a zeroed companion is hidden.
  kCompanionHidden = 0,
  kCompanionShown = 1,
  kCompanionStriking = 2,
};

#define COMPANION_RECORD_FIELDS(FIELD, OUTSIDE)                                         \
  FIELD(int32_t, active, )                                                              \
  FIELD(int32_t, counter, )                                                             \
  FIELD(int32_t, animationFrame, )                                                      \
  FIELD(CompanionState, state, )                                                        \
  FIELD(int32_t, drawScale, )                                                           \
  FIELD(BlendMode, blend, )                                                             \
  FIELD(int32_t, blendAmount, )                                                         \
  FIELD(double, drawAngle, )                                                            \
  FIELD(double, x, )                                                                    \
  FIELD(double, y, )
// drawScale is an int32_t in this record, as in enemies, items and bosses, so the dump writes it
// as an integer, while PlayerRecord's double drawScale is written as a real.
VELMORA_RECORD(CompanionRecord, COMPANION_RECORD_FIELDS)

// ---- Enemies -----------------------------------------------------------------------
enum ItemKind : int32_t {
  // Speed, not none, is 0, so a zeroed WaveRow or EnemyRecord carries kItemSpeed; a row that
  // carries nothing has to hold -1 explicitly.
  kItemNone = -1,   // a wave row whose enemy carries nothing
  kItemSpeed = 0,
  kItemPower = 1,
  kItemLife = 2,
};

#define WAVE_ROW_FIELDS(FIELD, OUTSIDE)                                                 \
  FIELD(int32_t, time, )                                                                \
  FIELD(int32_t, movementPattern, )                                                     \
  FIELD(int32_t, imageKind, )                                                           \
  FIELD(double, x, )                                                                    \
  FIELD(double, y, )  /* single-precision values */                                     \
  FIELD(int32_t, hitPoints, )                                                           \
  FIELD(int32_t, fireTime, )                                                            \
  FIELD(int32_t, attackKind, )                                                          \
  FIELD(int32_t, spare, )                                                               \
  FIELD(double, hitHeight, )                                                            \
  FIELD(double, hitWidth, )                                                             \
  FIELD(ItemKind, itemKind, )
// WaveRow lists hitHeight before hitWidth while EnemyRecord lists hitWidth first, so a copy
// between the two records has to go by field name, not by position; several other fields share
// names with EnemyRecord.
VELMORA_RECORD(WaveRow, WAVE_ROW_FIELDS)

#define ENEMY_RECORD_FIELDS(FIELD, OUTSIDE)                                             \
  FIELD(int32_t, active, )                                                              \
  FIELD(int32_t, movementPattern, )                                                     \
  FIELD(int32_t, hitPoints, )                                                           \
  FIELD(int32_t, animationFrame, )                                                      \
  FIELD(int32_t, age, )                                                                 \
  FIELD(int32_t, imageKind, )                                                           \
  FIELD(int32_t, fireTime, )                                                            \
  FIELD(int32_t, attackKind, )                                                          \
  FIELD(int32_t, drawScale, )                                                           \
  FIELD(ItemKind, itemKind, )                                                           \
  FIELD(double, angle, )                                                                \
  FIELD(double, drawAngle, )                                                            \
  FIELD(double, speed, )                                                                \
  FIELD(EnemyShotGroup, shotGroup, )                                                    \
  FIELD(Rect, rect, )  /* around the centre, moved with it */                           \
  FIELD(double, hitWidth, )                                                             \
  FIELD(double, hitHeight, )                                                            \
  FIELD(double, x, )                                                                    \
  FIELD(double, y, )                                                                    \
  FIELD(double, vx, )                                                                   \
  FIELD(double, vy, )
VELMORA_RECORD(EnemyRecord, ENEMY_RECORD_FIELDS)

// ---- Effects, sequences, items ------------------------------------------------------
enum EffectDrawStyle : int32_t {
  // No style is numbered 1; a zeroed effect draws as kEffectSprite, and since dumps hold these
  // integers as they stand, a new style should take an unused number rather than shift these.
  kEffectSprite = 0,
  kEffectBeam = 2,
};

#define EFFECT_RECORD_FIELDS(FIELD, OUTSIDE)                                            \
  FIELD(int32_t, active, )                                                              \
  FIELD(int32_t, age, )                                                                 \
  FIELD(int32_t, imageGroup, )                                                          \
  FIELD(int32_t, frame, )                                                               \
  FIELD(int32_t, lifetime, )  /* -1: never ends by age */                               \
  FIELD(BlendMode, blend, )                                                             \
  FIELD(int32_t, blendAmount, )                                                         \
  FIELD(EffectDrawStyle, drawStyle, )                                                   \
  FIELD(int32_t, kind, )                                                                \
  FIELD(int32_t, owner, )                                                               \
  FIELD(double, speed, )                                                                \
  FIELD(double, scale, )                                                                \
  FIELD(double, angle, )                                                                \
  FIELD(double, drawAngle, )                                                            \
  FIELD(double, work, )                                                                 \
  FIELD(double, x, )                                                                    \
  FIELD(double, y, )                                                                    \
  FIELD(double, vx, )                                                                   \
  FIELD(double, vy, )                                                                   \
  FIELD(double, beamLength, )                                                           \
  FIELD(double, beamThickness, )
// With a slot rewritten whole before reuse, each new effect has to set all 21 fields, the beam's
// length and thickness included even for a sprite, or it keeps what the slot's last effect left
// there.
VELMORA_RECORD(EffectRecord, EFFECT_RECORD_FIELDS)

#define SCREEN_SHAKE_FIELDS(FIELD, OUTSIDE)                                             \
  FIELD(int32_t, on, )                                                                  \
  FIELD(int32_t, count, )                                                               \
  FIELD(int32_t, duration, )                                                            \
  FIELD(int32_t, amplitude, )                                                           \
  FIELD(int32_t, shakeX, )                                                              \
  FIELD(int32_t, shakeY, )
VELMORA_RECORD(ScreenShake, SCREEN_SHAKE_FIELDS)

#define EFFECT_SEQUENCE_FIELDS(FIELD, OUTSIDE)                                          \
  FIELD(int32_t, active, )                                                              \
  FIELD(int32_t, age, )                                                                 \
  FIELD(int32_t, kind, )                                                                \
  FIELD(int32_t, owner, )                                                               \
  FIELD(double, x, )                                                                    \
  FIELD(double, y, )
VELMORA_RECORD(EffectSequence, EFFECT_SEQUENCE_FIELDS)

#define ITEM_RECORD_FIELDS(FIELD, OUTSIDE)                                              \
  FIELD(int32_t, active, )                                                              \
  FIELD(int32_t, age, )                                                                 \
  FIELD(ItemKind, kind, )                                                               \
  FIELD(int32_t, drawScale, )                                                           \
  FIELD(double, drawAngle, )                                                            \
  FIELD(double, x, )                                                                    \
  FIELD(double, y, )                                                                    \
  FIELD(double, vx, )                                                                   \
  FIELD(double, vy, )                                                                   \
  FIELD(Rect, rect, )  /* around the centre, moved with it */                           \
  FIELD(double, hitWidth, )                                                             \
  FIELD(double, hitHeight, )
VELMORA_RECORD(ItemRecord, ITEM_RECORD_FIELDS)

// ---- Bosses --------------------------------------------------------------------------
enum BossState : int32_t {
  // A zeroed boss reads as kBossEmpty, not kBossAbsent, so keeping a boss out of a stage's fight
  // means writing 3 into its state.
  kBossEmpty = 0,
  kBossFighting = 1,
  kBossDefeated = 2,
  kBossAbsent = 3,        // out of this stage's fight
};

#define BOSS_RECORD_FIELDS(FIELD, OUTSIDE)                                              \
  FIELD(BossState, state, )                                                             \
  FIELD(int32_t, phase, )                                                               \
  FIELD(int32_t, contactHarmful, )                                                      \
  FIELD(int32_t, brightness, )                                                          \
  FIELD(int32_t, counter, )                                                             \
  FIELD(int32_t, hp, )                                                                  \
  FIELD(int32_t, drawScale, )                                                           \
  FIELD(int32_t, animationFrame, )                                                      \
  FIELD(int32_t, slotNumber, )                                                          \
  FIELD(int32_t, character, )                                                           \
  FIELD(double, moveAngle, )                                                            \
  FIELD(double, drawAngle, )                                                            \
  FIELD(double, moveSpeed, )                                                            \
  FIELD(uint8_t, turn, )                                                                \
  FIELD(double, x, )                                                                    \
  FIELD(double, y, )                                                                    \
  FIELD(double, vx, )                                                                   \
  FIELD(double, vy, )                                                                   \
  FIELD(Rect, rect, )  /* around the centre, moved with it */                           \
  FIELD(double, width, )                                                                \
  FIELD(double, height, )                                                               \
  FIELD(BossShotGroup, groups, [kBossGroupCount])                                       \
  FIELD(int32_t, scratchInt, )                                                          \
  FIELD(double, scratchReal, )
// Four groups of 1000 BulletRecords make up nearly all of a BossRecord, so zeroing or copying one
// boss clears or copies its 4000 bullet slots too; scratchInt and scratchReal come after the
// groups, at the end of the visiting order.
VELMORA_RECORD(BossRecord, BOSS_RECORD_FIELDS)

// ---- Stage field -------------------------------------------------------------------------
#define BLOCK_CELL_FIELDS(FIELD, OUTSIDE)                                               \
  FIELD(double, x, )                                                                    \
  FIELD(double, y, )                                                                    \
  FIELD(double, vx, )                                                                   \
  FIELD(double, vy, )                                                                   \
  FIELD(Rect, rect, )  /* the block in field coordinates, moved with it */              \
  FIELD(double, width, )                                                                \
  FIELD(double, height, )                                                               \
  FIELD(double, centreX, )                                                              \
  FIELD(double, centreY, )                                                              \
  FIELD(uint8_t, present, )                                                             \
  FIELD(uint8_t, destructible, )                                                        \
  FIELD(int32_t, hitPoints, )                                                           \
  FIELD(int32_t, turretFlag, )                                                          \
  FIELD(int32_t, behaviour, )                                                           \
  FIELD(int32_t, counter, )                                                             \
  FIELD(int32_t, graphic, )                                                             \
  FIELD(BulletRecord, bullets, [kEnemyBulletCount])
VELMORA_RECORD(BlockCell, BLOCK_CELL_FIELDS)

#define STAGE_EVENT_FIELDS(FIELD, OUTSIDE)                                              \
  FIELD(uint8_t, active, )                                                              \
  FIELD(int32_t, frame, )                                                               \
  FIELD(double, scrollVX, )                                                             \
  FIELD(double, scrollVY, )
VELMORA_RECORD(StageEvent, STAGE_EVENT_FIELDS)

// ---- Dialogue ---------------------------------------------------------------------------
#define DIALOGUE_LINE_FIELDS(FIELD, OUTSIDE)                                            \
  FIELD(char, name, [kDialogueNameBytes])                                               \
  FIELD(int32_t, picture, )                                                             \
  FIELD(int32_t, background, )                                                          \
  FIELD(int32_t, portrait, )                                                            \
  FIELD(int32_t, portraitShown, )                                                       \
  FIELD(int32_t, extra1, )                                                              \
  FIELD(int32_t, extra2, )                                                              \
  FIELD(char, text, [kDialogueTextBytes])
VELMORA_RECORD(DialogueLine, DIALOGUE_LINE_FIELDS)

#define DIALOGUE_CURSOR_FIELDS(FIELD, OUTSIDE)                                          \
  FIELD(int32_t, line, )                                                                \
  FIELD(int32_t, row, )                                                                 \
  FIELD(int32_t, offset, )
VELMORA_RECORD(DialogueCursor, DIALOGUE_CURSOR_FIELDS)

#define PORTRAIT_SLOT_FIELDS(FIELD, OUTSIDE)                                            \
  FIELD(int32_t, shown, )                                                               \
  FIELD(int32_t, portrait, )
VELMORA_RECORD(PortraitSlot, PORTRAIT_SLOT_FIELDS)

// ---- Sound ------------------------------------------------------------------------------
#define SOUND_REQUEST_FIELDS(FIELD, OUTSIDE)                                            \
  /* kSoundPlay, kSoundStop or both (world/sound_requests.h) */                         \
  FIELD(int32_t, requested, )                                                           \
  FIELD(int32_t, playType, )
VELMORA_RECORD(SoundRequest, SOUND_REQUEST_FIELDS)

// ---- Free slots ---------------------------------------------------------------
// A new object takes the lowest slot whose active field is 0; -1 when the pool
// is full (each caller says what a full pool means).
template <typename Record, int N>
int LowestFreeSlot(const Record (&pool)[N]) {
  // A linear scan from slot 0; the pool must be a real array, since N is taken from its type, and
  // any record whose active field compares with 0 works, for example actives 1, 0, 1, 0 give slot
  // 1.
  for (int k = 0; k < N; ++k) {
    if (pool[k].active == 0) return k;
  }
  // Reached only when every slot is active, so a full pool of 512 effects returns -1 after 512
  // comparisons.
  return -1;
}

// The pools that count a slot free by its active field alone: a slot is rewritten
// whole before it is used again, and no rule reads a free slot's other fields, so
// the hash and the dump leave them out.
inline bool InUse(const BulletRecord& bullet) { return bullet.active != 0; }
// Each overload reads active alone, so a slot with active 0 counts as free whatever age, position
// or other stale values it still holds.
inline bool InUse(const EffectRecord& effect) { return effect.active != 0; }
inline bool InUse(const EffectSequence& sequence) { return sequence.active != 0; }
inline bool InUse(const ItemRecord& item) { return item.active != 0; }
