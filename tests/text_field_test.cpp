// Typing into the join screen's fields: what each key gives with and without
// shift, what each field takes, Backspace, the limits, and the repeat of a key
// held down.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "front/page_input.h"
#include "front/text_field.h"
#include "platform/keycodes.h"

namespace {

// One key press, and whether shift was held with it.
struct Stroke {
  int key;
  bool shifted;
};

constexpr Stroke Plain(int key) { return {key, false}; }
constexpr Stroke Shift(int key) { return {key, true}; }

TEST(TextField, KeysTypeWhatAUsKeyboardShowsAndEachFieldTakesItsOwn) {
  const struct {
    const char* rule;
    FieldKind kind;
    std::vector<Stroke> strokes;
    std::string text;
    Typed last;  // what the last stroke did
  } cases[] = {
      {"letters are lower case", FieldKind::kAddress,
       {Plain(kKeyH), Plain(kKeyO), Plain(kKeyS), Plain(kKeyT)}, "host", Typed::kAdded},
      {"shift gives upper case", FieldKind::kAddress, {Shift(kKeyQ), Plain(kKeyW)}, "Qw",
       Typed::kAdded},
      {"the main row's digits", FieldKind::kAddress,
       {Plain(kKeyDigit1), Plain(kKeyDigit9), Plain(kKeyDigit2), Plain(kKeyDigit0)}, "1920",
       Typed::kAdded},
      {"the keypad's digits, point and minus", FieldKind::kAddress,
       {Plain(kKeyNumpad7), Plain(kKeyNumpadPeriod), Plain(kKeyNumpad0), Plain(kKeyNumpadMinus)},
       "7.0-", Typed::kAdded},
      {"dots and dashes of a name", FieldKind::kAddress,
       {Plain(kKeyA), Plain(kKeyMinus), Plain(kKeyB), Plain(kKeyPeriod), Plain(kKeyC)}, "a-b.c",
       Typed::kAdded},
      {"shift and semicolon give the port's colon", FieldKind::kAddress,
       {Plain(kKeyH), Shift(kKeySemicolon), Plain(kKeyDigit7)}, "h:7", Typed::kAdded},
      {"brackets around an IPv6 address", FieldKind::kAddress,
       {Plain(kKeyLeftBracket), Shift(kKeySemicolon), Shift(kKeySemicolon), Plain(kKeyDigit1),
        Plain(kKeyRightBracket)},
       "[::1]", Typed::kAdded},
      {"a semicolon is no character of an address", FieldKind::kAddress,
       {Plain(kKeyA), Plain(kKeySemicolon)}, "a", Typed::kRefused},
      {"a shifted digit types nothing", FieldKind::kAddress, {Plain(kKeyA), Shift(kKeyDigit1)},
       "a", Typed::kNothing},
      {"keys without a character type nothing", FieldKind::kAddress,
       {Plain(kKeyA), Plain(kKeyEscape), Plain(kKeyUp), Plain(kKeyLeftShift), Plain(kKeyEnter)},
       "a", Typed::kNothing},
      {"the code keeps upper case", FieldKind::kCode,
       {Plain(kKeyK), Shift(kKeyQ), Plain(kKeyDigit2), Plain(kKeyMinus), Plain(kKeyX)}, "KQ2-X",
       Typed::kAdded},
      {"the code takes no dot", FieldKind::kCode, {Plain(kKeyK), Plain(kKeyPeriod)}, "K",
       Typed::kRefused},
      {"the code takes no colon", FieldKind::kCode, {Plain(kKeyK), Shift(kKeySemicolon)}, "K",
       Typed::kRefused},
      {"the code takes no bracket", FieldKind::kCode, {Plain(kKeyK), Plain(kKeyLeftBracket)}, "K",
       Typed::kRefused},
      {"Backspace takes the last character", FieldKind::kAddress,
       {Plain(kKeyA), Plain(kKeyB), Plain(kKeyBackspace)}, "a", Typed::kDeleted},
      {"Backspace on an empty field does nothing", FieldKind::kAddress,
       {Plain(kKeyA), Plain(kKeyBackspace), Plain(kKeyBackspace)}, "", Typed::kNothing},
  };
  // Each case types into an empty field, and only the last stroke's result is checked, so earlier
  // strokes show only through the text: 'a' then semicolon gives "a" and kRefused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    TextField field{c.kind, ""};
    Typed last = Typed::kNothing;
    for (const Stroke& stroke : c.strokes) last = TypeKey(field, stroke.key, stroke.shifted);
    EXPECT_EQ(field.text, c.text);
    EXPECT_EQ(last, c.last);
  }
}

