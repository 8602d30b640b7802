// A line typed with the keyboard: the character each key gives with and without
// shift (by the keys' places on a US keyboard, as the key table numbers them),
// the characters a field takes, its limit, and the held key that repeats after a
// delay as a text field's does.
#pragma once

#include <string>

struct PageInput;

enum class FieldKind {
  kAddress,  // a host name or address: letters, digits, '.', ':', '-', '[' and ']'
  kCode,     // a join code: letters, digits and '-', kept in upper case
  kName,     // a replay's file name: letters, digits, '-', '_' and '.'
};

// The longest host name a player types: an IPv6 address in brackets with a
// port is 53 characters.
constexpr int kAddressFieldLimit = 64;
// Ten symbols and the dash between the two groups.
constexpr int kCodeFieldLimit = 11;
// A replay's name without its extension.
constexpr int kNameFieldLimit = 40;
// A held key types again after half a second, then twenty times a second.
constexpr int kRepeatDelayPasses = 30;
constexpr int kRepeatEveryPasses = 3;

struct TextField {
  FieldKind kind = FieldKind::kAddress;
  std::string text;
};

int FieldLimit(FieldKind kind);
// The character a key gives, shifted or not; 0 for a key that types none.
char KeyCharacter(int key, bool shifted);
bool FieldTakes(FieldKind kind, char c);
// Text from outside (a settings file): true when every character fits the
// field and the text is within its limit.
bool FieldAccepts(FieldKind kind, const std::string& text);

// What one key did to a field.
enum class Typed {
  kNothing,  // the key types nothing
  kAdded,
  kDeleted,
  kFull,     // the field holds its limit already
  kRefused,  // a character the field does not take
};
// Backspace deletes the last character; a character key adds its character.
Typed TypeKey(TextField& field, int key, bool shifted);

struct KeyRepeat {
  int key = 0;     // the last typing key pressed and still held; 0 for none
  int passes = 0;  // passes it has been held since
};

// The typing keys (characters and Backspace) this pass types, in key order:
// those pressed now, and the last one pressed, still held, again after the
// delay. Returns how many went into out (at most max).
int TypedKeys(const PageInput& input, KeyRepeat& repeat, int* out, int max);
// Either shift key held.
bool ShiftHeld(const PageInput& input);
