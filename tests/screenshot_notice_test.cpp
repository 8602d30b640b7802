// The screenshot notice names the file it saved: every character of the name
// must show, the underscores of velmora_2026-12-13_21-04-05.png included.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/media/fonts.h"
#include "platform/sdl/window.h"

namespace {

// The columns of a rendered line that hold a visible pixel in its lowest rows,
// below the letters' baseline: where an underscore is drawn.
int InkBelowBaseline(SDL_Surface* line, int baseline) {
  int ink = 0;
  for (int y = baseline + 1; y < line->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) +
                                                      y * line->pitch);
    for (int x = 0; x < line->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], line->format, &r, &g, &b, &a);
      ink += a > 64;
    }
  }
  return ink;
}

TEST(ScreenshotNotice, AnUnderscoreShowsInTheNoticesFont) {
  ASSERT_EQ(TTF_Init(), 0);
  {
    FontTable fonts;
    // The notice's own face and size.
    const FontEntry* entry = fonts.Get(fonts.Create("IPAGothic", 16, 1, 0));
    ASSERT_NE(entry, nullptr);
    const int baseline = TTF_FontAscent(entry->face);
    SDL_Surface* underscored = RenderNoticeText(entry->face, "aa_bb");
    SDL_Surface* spaced = RenderNoticeText(entry->face, "aa bb");
    ASSERT_NE(underscored, nullptr);
    ASSERT_NE(spaced, nullptr);
    // An underscore is at least half a letter wide.
    EXPECT_GE(InkBelowBaseline(underscored, baseline),
              InkBelowBaseline(spaced, baseline) + underscored->w / 10);
    SDL_FreeSurface(underscored);
    SDL_FreeSurface(spaced);
  }
  TTF_Quit();
}

}  // namespace
