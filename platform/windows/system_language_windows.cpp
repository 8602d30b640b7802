// On Windows the language of the user interface says it.
#include "platform/system_language.h"

#include <windows.h>

std::string SystemLanguageTag() {
  const LANGID id = GetUserDefaultUILanguage();
  return PRIMARYLANGID(id) == LANG_JAPANESE ? "ja-JP" : "en";
}
