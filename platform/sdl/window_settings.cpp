/*
 * Parses and writes the window settings file. ParseWindowSettings splits the text into lines, and
 * ParseLine matches each name against kFields. ParseValue checks the number against that row's
 * range, writing through FieldValue into a scratch WindowSettings. The caller's settings change
 * only when the whole text passes and both width and height were seen. Reading caps the file size
 * first, and writing formats all five fields and replaces the file.
 */
#include "platform/sdl/window_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/file_open.h"
#include "platform/file_write.h"

namespace {

struct Field {
  const char* name;
  int min, max;
};

// One row a field: its name and range.
constexpr Field kFields[] = {
    {"width", kWindowMinSide, kWindowMaxSide},        // 0
    {"height", kWindowMinSide, kWindowMaxSide},       // 1
    {"x", -kWindowMaxOffset, kWindowMaxOffset},       // 2
    {"y", -kWindowMaxOffset, kWindowMaxOffset},       // 3
    {"fullscreen", 0, 1},                             // 4
};

int* FieldValue(WindowSettings& s, int field, int* flag) {
  // Same order as the kFields rows. fullscreen goes into an int flag because its field is a bool.
  int* values[] = {&s.width, &s.height, &s.x, &s.y, flag};
  return values[field];
}

bool ParseValue(std::string_view text, int min, int max, int* value) {
  // Six characters hold the widest accepted value, -32767, and the zeroed 8-byte buffer keeps the
  // copy terminated.
  if (text.empty() || text.size() > 6) return false;
  char digits[8] = {};
  text.copy(digits, text.size());
  errno = 0;
  char* end = nullptr;
  long parsed = std::strtol(digits, &end, 10);
  // strtol would skip a leading space and take a plus sign, so both are refused here; trailing
  // characters leave end short of the terminator.
  if (errno != 0 || *end != 0 || digits[0] == ' ' || digits[0] == '+') return false;
  if (parsed < min || parsed > max) return false;
  *value = static_cast<int>(parsed);
  return true;
}

// One line without its end; false when it is neither a comment, empty, a name
// the game does not know, nor a known name with a good value.
bool ParseLine(std::string_view line, WindowSettings& s, int* flag, unsigned* seen) {
  // Accepts files with Windows line ends.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line[0] == '#') return true;
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  std::string_view name = line.substr(0, equals);
  for (int f = 0; f < static_cast<int>(std::size(kFields)); ++f) {
    // Names are compared whole, with no trimming, so "width = 5" is an unknown name and is passed
    // over.
    if (name != kFields[f].name) continue;
    if (!ParseValue(line.substr(equals + 1), kFields[f].min, kFields[f].max,
                    FieldValue(s, f, flag))) {
      return false;
    }
    *seen |= 1u << f;
    return true;
  }
  return true;
}

}  // namespace

bool ParseWindowSettings(const char* text, size_t size, WindowSettings* settings,
                         std::string* error) {
  WindowSettings read;
  int flag = 0;
  unsigned seen = 0;
  std::string_view rest(text, size);
  for (int number = 1; !rest.empty(); ++number) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A final newline leaves rest empty, so no empty extra line is counted.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!ParseLine(line, read, &flag, &seen)) {
      *error = "line " + std::to_string(number) + " is not a name=value within its range";
      return false;
    }
  }
  // Bits 0 and 1 are width and height; missing x, y or fullscreen stay 0.
  if ((seen & 3u) != 3u) {
    *error = "width or height is missing";
    return false;
  }
  read.fullscreen = flag != 0;
  *settings = read;
  return true;
}

bool ReadWindowSettings(const char* path, WindowSettings* settings, std::string* error) {
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) {
    *error = "no such file";
    return false;
  }
  // One byte beyond the limit is read so that a longer file shows: a 1025-byte file reads 1025 and
  // is refused.
  char buffer[kWindowSettingsMaxBytes + 1];
  size_t size = std::fread(buffer, 1, sizeof buffer, file);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    *error = "cannot be read";
    return false;
  }
  if (size > kWindowSettingsMaxBytes) {
    *error = "longer than " + std::to_string(kWindowSettingsMaxBytes) + " bytes";
    return false;
  }
  return ParseWindowSettings(buffer, size, settings, error);
}

std::string FormatWindowSettings(const WindowSettings& s) {
  // The fixed text is 50 characters and the five integers add at most 45, so 160 bytes always hold
  // it.
  char text[160];
  std::snprintf(text, sizeof text,
                "# velmora window\nwidth=%d\nheight=%d\nx=%d\ny=%d\nfullscreen=%d\n", s.width,
                s.height, s.x, s.y, s.fullscreen ? 1 : 0);
  return text;
}

bool WriteWindowSettings(const char* path, const WindowSettings& settings) {
  std::string text = FormatWindowSettings(settings);
  return ReplaceFile(path, text.data(), text.size());
}
