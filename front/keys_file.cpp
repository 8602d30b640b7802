/*
 * Reads, checks, writes and loads the file of keyboard keys for the players' shot and skip
 * actions. ReadKeysFile reads up to one byte past the limit, so it can tell an over-long file
 * apart, and hands the text to ParseKeysFile. ParseKeysFile splits it into lines for ParseLine,
 * which fills a local KeyBindings and one seen flag per bound key; the caller's bindings change
 * only when every line passes and BindingsValid accepts the whole set. FormatKeysFile writes the
 * names in kKeyNames order, the same table ParseLine looks names up in. LoadKeysFile keeps its
 * default-constructed bindings on any failure and stays silent only for a missing file.
 */
#include "front/keys_file.h"

#include <cstdio>
#include <iterator>
#include <string_view>

#include "input/key_bindings.h"
#include "platform/file_open.h"
#include "platform/file_write.h"
#include "platform/keycodes.h"

namespace {

// File order; one row a bound key.
constexpr const char* kKeyNames[] = {
    "1p_shot",  // kBoundFirstShot
    "1p_skip",  // kBoundFirstSkip
    "2p_shot",  // kBoundSecondShot
    "2p_skip",  // kBoundSecondSkip
};
// Keeps the name table in step with the bound keys, so the index b names the same key in both the
// file and KeyBindings.
static_assert(std::size(kKeyNames) == kBoundKeyCount);

// The longest key name the table has is well under this.
constexpr size_t kKeyNameMax = 32;

// One line without its end; false with why when it is neither a comment, empty,
// a name the game does not know, nor a known name with a key that may be chosen.
bool ParseLine(std::string_view line, KeyBindings& keys, bool seen[], std::string* why) {
  // Dropping a trailing carriage return lets a file with CRLF line ends parse the same as one with
  // LF ends.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line[0] == '#') return true;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    *why = "is not name=value";
    return false;
  }
  const std::string_view name = line.substr(0, equals);
  const std::string_view value = line.substr(equals + 1);
  // Each name is checked against every table entry; a name that matches none leaves the bindings
  // unchanged and the line is accepted.
  for (int b = 0; b < kBoundKeyCount; ++b) {
    if (name != kKeyNames[b]) continue;
    const std::string key(value.substr(0, kKeyNameMax + 1));
    // A value longer than kKeyNameMax gets code -1 and is never looked up, so a 40-character value
    // never reaches KeyCodeFromName.
    const int code = value.size() > kKeyNameMax ? -1 : KeyCodeFromName(key.c_str());
    if (!KeyBindable(code)) {
      *why = std::string(kKeyNames[b]) + " names no key a player may choose";
      return false;
    }
    // The key is checked before the repeat, so a second line with a bad key reports the key and
    // not the repeat.
    if (seen[b]) {
      *why = std::string(kKeyNames[b]) + " is given twice";
      return false;
    }
    seen[b] = true;
    keys.keys[b] = code;
  }
  return true;
}

}  // namespace

bool ParseKeysFile(const char* text, size_t size, KeyBindings* bindings, std::string* error) {
  // Parsing fills this local copy, so a refused file leaves *bindings untouched, and a name the
  // file omits keeps the value a fresh KeyBindings starts with.
  KeyBindings read;
  bool seen[kBoundKeyCount] = {};
  std::string_view rest(text, size);
  for (int number = 1; !rest.empty(); ++number) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::string why;
    if (!ParseLine(line, read, seen, &why)) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  // Every line can pass on its own while two names hold the same key, so the whole set is judged
  // only after all lines are read.
  if (!BindingsValid(read)) {
    *error = "two actions share one key";
    return false;
  }
  *bindings = read;
  return true;
}

bool ReadKeysFile(const char* path, KeyBindings* bindings, std::string* error) {
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) {
    *error = "no such file";
    return false;
  }
  // With one spare byte, a file of exactly 1024 bytes reads as 1024 and is parsed. A longer one
  // reads as 1025 and is refused below.
  char buffer[kKeysFileMaxBytes + 1];
  const size_t size = std::fread(buffer, 1, sizeof buffer, file);
  // The error flag is taken before fclose, because the stream cannot be asked about once it is
  // closed.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    *error = "cannot be read";
    return false;
  }
  if (size > kKeysFileMaxBytes) {
    *error = "longer than " + std::to_string(kKeysFileMaxBytes) + " bytes";
    return false;
  }
  return ParseKeysFile(buffer, size, bindings, error);
}

std::string FormatKeysFile(const KeyBindings& bindings) {
  std::string text = "# velmora keys\n";
  for (int b = 0; b < kBoundKeyCount; ++b) {
    text += std::string(kKeyNames[b]) + "=" + KeyName(bindings.keys[b]) + "\n";
  }
  return text;
}

bool WriteKeysFile(const char* path, const KeyBindings& bindings) {
  const std::string text = FormatKeysFile(bindings);
  return ReplaceFile(path, text.data(), text.size());
}

KeyBindings LoadKeysFile(const char* path) {
  KeyBindings bindings;
  std::string error;
  // The quiet case hangs on the exact "no such file" text that ReadKeysFile sets. Any other reason
  // is reported, and the caller gets the starting bindings.
  if (!ReadKeysFile(path, &bindings, &error) && error != "no such file") {
    std::fprintf(stderr, "velmora: %s: %s; the usual keys are used\n", path, error.c_str());
  }
  return bindings;
}
