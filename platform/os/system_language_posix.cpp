// On POSIX systems the locale variables say it, the first one set winning as
// it does for messages: LC_ALL, then LC_MESSAGES, then LANG.
#include "platform/system_language.h"

#include <cstdlib>

std::string SystemLanguageTag() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != 0) return value;
  }
  return {};
}
