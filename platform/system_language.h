// The language the player's system speaks, for the first start, before the
// player has chosen one.
#pragma once

#include <string>

// A language tag such as "ja_JP.UTF-8" or "en-US"; empty when the system says none.
std::string SystemLanguageTag();
