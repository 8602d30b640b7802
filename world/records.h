// The plain records of the game and the capacities of their pools.
// Every record starts with its active or state field; pools are fixed arrays
// that a run zeroes, never allocates. Field order follows the game's own tables.
#pragma once

#include <cstdint>

// ---- Capacities --------------------------------------------------------------
constexpr int kMainShotCount = 16;
constexpr int kOptionCount = 3;
constexpr int kOptionShotCount = 30;
constexpr int kOptionShotsTestedByField = 16;  // enemies and blocks test slots 0-15 only
constexpr int kTrailLength = 100;
constexpr int kEnemyBulletCount = 10;
constexpr int kBossBulletCount = 1000;
constexpr int kBossGroupCount = 4;
constexpr int kBossSlotCount = 2;
constexpr int kEnemyPoolSize = 64;
constexpr int kWaveTableSize = 400;
constexpr int kEffectPoolSize = 512;
constexpr int kEffectSequenceCount = 16;
constexpr int kItemPoolSize = 16;
constexpr int kMapColumns = 300;
constexpr int kMapRowsMax = 100;
constexpr int kStageEventCount = 10;
constexpr int kSoundEffectSlots = 128;
constexpr int kPadSlots = 2;
constexpr int kPadCounters = 16;
constexpr int kActionCount = 9;
constexpr int kKeyCount = 256;
constexpr int kDialogueLines = 128;
constexpr int kDialogueTextBytes = 256;
constexpr int kDialogueNameBytes = 50;
constexpr int kDialogueRows = 5;
constexpr int kPortraitSlots = 3;
constexpr int kStageNumbers = 7;

// ---- Bullets and shot groups --------------------------------------------------
struct BulletRecord {
  uint8_t active;
  int32_t age;
  int32_t imageSet;
  int32_t colour;
  int32_t mode;
  int32_t blend;        // 0 none, 1 additive, 2 alpha
  int32_t blendAmount;
  int32_t removalWindow;
  uint8_t turn;
  double angle;
  double drawAngle;
  double speed;
  double scale;
  double x, y;
  double vx, vy;
  double left, top, right, bottom;
  double hitWidth, hitHeight;
  int32_t emitterInt;
  double emitterReal;
};

struct ShotGroupHeader {
  int32_t state;    // 0 idle, 1 running, 2 owner gone
  int32_t counter;
  int32_t duration;
  int32_t doneFlag;
  int32_t kind;
};

template <int N>
struct ShotGroup {
  ShotGroupHeader header;
  BulletRecord slots[N];
};

using EnemyShotGroup = ShotGroup<kEnemyBulletCount>;
using BossShotGroup = ShotGroup<kBossBulletCount>;

// ---- Players -------------------------------------------------------------------
struct ShotRecord {
  int32_t active;
  int32_t damage;
  int32_t age;
  int32_t image;
  int32_t blend;        // 0 none, 1 additive, 2 alpha
  int32_t blendAmount;
  int32_t attached;     // second character's anchors
  double scale;
  double angle;
  double drawAngle;
  double polarSpeed;
  double x, y;
  double vx, vy;
  double left, top, right, bottom;
  double hitWidth, hitHeight;
};

struct OptionRecord {
  int32_t active;
  int32_t glideCounter;
  int32_t image;
  double scale;
  double drawAngle;
  double x, y;
  double vx, vy;
};

enum PlayerState : int32_t {
  kPlayerOut = 0,
  kPlayerPlaying = 1,
  kPlayerHit = 2,
  kPlayerEntering = 3,
};

struct PlayerRecord {
  int32_t state;        // PlayerState
  int32_t stateTimer;
  int32_t blinkTimer;
  int32_t power;
  int32_t lives;
  int32_t chargeGauge;
  int32_t animationFrame;
  int32_t formation;
  int32_t continues;
  int32_t playerNumber;
  double drawScale;
  double drawAngle;
  double speed;
  double left, top, right, bottom;
  double hitWidth, hitHeight;
  double x, y;
  double vx, vy;
  ShotRecord mainShots[kMainShotCount];
  ShotRecord special;
  OptionRecord options[kOptionCount];
  ShotRecord optionShots[kOptionShotCount];
};

struct PositionTrail {
  double x[kTrailLength];
  double y[kTrailLength];
};

