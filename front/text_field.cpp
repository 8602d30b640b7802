/*
 * Turns keyboard presses into the characters of a text field. A key table gives each typing key
 * its plain and shifted character, FieldTakes filters them by the field's kind, and TypeKey
 * appends or deletes within FieldLimit. TypedKeys collects the keys a pass types, plus one repeat
 * of the newest held key, and the caller hands each to TypeKey together with ShiftHeld's answer.
 * The KeyRepeat given to TypedKeys carries the held key and its pass count from one pass to the
 * next, so the same one must be passed on every pass.
 */
#include "front/text_field.h"

#include <iterator>

#include "front/page_input.h"
#include "platform/keycodes.h"

namespace {

// One key's characters; a shifted 0 makes TypeKey report kNothing when shift is held, so for those
// keys shift makes the key type nothing.
struct KeyCharacters {
  int key;
  char plain;
  char shifted;  // 0: the key types nothing with shift
};

// The keys that type; the main row's digits and the keypad's alike.
constexpr KeyCharacters kTypingKeys[] = {
    {kKeyDigit1, '1', 0},       {kKeyDigit2, '2', 0},        {kKeyDigit3, '3', 0},
    {kKeyDigit4, '4', 0},       {kKeyDigit5, '5', 0},        {kKeyDigit6, '6', 0},
    {kKeyDigit7, '7', 0},       {kKeyDigit8, '8', 0},        {kKeyDigit9, '9', 0},
    {kKeyDigit0, '0', 0},       {kKeyMinus, '-', '_'},         {kKeyQ, 'q', 'Q'},
    {kKeyW, 'w', 'W'},          {kKeyE, 'e', 'E'},           {kKeyR, 'r', 'R'},
    {kKeyT, 't', 'T'},          {kKeyY, 'y', 'Y'},           {kKeyU, 'u', 'U'},
    {kKeyI, 'i', 'I'},          {kKeyO, 'o', 'O'},           {kKeyP, 'p', 'P'},
    {kKeyLeftBracket, '[', 0},  {kKeyRightBracket, ']', 0},  {kKeyA, 'a', 'A'},
    {kKeyS, 's', 'S'},          {kKeyD, 'd', 'D'},           {kKeyF, 'f', 'F'},
    {kKeyG, 'g', 'G'},          {kKeyH, 'h', 'H'},           {kKeyJ, 'j', 'J'},
    {kKeyK, 'k', 'K'},          {kKeyL, 'l', 'L'},           {kKeySemicolon, ';', ':'},
    {kKeyZ, 'z', 'Z'},          {kKeyX, 'x', 'X'},           {kKeyC, 'c', 'C'},
    {kKeyV, 'v', 'V'},          {kKeyB, 'b', 'B'},           {kKeyN, 'n', 'N'},
    {kKeyM, 'm', 'M'},          {kKeyPeriod, '.', 0},        {kKeyNumpad7, '7', 0},
    {kKeyNumpad8, '8', 0},      {kKeyNumpad9, '9', 0},       {kKeyNumpadMinus, '-', 0},
    {kKeyNumpad4, '4', 0},      {kKeyNumpad5, '5', 0},       {kKeyNumpad6, '6', 0},
    {kKeyNumpad1, '1', 0},      {kKeyNumpad2, '2', 0},       {kKeyNumpad3, '3', 0},
    {kKeyNumpad0, '0', 0},      {kKeyNumpadPeriod, '.', 0},
};

// Plain ASCII ranges, so the result never depends on the locale.
bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// Backspace has no row in the table because it types no character, but it still counts here so
// that it is collected and repeats like a character key.
bool TypingKey(int key) {
  if (key == kKeyBackspace) return true;
  for (const KeyCharacters& row : kTypingKeys) {
    if (row.key == key) return true;
  }
  return false;
}

}  // namespace

// kAddress breaks out to the return after the switch, so every path returns a limit.
int FieldLimit(FieldKind kind) {
  switch (kind) {
    case FieldKind::kCode:
      return kCodeFieldLimit;
    case FieldKind::kName:
      return kNameFieldLimit;
    case FieldKind::kAddress:
      break;
  }
  return kAddressFieldLimit;
}

char KeyCharacter(int key, bool shifted) {
  for (const KeyCharacters& row : kTypingKeys) {
    if (row.key == key) return shifted ? row.shifted : row.plain;
  }
  return 0;
}

// Letters, digits and '-' fit every kind; '_' fits only a name, '.' a name or an address, and ':'
// and the brackets only an address.
bool FieldTakes(FieldKind kind, char c) {
  if (Letter(c) || Digit(c) || c == '-') return true;
  if (kind == FieldKind::kName) return c == '_' || c == '.';
  return kind == FieldKind::kAddress && (c == '.' || c == ':' || c == '[' || c == ']');
}

// Empty text passes; the limit is checked before any character is looked at.
bool FieldAccepts(FieldKind kind, const std::string& text) {
  if (text.size() > static_cast<size_t>(FieldLimit(kind))) return false;
  for (char c : text) {
    if (!FieldTakes(kind, c)) return false;
  }
  return true;
}

// A refused character is reported before a full field: in a code field holding 11 characters, '_'
// gives kRefused, not kFull.
Typed TypeKey(TextField& field, int key, bool shifted) {
  if (key == kKeyBackspace) {
    if (field.text.empty()) return Typed::kNothing;
    field.text.pop_back();
    return Typed::kDeleted;
  }
  char c = KeyCharacter(key, shifted);
  if (c == 0) return Typed::kNothing;
  if (!FieldTakes(field.kind, c)) return Typed::kRefused;
  if (field.text.size() >= static_cast<size_t>(FieldLimit(field.kind))) return Typed::kFull;
  // Upper case happens after the checks, which take either case, so 'q' is stored as 'Q'.
  if (field.kind == FieldKind::kCode && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  field.text.push_back(c);
  return Typed::kAdded;
}

bool ShiftHeld(const PageInput& input) {
  return KeyHeld(input, kKeyLeftShift) || KeyHeld(input, kKeyRightShift);
}

// Keys are scanned from code 1 to 255, so the newest is the highest-numbered key pressed this
// pass, not the last in time; it is still tracked when out is already full.
int TypedKeys(const PageInput& input, KeyRepeat& repeat, int* out, int max) {
  int count = 0;
  int newest = 0;
  for (int key = 1; key < 256; ++key) {
    if (!KeyPressed(input, key) || !TypingKey(key)) continue;
    if (count < max) out[count++] = key;
    newest = key;
  }
  // A fresh press restarts the delay, so holding a second key makes only the second one repeat.
  if (newest != 0) {
    repeat.key = newest;
    repeat.passes = 0;
    return count;
  }
  if (repeat.key == 0) return count;
  // A released key clears the repeat, and nothing more repeats until a new press.
  if (!KeyHeld(input, repeat.key)) {
    repeat = KeyRepeat{};
    return count;
  }
  // After the pressing pass, held passes count 1, 2, and so on; the key types again at 30, then at
  // 33, 36 and onwards every 3 passes.
  ++repeat.passes;
  const int beyond = repeat.passes - kRepeatDelayPasses;
  if (beyond >= 0 && beyond % kRepeatEveryPasses == 0 && count < max) out[count++] = repeat.key;
  return count;
}
