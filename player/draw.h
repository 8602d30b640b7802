// Drawing of the characters and what belongs to them, and the status band.
// Everything in the field is shaken; the status band is not.
#pragma once

#include "world/records.h"

struct World;

void DrawCharacter(World& world, const PlayerRecord& player);
void DrawCompanion(World& world);
void DrawFirstMainShots(World& world);
void DrawFirstSpecial(World& world);
void DrawSecondMainShots(World& world);
void DrawSecondSpecial(World& world);
void DrawOptions(World& world, const PlayerRecord& player);
void DrawOptionShots(World& world, const PlayerRecord& player);
void DrawStatus(World& world, const PlayerRecord& player);
