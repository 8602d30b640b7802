// Which language a start speaks: --language for this start, else the saved
// choice, else the system's; a headless game is the same on every machine.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "front/language.h"
#include "game/command_line.h"
#include "tests/parsed_line.h"

namespace {

// Short names for the two languages, used in every case table below.
constexpr Language kJa = Language::kJapanese;
constexpr Language kEn = Language::kEnglish;

TEST(Language, TheSystemsTagSaysJapaneseOnlyForJapanese) {
  const struct {
    const char* tag;
    Language expected;
  } cases[] = {
      {"ja_JP.UTF-8", kJa}, {"ja_JP.eucJP", kJa}, {"ja", kJa},      {"ja-JP", kJa},
      {"JA_JP", kJa},       {"ja@x", kJa},        {"en_US.UTF-8", kEn}, {"en", kEn},
      {"C", kEn},           {"POSIX", kEn},       {"", kEn},        {"jam", kEn},
      {"j", kEn},           {"de_DE.UTF-8", kEn}, {"ko_KR", kEn},
  };
  // Per these cases, a tag is Japanese only when it is "ja", in any case, alone or followed by a
  // separator such as _, -, . or @. That makes "jam" and "j" English, and empty, C and POSIX fall
  // to English too.
  for (const auto& c : cases) EXPECT_EQ(LanguageOfSystemTag(c.tag), c.expected) << c.tag;
}

TEST(Language, TheCommandLineWinsThenTheSavedChoiceThenTheSystem) {
  const struct {
    std::optional<Language> commandLine, saved;
    const char* tag;
    Language expected;
  } cases[] = {
      {std::nullopt, std::nullopt, "ja_JP.UTF-8", kJa},
      {std::nullopt, std::nullopt, "en_GB.UTF-8", kEn},
      {std::nullopt, kEn, "ja_JP.UTF-8", kEn},
      {std::nullopt, kJa, "C", kJa},
      {kEn, kJa, "ja_JP.UTF-8", kEn},
      {kJa, kEn, "en_US", kJa},
  };
  for (const auto& c : cases) {
    // A command-line choice beats a saved one, and a saved one beats the system tag.
    EXPECT_EQ(ChooseLanguage(c.commandLine, c.saved, c.tag), c.expected) << c.tag;
  }
}

TEST(Language, AStartTakesTheOptionAndAHeadlessOneIgnoresTheMachine) {
  const struct {
    std::vector<const char*> args;
    std::optional<Language> saved;
    const char* tag;
    Language expected;
  } cases[] = {
      {{"--language", "en"}, std::nullopt, "ja_JP.UTF-8", kEn},
      {{"--language", "ja"}, kEn, "en_US", kJa},
      {{}, std::nullopt, "en_US.UTF-8", kEn},
      {{}, kJa, "en_US.UTF-8", kJa},
      // Headless: Japanese unless told, whatever the locale or the saved choice.
      {{"--headless"}, kEn, "en_US.UTF-8", kJa},
      {{"--headless", "--language", "en"}, std::nullopt, "ja_JP.UTF-8", kEn},
  };
  for (const auto& c : cases) {
    Parsed p = Parse(std::vector<std::string>(c.args.begin(), c.args.end()));
    ASSERT_TRUE(p.ok) << p.error;
    // Headless starts ignore both the saved choice and the locale and default to Japanese, but
    // --language still decides. Each argument list must parse before StartLanguage is asked.
    EXPECT_EQ(StartLanguage(p.options, c.saved, c.tag), c.expected) << c.tag;
  }
}

TEST(Language, NamesReadBack) {
  for (Language language : {kJa, kEn}) {
    // The output starts at the other language, so a ParseLanguage call that returned true without
    // writing would fail the check.
    Language read = language == kJa ? kEn : kJa;
    ASSERT_TRUE(ParseLanguage(LanguageName(language), &read));
    EXPECT_EQ(read, language);
  }
}

}  // namespace
