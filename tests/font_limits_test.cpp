// A damaged font file can claim glyphs of any size, and the font library renders
// a picture as large as the font claims: the fixture (found by the font fuzz
// target) made one line of the game's text ask for gigabytes. Such text is not
// drawn; the game's own face sets every line well inside the limit.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <string>

#include "platform/media/fonts.h"
#include "tests/test_folders.h"

namespace {

std::string Fixture(const char* name) {
  return (SourceDir() / "tests/fixtures/media" / name).string();
}

constexpr const char* kTexts[] = {"ゲームに戻る", "タイトルへ戻る", "Continue? 3"};

TEST(FontLimits, TextOfAFontClaimingHugeGlyphsIsNotDrawn) {
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* damaged = TTF_OpenFont(Fixture("font_huge_glyphs.ttf").c_str(), 18);
  ASSERT_NE(damaged, nullptr) << "the fixture should open as a font";
  TTF_SetFontStyle(damaged, TTF_STYLE_BOLD);
  bool refused = false;
  for (const char* text : kTexts) refused = refused || !TextFitsPicture(damaged, text);
  EXPECT_TRUE(refused);
  TTF_CloseFont(damaged);

  const char* game_face = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
  TTF_Font* face = TTF_OpenFont(game_face, 18);
  ASSERT_NE(face, nullptr) << game_face;
  for (const char* text : kTexts) EXPECT_TRUE(TextFitsPicture(face, text)) << text;
  TTF_CloseFont(face);
  TTF_Quit();
}

}  // namespace
