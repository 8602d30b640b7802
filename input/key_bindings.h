// Turning the keys the players press into the game's own keys. A key given to a
// shot or skip arrives as that action's key (C chosen for the first player's
// shot arrives as Z); the game's key it replaced, when pressed, arrives as a
// parked code that no rule reads, so that the key-configuration screen can still
// tell which key it was. Every other key arrives as itself.
#pragma once

#include <cstdint>

#include "world/key_bindings.h"

// The parked codes, one a bound key: the platform never reports them.
constexpr int kParkedKeyBase = 240;

// The game's own key of a bound key (kKeyZ for kBoundFirstShot).
int BoundGameKey(int bound);
// The slot and action of a bound key.
int BoundSlot(int bound);
int BoundAction(int bound);
// A key a player may choose: a key of the keyboard table that is none of the
// movement keys of either player, Enter or Escape (the menus' own keys).
bool KeyBindable(int key);
// The key the game sees for a pressed key.
int GameKeyOf(const KeyBindings& bindings, int key);
// The pressed key behind a key the game saw: the inverse of GameKeyOf.
int PressedKeyOf(const KeyBindings& bindings, int gameKey);
// The 256 key states as pressed, in place, into the states the game reads.
void TranslateKeys(const KeyBindings& bindings, uint8_t keys[256]);
// Gives bound key `bound` the key; a bound key that had it takes the old one.
// Keys that are not bindable are refused (false).
bool BindKey(KeyBindings& bindings, int bound, int key);
// The key a player presses for a slot's action: the chosen one for shot and
// skip, the fixed one of the key table otherwise.
int PressedKeyFor(const KeyBindings& bindings, int slot, int action);
// True when no two bound keys share a key and every one is bindable.
bool BindingsValid(const KeyBindings& bindings);
