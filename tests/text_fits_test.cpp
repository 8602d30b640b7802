// Every text of the game, in every language, measured in the font it is drawn
// in against the box it is drawn in. One row a text table: a new table of texts
// is one more row of kTables.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "front/dialogue.h"
#include "front/menu_text.h"
#include "net/end_notice.h"
#include "platform/text.h"
#include "tests/front_helpers.h"
#include "tests/test_folders.h"
#include "world/notice_text.h"

namespace {

constexpr int kLanguages = static_cast<int>(Language::kLanguageCount);

// The texts of a table in one language, UTF-8, as they are drawn.
using TextsOf = std::function<std::vector<std::string>(Language)>;

std::vector<std::string> MenuTexts(Language language, std::initializer_list<MenuText> texts) {
  std::vector<std::string> out;
  for (MenuText text : texts) out.push_back(SayIn(language, text));
  return out;
}

std::vector<std::string> AllMenuTexts(Language language) {
  std::vector<std::string> out;
  for (int text = 1; text < static_cast<int>(MenuText::kMenuTextCount); ++text) {
    out.push_back(SayIn(language, static_cast<MenuText>(text)));
  }
  return out;
}

// The continue screen's count line with the most continues a character has.
std::vector<std::string> ContinuesLeft(Language language) {
  char line[128];
  std::snprintf(line, sizeof line, SayIn(language, MenuText::kContinuesLeft), 9);
  return {line};
}

// Every row of every story scene as the scene shows it: the script's own rows in
// Japanese, the translation's in English.
std::vector<std::string> StoryRows(Language language) {
  std::vector<std::string> out;
  const struct {
    int stage, number;
  } scenes[] = {{0, 1}, {0, 2}, {0, 3}, {6, 1}, {6, 2}};
  for (const auto& scene : scenes) {
    FrontGame game;
    WorkingDir cwd((SourceDir() / "data").string());
    game.w().presentation.language = language;
    LoadDialogue(game.w(), scene.stage, scene.number);
    const DialogueLine* script = game.w().process.dialogueScript;
    for (int line = 0; script[line].text[0] != 'X'; ++line) {
      if (language == Language::kEnglish) {
        out.push_back(game.w().presentation.story.lines[line]);
        continue;
      }
      std::string text = script[line].text;
      if (!text.empty() && text.back() == 'C') text.pop_back();
      out.push_back(Cp932ToUtf8(text.c_str()));
    }
  }
  return out;
}

// Every way an online session can end, as the connection screen says it.
std::vector<std::string> EndNotices(Language language) {
  std::vector<std::string> out;
  for (int end = 0; end <= static_cast<int>(SessionEnd::kFinished); ++end) {
    out.push_back(EndNotice(static_cast<SessionEnd>(end), RefuseReason::kVersion, 2147483647,
                            language));
  }
  for (int reason = 0; reason < static_cast<int>(RefuseReason::kReasonCount); ++reason) {
    out.push_back(EndNotice(SessionEnd::kRefused, static_cast<RefuseReason>(reason), 0, language));
  }
  return out;
}

enum class Font { kSmall, kMedium, kHeavy };

struct TextTable {
  const char* name;
  TextsOf texts;
  Font font;
  int width;  // the box's width in pixels: every text must be at most this wide
};

// The boxes: a centred text has the screen less a margin; the pause items also
// need room for their highlight (10 pixels either side); the story's rows start
// at x 140 and end inside the panel's frame at 630.
const TextTable kTables[] = {
    {"menu words", AllMenuTexts, Font::kHeavy, 600},
    {"pause items",
     [](Language l) { return MenuTexts(l, {MenuText::kPauseToGame, MenuText::kPauseToTitle}); },
     Font::kHeavy, 640 - 2 * 10 - 40},
    {"continue question",
     [](Language l) {
       return MenuTexts(l, {MenuText::kContinueQuestion, MenuText::kYes, MenuText::kNo});
     },
     Font::kMedium, 600},
    // The continue marker stands at x 75 to 91: the answers, centred on 320, keep clear of it.
    {"continue answers",
     [](Language l) { return MenuTexts(l, {MenuText::kYes, MenuText::kNo}); }, Font::kMedium,
     2 * (320 - 100)},
    {"continues left", ContinuesLeft, Font::kSmall, 600},
    {"story rows", StoryRows, Font::kMedium, 630 - 140},
    {"online end notices", EndNotices, Font::kMedium, 600},
};

TEST(TextFits, EveryTextOfEveryLanguageFitsItsBox) {
  FrontGame game;
  const AssetHandles& assets = game.w().process.assets;
  ASSERT_GT(assets.mediumFont, 0) << "the widths are measured in the real font";
  for (const TextTable& table : kTables) {
    const int32_t font = table.font == Font::kSmall    ? assets.smallFont
                         : table.font == Font::kMedium ? assets.mediumFont
                                                       : assets.heavyFont;
    for (int language = 0; language < kLanguages; ++language) {
      const std::vector<std::string> texts = table.texts(static_cast<Language>(language));
      EXPECT_FALSE(texts.empty()) << table.name;
      for (const std::string& text : texts) {
        SCOPED_TRACE(std::string(table.name) + ", language " + std::to_string(language) + ": " +
                     text);
        EXPECT_FALSE(text.empty());
        EXPECT_LE(game.Width(text.c_str(), font), table.width);
      }
    }
  }
}

// Message boxes size themselves; their words need only be there in every language.
TEST(TextFits, EveryNoticeHasItsWordsInEveryLanguage) {
  for (int language = 0; language < kLanguages; ++language) {
    for (int notice = 0; notice < static_cast<int>(Notice::kNoticeCount); ++notice) {
      EXPECT_GT(std::string(NoticeIn(static_cast<Language>(language),
                                     static_cast<Notice>(notice))).size(), 0u)
          << language << " " << notice;
    }
  }
  EXPECT_STREQ(NoticeIn(Language::kEnglish, Notice::kNoticeCount), "");
}

}  // namespace
