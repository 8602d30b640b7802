// The second character's attacks: the volley, polar shot motion, the charge and
// the anchor burst with its damage area.
#pragma once

struct World;

// One frame of the second character's attacks (volley on a press, shot motion,
// charge, anchor burst and the special area's rectangle).
void StepSecondAttacks(World& world);
