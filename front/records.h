// The unlock record and the endings record.
#pragma once

struct World;

void ReadUnlockRecord(World& world);
void ReadEndingsRecord(World& world);
void WriteEndingsRecord(World& world);
