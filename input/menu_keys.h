// The keys of a PC game in the menus: Enter confirms and Escape goes back,
// beside the shot and pause buttons. Both are read from the key hold counters,
// which a replay holds as it holds every key, so a menu answers them alike when
// played and when played back.
#pragma once

struct World;

// Enter or the keypad's Enter pressed this frame, without Alt (Alt+Enter
// switches the window to full screen).
bool EnterPressed(const World& world);
// Escape pressed this frame.
bool EscapePressed(const World& world);
// Slot 0's or slot 1's shot pressed, or Enter.
bool ConfirmPressed(World& world);
