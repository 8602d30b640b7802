// Which language a start speaks: the command line's for this start, else the
// player's saved choice, else the system's (Japanese for a Japanese system,
// English for any other).
#pragma once

#include <optional>
#include <string>

#include "world/presentation.h"

// "en" or "ja"; false for anything else.
bool ParseLanguage(const std::string& text, Language* language);
// The short name ParseLanguage reads.
const char* LanguageName(Language language);
// Japanese for a tag naming it ("ja", "ja_JP.UTF-8", "ja-JP"), English otherwise
// (an empty tag, "C" and "POSIX" included).
Language LanguageOfSystemTag(const std::string& tag);
// The first of the command line's, the saved and the system's that is given.
Language ChooseLanguage(std::optional<Language> commandLine, std::optional<Language> saved,
                        const std::string& systemTag);
