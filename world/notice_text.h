// The words of the message boxes that tell the player about a data file the
// game cannot use, one row a notice and one column a language.
#pragma once

#include "world/presentation.h"

struct World;

enum class Notice {
  kStageMissing,
  kConfigMissing,
  kConfigUnwritable,
  kUnlockMissing,
  kEndingsUnwritable,
  kNoticeCount,
};

// The notice in a given language; "" for a notice out of range.
const char* NoticeIn(Language language, Notice notice);
// The notice in the language the players chose.
const char* NoticeFor(const World& world, Notice notice);