// The longest text each field takes is accepted whole; one more is refused and
// leaves the text as it was, and Backspace then makes room again.
TEST(TextField, TheLongestTextFitsAndOneMoreIsRefused) {
  // Both kinds run the same steps against their own FieldLimit, filling the field with the digit
  // 7, which both fields take.
  for (FieldKind kind : {FieldKind::kAddress, FieldKind::kCode}) {
    SCOPED_TRACE(kind == FieldKind::kCode ? "code" : "address");
    TextField field{kind, ""};
    const int limit = FieldLimit(kind);
    for (int i = 0; i < limit; ++i) ASSERT_EQ(TypeKey(field, kKeyDigit7, false), Typed::kAdded);
    const std::string full(static_cast<size_t>(limit), '7');
    EXPECT_EQ(field.text, full);
    // Once the limit is reached, a character the field would otherwise take returns kFull, not
    // kRefused, and the text stays unchanged.
    EXPECT_EQ(TypeKey(field, kKeyDigit8, false), Typed::kFull);
    EXPECT_EQ(field.text, full);
    EXPECT_EQ(TypeKey(field, kKeyBackspace, false), Typed::kDeleted);
    EXPECT_EQ(TypeKey(field, kKeyDigit8, false), Typed::kAdded);
    EXPECT_EQ(field.text.back(), '8');
    // FieldAccepts must agree with typing at the limit: the full text passes and one character
    // more fails.
    EXPECT_TRUE(FieldAccepts(kind, field.text));
    EXPECT_FALSE(FieldAccepts(kind, field.text + "8"));
  }
}

// Passes of held keys: what TypedKeys gives on each.
std::vector<std::vector<int>> TypedOverPasses(const std::vector<std::vector<int>>& held) {
  // The input and the repeat state live across all passes, which is what lets a held key repeat;
  // each pass builds a fresh key table with only the held keys set and no joypad bits.
  PageInput input;
  KeyRepeat repeat;
  std::vector<std::vector<int>> typed;
  for (const std::vector<int>& keys : held) {
    uint8_t state[256] = {};
    for (int key : keys) state[key] = 1;
    const int32_t pads[2] = {};
    NextPageInput(input, state, pads);
    int out[8];
    // At most eight keys are read back per pass.
    const int n = TypedKeys(input, repeat, out, 8);
    typed.emplace_back(out, out + n);
  }
  return typed;
}

// The same keys held for the given number of passes.
std::vector<std::vector<int>> Hold(std::initializer_list<int> keys, int passes) {
  return std::vector<std::vector<int>>(static_cast<size_t>(passes), std::vector<int>(keys));
}

TEST(TextField, AHeldKeyRepeatsAfterTheDelayAndStopsWhenLetGo) {
  // The key is held long enough for the first press and two repeats, then released for two passes;
  // say a delay of 3 and a step of 2 gives 8 held passes that type at 0, 3, 5 and 7.
  std::vector<std::vector<int>> held = Hold({kKeyA}, kRepeatDelayPasses + 2 * kRepeatEveryPasses + 1);
  held.push_back({});
  held.push_back({});
  const std::vector<std::vector<int>> typed = TypedOverPasses(held);
  for (size_t pass = 0; pass < typed.size(); ++pass) {
    const int since = static_cast<int>(pass);
    // The last two passes are the released ones, and they must type nothing.
    const bool down = pass + 2 < typed.size();
    // A key types on the pass it goes down, then on the delay's pass and every kRepeatEveryPasses
    // after that.
    const bool types = down && (since == 0 || (since >= kRepeatDelayPasses &&
                                               (since - kRepeatDelayPasses) % kRepeatEveryPasses == 0));
    EXPECT_EQ(typed[pass], types ? std::vector<int>{kKeyA} : std::vector<int>{}) << "pass " << pass;
  }
}

// The last key pressed repeats, not one held from before it; shift is no typing
// key and neither types nor repeats.
TEST(TextField, OnlyTheLastKeyPressedRepeats) {
  // Shift and A are held for five passes before B joins them, and all three stay down for
  // kRepeatDelayPasses + 1 more passes.
  std::vector<std::vector<int>> held = Hold({kKeyLeftShift, kKeyA}, 5);
  const std::vector<std::vector<int>> after = Hold({kKeyLeftShift, kKeyA, kKeyB}, kRepeatDelayPasses + 1);
  held.insert(held.end(), after.begin(), after.end());
  const std::vector<std::vector<int>> typed = TypedOverPasses(held);
  // A types on the first pass and B on the sixth, its own first; shift never appears.
  EXPECT_EQ(typed[0], std::vector<int>{kKeyA});
  EXPECT_EQ(typed[5], std::vector<int>{kKeyB});
  // From then until the last pass nothing types, so A is not repeated while B is the last key
  // pressed.
  for (size_t pass = 6; pass + 1 < typed.size(); ++pass) {
    EXPECT_TRUE(typed[pass].empty()) << "pass " << pass;
  }
  // The last pass is kRepeatDelayPasses after B went down, so B repeats there.
  EXPECT_EQ(typed.back(), std::vector<int>{kKeyB});
}

// Backspace held empties a field at the repeat's pace.
TEST(TextField, BackspaceRepeatsToo) {
  // The repeat treats Backspace like any other key: it types on its first pass and again when the
  // delay is reached.
  const std::vector<std::vector<int>> typed =
      TypedOverPasses(Hold({kKeyBackspace}, kRepeatDelayPasses + 1));
  EXPECT_EQ(typed.front(), std::vector<int>{kKeyBackspace});
  EXPECT_EQ(typed.back(), std::vector<int>{kKeyBackspace});
}

}  // namespace
