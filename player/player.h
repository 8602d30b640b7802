// The characters' bodies: set-ups for a run, a stage and the boss entry,
// movement inside the field, the collision pass, the hit and re-entry
// sequence, lives, continues, drop-out and game over.
#pragma once

#include "world/records.h"

struct World;

// Field bounds of a character's centre, both ends inclusive.
constexpr double kPlayerMinX = 10.0;
constexpr double kPlayerMaxX = 630.0;
constexpr double kPlayerMinY = 10.0;
constexpr double kPlayerMaxY = 420.0;
constexpr int kMaxLives = 7;

// Set-ups.
void InitPlayerForRun(PlayerRecord& player, PlayerIndex playerNumber, double startY);
void InitAbsentPlayer(PlayerRecord& player);
void PlacePlayerForStage(World& world, PlayerRecord& player, double startY);
void PlacePlayerForBossEntry(PlayerRecord& player);

// One frame of a character's body, in this order: MovePlayer, the rectangle,
// SwitchFormation, CheckPlayerHits, StepPlayerState.
void UpdatePlayer(World& world, PlayerRecord& player);
void MovePlayer(World& world, PlayerRecord& player);
void SwitchFormation(World& world, PlayerRecord& player);
void CheckPlayerHits(World& world, PlayerRecord& player);
void StepPlayerState(PlayerRecord& player);

// A character that lost its last life this frame: continue, drop out or game over.
void CheckPlayersOut(World& world);