struct CompanionRecord {
  int32_t active;
  int32_t counter;
  int32_t animationFrame;
  int32_t state;        // 0 hidden, 1 shown, 2 striking
  int32_t drawScale;
  int32_t blend;
  int32_t blendAmount;
  double drawAngle;
  double x, y;
};

// ---- Enemies -----------------------------------------------------------------------
struct WaveRow {
  int32_t time;
  int32_t movementPattern;
  int32_t imageKind;
  double x, y;          // single-precision values
  int32_t hitPoints;
  int32_t fireTime;
  int32_t attackKind;
  int32_t spare;
  double hitHeight;
  double hitWidth;
  int32_t itemKind;
};

struct EnemyRecord {
  int32_t active;
  int32_t movementPattern;
  int32_t hitPoints;
  int32_t animationFrame;
  int32_t age;
  int32_t imageKind;
  int32_t fireTime;
  int32_t attackKind;
  int32_t drawScale;
  int32_t itemKind;
  double angle;
  double drawAngle;
  double speed;
  EnemyShotGroup shotGroup;
  double left, top, right, bottom;
  double hitWidth, hitHeight;
  double x, y;
  double vx, vy;
};

// ---- Effects, sequences, items ------------------------------------------------------
struct EffectRecord {
  int32_t active;
  int32_t age;
  int32_t imageGroup;
  int32_t frame;
  int32_t lifetime;     // -1: never ends by age
  int32_t blend;        // 0 none, 1 additive, 2 alpha
  int32_t blendAmount;
  int32_t drawStyle;    // 0 sprite, 2 beam
  int32_t kind;
  int32_t owner;
  double speed;
  double scale;
  double angle;
  double drawAngle;
  double work;
  double x, y;
  double vx, vy;
  double beamLength, beamThickness;
};

struct ScreenShake {
  int32_t on;
  int32_t count;
  int32_t duration;
  int32_t amplitude;
  int32_t shakeX, shakeY;
};

struct EffectSequence {
  int32_t active;
  int32_t age;
  int32_t kind;
  int32_t owner;
  double x, y;
};

struct ItemRecord {
  int32_t active;
  int32_t age;
  int32_t kind;         // 0 speed, 1 power, 2 life
  int32_t drawScale;
  double drawAngle;
  double x, y;
  double vx, vy;
  double left, top, right, bottom;
  double hitWidth, hitHeight;
};

// ---- Bosses --------------------------------------------------------------------------
enum BossState : int32_t {
  kBossEmpty = 0,
  kBossFighting = 1,
  kBossDefeated = 2,
  kBossAbsent = 3,        // out of this stage's fight
};

struct BossRecord {
  int32_t state;        // BossState
  int32_t phase;
  int32_t contactHarmful;
  int32_t brightness;
  int32_t counter;
  int32_t hp;
  int32_t drawScale;
  int32_t animationFrame;
  int32_t slotNumber;
  int32_t character;
  double moveAngle;
  double drawAngle;
  double moveSpeed;
  uint8_t turn;
  double x, y;
  double vx, vy;
  double left, top, right, bottom;
  double width, height;
  BossShotGroup groups[kBossGroupCount];
  int32_t scratchInt;
  double scratchReal;
};

// ---- Stage field -------------------------------------------------------------------------
struct BlockCell {
  double x, y;
  double vx, vy;
  double left, top, right, bottom;
  double width, height;
  double centreX, centreY;
  uint8_t present;
  uint8_t destructible;
  int32_t hitPoints;
  int32_t turretFlag;
  int32_t behaviour;
  int32_t counter;
  int32_t graphic;
  BulletRecord bullets[kEnemyBulletCount];
};

struct StageEvent {
  uint8_t active;
  int32_t frame;
  double scrollVX;
  double scrollVY;
};

// ---- Dialogue ---------------------------------------------------------------------------
struct DialogueLine {
  char name[kDialogueNameBytes];
  int32_t picture;
  int32_t background;
  int32_t portrait;
  int32_t portraitShown;
  int32_t extra1;
  int32_t extra2;
  char text[kDialogueTextBytes];
};

struct DialogueCursor {
  int32_t line;
  int32_t row;
  int32_t offset;
};

struct PortraitSlot {
  int32_t shown;
  int32_t portrait;
};

// ---- Sound ------------------------------------------------------------------------------
struct SoundRequest {
  int32_t requested;    // kSoundPlay, kSoundStop or both (world/sound_requests.h)
  int32_t playType;
};
