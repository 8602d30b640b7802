// The boss's health bar: a player's choice, off unless asked for. Drawn over the
// fight from the hit points each fighting boss has left; it only reads the
// world, so the fight is the same whether it is shown or not.
#pragma once

struct World;

// Bars this high, stacked from this top edge, one a fighting boss in slot order.
constexpr int kBossBarLeft = 20;
constexpr int kBossBarRight = 620;
constexpr int kBossBarTop = 6;
constexpr int kBossBarHeight = 6;
constexpr int kBossBarGap = 3;

// The width of the filled part for hp left of full: 0 .. the bar's inner width.
int BossBarFill(int hp, int full);

// The bars of the fighting bosses, when the players asked for them.
void DrawBossHealthBars(World& world);
