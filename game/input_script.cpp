/*
 * Scripted input works in three steps: Load reads a whole file as bytes and passes the text to
 * Parse, Parse turns each meaningful line into a frame with the keys and pad bits held and sorts
 * the lines by frame, and StateAt then answers for any frame with the last line at or before it.
 * Parse clears earlier lines first, so loading again replaces the script.
 */
#include "game/input_script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/file_open.h"
#include "platform/keycodes.h"

namespace {

// Accepts "PADn:b" where n is 1 or 2 and b is 0 to 15 in decimal. For example, "PAD2:15" gives pad
// 1 and bit 15, while "PAD1:16" and "PAD1:4x" are refused and fall through to key names.
bool ParsePadToken(const std::string& token, int* pad, int* bit) {
  if (token.size() < 6 || token.compare(0, 3, "PAD") != 0 || token[4] != ':') return false;
  if (token[3] != '1' && token[3] != '2') return false;
  char* end = nullptr;
  long value = std::strtol(token.c_str() + 5, &end, 10);
  if (*end != 0 || value < 0 || value > 15) return false;
  *pad = token[3] - '1';
  *bit = static_cast<int>(value);
  return true;
}

}  // namespace

bool InputScript::Load(const char* path, std::string* error) {
  // Binary: Parse takes a CR LF line as it takes an LF one.
  std::FILE* file = OpenFile(path, "rb");
  std::string text;
  char buffer[4096];
  for (size_t got = 0; file != nullptr && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text.append(buffer, got);
  }
  // An open failure and a read error give the same message.
  if (file == nullptr || std::ferror(file) != 0) {
    if (file != nullptr) std::fclose(file);
    *error = std::string("cannot read the input script ") + path;
    return false;
  }
  std::fclose(file);
  return Parse(text, error);
}

bool InputScript::Parse(const std::string& text, std::string* error) {
  lines_.clear();
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // Everything after '#' is dropped, and a line that is then only spaces, tabs or a carriage
    // return is skipped without counting as a line of input.
    std::string content = raw.substr(0, raw.find('#'));
    if (content.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto fail = [&](const std::string& why) {
      *error = "input script line " + std::to_string(number) + ": " + why;
      return false;
    };
    size_t colon = content.find(':');
    if (colon == std::string::npos) return fail("expected 'FRAME: KEYS'");
    char* end = nullptr;
    long long frame = std::strtoll(content.c_str(), &end, 10);
    if (end == content.c_str() || frame < 0 ||
        content.find_first_not_of(" \t", static_cast<size_t>(end - content.c_str())) != colon) {
      return fail("bad frame number");
    }
    Line line{frame, {}, {0, 0}};
    std::istringstream words(content.substr(colon + 1));
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    for (size_t i = 0; i < tokens.size(); ++i) {
      int pad = 0;
      int bit = 0;
      if (ParsePadToken(tokens[i], &pad, &bit)) {
        // Bits are ORed together, so naming a button twice holds it once.
        line.pads[pad] |= 1 << bit;
        continue;
      }
      // Names such as "Left Shift" are two words; try the pair first.
      if (i + 1 < tokens.size()) {
        // A two-word name wins over its first word alone, and a match consumes both tokens.
        int code = KeyCodeFromName((tokens[i] + ' ' + tokens[i + 1]).c_str());
        if (code >= 0) {
          line.keys.push_back(code);
          ++i;
          continue;
        }
      }
      int code = KeyCodeFromName(tokens[i].c_str());
      if (code < 0) return fail("unknown key \"" + tokens[i] + "\"");
      line.keys.push_back(code);
    }
    lines_.push_back(line);
  }
  // The sort is stable, so lines for the same frame keep their file order. StateAt takes the last
  // of them, so a later "60:" line overrides an earlier one.
  std::stable_sort(lines_.begin(), lines_.end(),
                   [](const Line& a, const Line& b) { return a.frame < b.frame; });
  return true;
}

void InputScript::StateAt(int64_t frame, uint8_t keys[256], int32_t pads[2]) const {
  std::fill(keys, keys + 256, uint8_t{0});
  pads[0] = pads[1] = 0;
  const Line* current = nullptr;
  for (const Line& line : lines_) {
    // The lines are in frame order, so the scan stops at the first line past frame. For example,
    // with lines at 0, 60 and 90, frame 75 uses the 60 line, and a frame before the first line
    // leaves everything released.
    if (line.frame > frame) break;
    current = &line;
  }
  if (current == nullptr) return;
  for (int code : current->keys) keys[code] = 1;
  pads[0] = current->pads[0];
  pads[1] = current->pads[1];
}
