// The words of the screens around the main menu: every text has its words in
// every language's column, and each fits the screen's width in the game's
// widest face, so that a language added as a column shows whole.
#include <gtest/gtest.h>

#include <cstring>

#include "front/menu_text.h"
#include "tests/front_helpers.h"

namespace {

TEST(MenuText, EveryTextIsThereInEveryLanguageAndFitsTheScreen) {
  FrontGame game;
  const int32_t font = game.w().process.assets.heavyFont;
  for (int language = 0; language < static_cast<int>(Language::kLanguageCount); ++language) {
    for (int text = 1; text < static_cast<int>(MenuText::kMenuTextCount); ++text) {
      SCOPED_TRACE("language " + std::to_string(language) + ", text " + std::to_string(text));
      const char* words = SayIn(static_cast<Language>(language), static_cast<MenuText>(text));
      ASSERT_NE(words, nullptr);
      EXPECT_GT(std::strlen(words), 0u);
      EXPECT_LE(game.Width(words, font), 600);
    }
  }
  EXPECT_STREQ(Say(game.w(), MenuText::kNone), "");
  EXPECT_STREQ(Say(game.w(), MenuText::kMenuTextCount), "");
}

}  // namespace
