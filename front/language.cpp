/*
 * Maps Language values to and from the short names "en" and "ja", reads a language from a system
 * locale tag, and picks the language for this start. ChooseLanguage takes the command line's
 * choice first, then the saved one, and falls back to the system tag.
 */
#include "front/language.h"

// The match is exact and case-sensitive: "EN" returns false and leaves *language as it was.
bool ParseLanguage(const std::string& text, Language* language) {
  if (text == "en") {
    *language = Language::kEnglish;
  } else if (text == "ja") {
    *language = Language::kJapanese;
  } else {
    return false;
  }
  return true;
}

const char* LanguageName(Language language) {
  // Any value other than English is named "ja".
  return language == Language::kEnglish ? "en" : "ja";
}

Language LanguageOfSystemTag(const std::string& tag) {
  // The language is the tag's first part, before any territory or encoding.
  const bool japanese = tag.size() >= 2 && (tag[0] == 'j' || tag[0] == 'J') &&
                        (tag[1] == 'a' || tag[1] == 'A') &&
                        (tag.size() == 2 || tag[2] == '_' || tag[2] == '-' || tag[2] == '.' ||
                         tag[2] == '@');
  // For "ja_JP.UTF-8", 'j', 'a' and then '_' give Japanese, and "JA" matches in either case. "jav"
  // fails the third-character check and gives English.
  return japanese ? Language::kJapanese : Language::kEnglish;
}

Language ChooseLanguage(std::optional<Language> commandLine, std::optional<Language> saved,
                        const std::string& systemTag) {
  if (commandLine) return *commandLine;
  if (saved) return *saved;
  return LanguageOfSystemTag(systemTag);
}
