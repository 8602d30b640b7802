/*
 * Looks a notice's words up in a constant table with one row per Notice and one column per
 * Language, Japanese first as in the enum; NoticeFor takes the column from the world's
 * presentation.
 */
#include "world/notice_text.h"

#include <iterator>

#include "world/world.h"

namespace {

constexpr int kLanguages = static_cast<int>(Language::kLanguageCount);

struct NoticeRow {
  const char* words[kLanguages];  // by Language
};

// One row a Notice, in its order.
constexpr NoticeRow kNotices[] = {
    {{"ステージデータが見つかりません", "The stage data cannot be found"}},
    {{"コンフィグファイルが見つかりません", "The configuration file cannot be found"}},
    {{"コンフィグファイルが開けません", "The configuration file cannot be opened"}},
    {{"エクストラファイルが見つかりません", "The extra stage file cannot be found"}},
    {{"エンディングファイルが開けません", "The endings file cannot be opened"}},
};
// A Notice added without its row, or a row added without its Notice, stops the build here.
static_assert(std::size(kNotices) == static_cast<size_t>(Notice::kNoticeCount));

}  // namespace

const char* NoticeIn(Language language, Notice notice) {
  const int row = static_cast<int>(notice);
  const int column = static_cast<int>(language);
  // kNoticeCount, kLanguageCount or any other value outside the table gives "" rather than a read
  // past its end.
  if (row < 0 || row >= static_cast<int>(Notice::kNoticeCount) || column < 0 ||
      column >= kLanguages) {
    return "";
  }
  return kNotices[row].words[column];
}

const char* NoticeFor(const World& world, Notice notice) {
  return NoticeIn(world.presentation.language, notice);
}
