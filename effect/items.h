// Items dropped by enemies: they drift left and are collected by touch.
#pragma once

#include "world/records.h"

class JsonWriter;
struct World;

void DropItem(World& world, const EnemyRecord& enemy);
void MoveItems(World& world);
void MoveItemRects(World& world);
void DrawItems(World& world);

// The dump section "items": the items on the field.
void DumpItems(JsonWriter& json, const World& world);
