/*
 * Reads and writes the saved options as name=value lines, one Word table of accepted words per
 * field. Lookup maps a word to its value when reading, WordFor maps a value back to its word when
 * writing, and Choices lists the words for error messages. ParseOptionsFile fills a fresh
 * SavedOptions and copies it out only when every line passes. LoadSavedOptions and SavedLanguage
 * wrap the read with defaults on failure, and ApplySavedOptions copies part of the result into the
 * presentation.
 */
#include "front/options_file.h"

#include <cstdio>
#include <string_view>

#include "platform/file_open.h"
#include "platform/file_write.h"

namespace {

struct Word {
  const char* text;
  int value;
};

// The words each field takes; the first of each table is what is written.
constexpr Word kLanguageWords[] = {
    {"unset", -1},                                      // follow the system
    {"ja", static_cast<int>(Language::kJapanese)},
    {"en", static_cast<int>(Language::kEnglish)},
};
// Only these exact strings read. When speedPercent matches none of them, WordFor writes the first,
// so 60 is saved as "speed=100".
constexpr Word kSpeedWords[] = {{"100", 100}, {"75", 75}, {"50", 50}};
constexpr Word kFlagWords[] = {{"0", 0}, {"1", 1}};
constexpr Word kDrawingWords[] = {
    {"auto", static_cast<int>(DrawingChoice::kAuto)},
    {"cpu", static_cast<int>(DrawingChoice::kCpu)},
    {"gpu", static_cast<int>(DrawingChoice::kGpu)},
};

// The match is exact and case-sensitive: "EN" or "en " is refused.
template <size_t N>
bool Lookup(const Word (&words)[N], std::string_view text, int* value) {
  for (const Word& word : words) {
    if (text == word.text) {
      *value = word.value;
      return true;
    }
  }
  return false;
}

template <size_t N>
const char* WordFor(const Word (&words)[N], int value) {
  for (const Word& word : words) {
    if (word.value == value) return word.text;
  }
  // An unknown value falls back to the table's first word, so the written file always reads back.
  return words[0].text;
}

// For kLanguageWords this gives "unset, ja, en", which the error text quotes.
template <size_t N>
std::string Choices(const Word (&words)[N]) {
  std::string out;
  for (const Word& word : words) {
    if (!out.empty()) out += ", ";
    out += word.text;
  }
  return out;
}

// One line without its end; false with why when it is neither a comment, empty,
// a name the game does not know, nor a known name with a value it takes.
bool ParseLine(std::string_view line, SavedOptions& s, std::string* why) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line[0] == '#') return true;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    *why = "is not name=value";
    return false;
  }
  const std::string_view name = line.substr(0, equals);
  const std::string_view text = line.substr(equals + 1);
  int value = 0;
  if (name == "language") {
    if (!Lookup(kLanguageWords, text, &value)) {
      *why = "language takes " + Choices(kLanguageWords);
      return false;
    }
    // The -1 of "unset" becomes nullopt, meaning no language was saved.
    s.language = value < 0 ? std::nullopt : std::optional(static_cast<Language>(value));
  } else if (name == "speed") {
    if (!Lookup(kSpeedWords, text, &value)) {
      *why = "speed takes " + Choices(kSpeedWords);
      return false;
    }
    s.speedPercent = value;
  } else if (name == "bossbar") {
    if (!Lookup(kFlagWords, text, &value)) {
      *why = "bossbar takes " + Choices(kFlagWords);
      return false;
    }
    s.bossBar = value != 0;
  } else if (name == "drawing") {
    if (!Lookup(kDrawingWords, text, &value)) {
      *why = "drawing takes " + Choices(kDrawingWords);
      return false;
    }
    s.drawing = static_cast<DrawingChoice>(value);
  }
  return true;
}

}  // namespace

// Only the speeds listed in kGameSpeeds count; any other percent, 0 included, is false.
bool IsGameSpeed(int32_t percent) {
  for (int32_t speed : kGameSpeeds) {
    if (speed == percent) return true;
  }
  return false;
}

bool ParseOptionsFile(const char* text, size_t size, SavedOptions* options, std::string* error) {
  SavedOptions read;
  std::string_view rest(text, size);
  for (int number = 1; !rest.empty(); ++number) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::string why;
    if (!ParseLine(line, read, &why)) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  *options = read;
  return true;
}

bool ReadOptionsFile(const char* path, SavedOptions* options, std::string* error) {
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) {
    *error = "no such file";
    return false;
  }
  char buffer[kOptionsFileMaxBytes + 1];
  const size_t size = std::fread(buffer, 1, sizeof buffer, file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    *error = "cannot be read";
    return false;
  }
  if (size > kOptionsFileMaxBytes) {
    *error = "longer than " + std::to_string(kOptionsFileMaxBytes) + " bytes";
    return false;
  }
  return ParseOptionsFile(buffer, size, options, error);
}

std::string FormatOptionsFile(const SavedOptions& s) {
  // An absent language becomes -1, which writes "unset" and reads back as nullopt, so it
  // round-trips.
  const int language = s.language ? static_cast<int>(*s.language) : -1;
  return std::string("# velmora options\nlanguage=") + WordFor(kLanguageWords, language) +
         "\nspeed=" + WordFor(kSpeedWords, s.speedPercent) +
         "\nbossbar=" + (s.bossBar ? "1" : "0") +
         "\ndrawing=" + WordFor(kDrawingWords, static_cast<int>(s.drawing)) + "\n";
}

bool WriteOptionsFile(const char* path, const SavedOptions& options) {
  const std::string text = FormatOptionsFile(options);
  return ReplaceFile(path, text.data(), text.size());
}

// Any failure, including a bad line, gives nullopt, the same as a file that says "unset".
std::optional<Language> SavedLanguage(const char* path) {
  SavedOptions options;
  std::string error;
  if (!ReadOptionsFile(path, &options, &error)) return std::nullopt;
  return options.language;
}

// A missing file yields the defaults silently; any other failure is printed to stderr first.
// Either way, no part of a refused file is kept.
SavedOptions LoadSavedOptions(const char* path) {
  SavedOptions options;
  std::string error;
  if (!ReadOptionsFile(path, &options, &error)) {
    if (error != "no such file") {
      std::fprintf(stderr, "velmora: %s: %s; the options start at their defaults\n", path,
                   error.c_str());
    }
    return SavedOptions{};
  }
  return options;
}

// The language is overwritten only when one was saved; the drawing choice is not applied here.
void ApplySavedOptions(Presentation& presentation, const SavedOptions& options) {
  if (options.language) presentation.language = *options.language;
  presentation.gameSpeedPercent = options.speedPercent;
  presentation.bossHealthBar = options.bossBar;
}
