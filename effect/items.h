// Items dropped by enemies: they drift left and are collected by touch.
#pragma once

#include "world/records.h"

struct World;

void DropItem(World& world, const EnemyRecord& enemy);
void MoveItems(World& world);
void MoveItemRects(World& world);
void DrawItems(World& world);
