// Drawing of the characters and what belongs to them, and the status band.
#pragma once

#include "app/records.h"

struct World;

void DrawStatus(World& world, const PlayerRecord& player);
