// Boss practice: a run that starts at its stage's boss entry, the field scrolled
// to where the stage ends and the characters at the power the options need.
#pragma once

#include <cstdint>

struct World;

// Power a practised boss fight starts with: all three options, as a run that
// met the bosses having picked up what the stage offers.
constexpr int32_t kBossPracticePower = 60;

// Loads the stage, scrolls its field to the end without enemies, powers up the
// characters in play and hands over to the boss entry with the boss music; the
// entry clears the bullets the turrets fired meanwhile, as after a whole stage.
void SkipToBossEntry(World& world);
