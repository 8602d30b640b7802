/*
 * Reads, checks and writes what the online screens remember as name=value lines.
 * ReadOnlineSettings loads at most kOnlineSettingsMaxBytes into a stack buffer and passes them to
 * ParseOnlineSettings. That function walks the lines into a fresh OnlineSettings and copies it out
 * only when every line passes, so a refused file leaves the caller's settings as they were.
 * FormatOnlineSettings writes the same three names that the parser reads, and WriteOnlineSettings
 * gives that text to ReplaceFile.
 */
#include "front/online_settings.h"

#include <cstdio>
#include <string_view>

#include "front/text_field.h"
#include "platform/file_open.h"
#include "platform/file_write.h"

// At most five digits keeps value below 100000, so the uint32_t cannot overflow before the range
// check. For example, "07781" reads as 7781, while "0", "65536", "+1" and " 80" are refused; *port
// is written only on success.
bool ReadPortNumber(std::string_view text, uint16_t* port) {
  if (text.empty() || text.size() > 5) return false;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (value < 1 || value > 65535) return false;
  *port = static_cast<uint16_t>(value);
  return true;
}

namespace {

// One line without its end; false with why when it is neither a comment, empty,
// a name the game does not know, nor a known name with a value that fits.
bool ParseLine(std::string_view line, OnlineSettings& s, std::string* why) {
  // Dropping one trailing '\r' lets a file saved with CRLF line ends read like one saved with LF.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line[0] == '#') return true;
  // The split is at the first '=', so any later '=' stays in the value, and FieldAccepts or
  // ReadPortNumber then judges it.
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    *why = "is not name=value";
    return false;
  }
  const std::string_view name = line.substr(0, equals);
  const std::string value(line.substr(equals + 1));
  if (name == "address") {
    if (!FieldAccepts(FieldKind::kAddress, value)) {
      *why = "address takes at most " + std::to_string(kAddressFieldLimit) +
             " letters, digits and . : - [ ]";
      return false;
    }
    s.address = value;
  } else if (name == "code") {
    if (!FieldAccepts(FieldKind::kCode, value)) {
      *why = "code takes at most " + std::to_string(kCodeFieldLimit) + " letters, digits and -";
      return false;
    }
    s.code = value;
  } else if (name == "port") {
    if (!ReadPortNumber(value, &s.port)) {
      *why = "port is a number 1 .. 65535";
      return false;
    }
  }
  // A name that matches none of the three falls through to here and is accepted without being
  // stored.
  return true;
}

}  // namespace

bool ParseOnlineSettings(const char* text, size_t size, OnlineSettings* settings,
                         std::string* error) {
  OnlineSettings read;
  std::string_view rest(text, size);
  // Lines are numbered from 1 for the error text; a final '\n' empties rest, so it adds no extra
  // empty line.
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
  *settings = read;
  return true;
}

bool ReadOnlineSettings(const char* path, OnlineSettings* settings, std::string* error) {
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) {
    *error = "no such file";
    return false;
  }
  // One byte more than the limit is read so that a longer file can be told apart: exactly 1024
  // bytes passes, and a read of 1025 means it is too long.
  char buffer[kOnlineSettingsMaxBytes + 1];
  const size_t size = std::fread(buffer, 1, sizeof buffer, file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    *error = "cannot be read";
    return false;
  }
  if (size > kOnlineSettingsMaxBytes) {
    *error = "longer than " + std::to_string(kOnlineSettingsMaxBytes) + " bytes";
    return false;
  }
  return ParseOnlineSettings(buffer, size, settings, error);
}

std::string FormatOnlineSettings(const OnlineSettings& s) {
  return "# velmora online\naddress=" + s.address + "\ncode=" + s.code +
         "\nport=" + std::to_string(s.port) + "\n";
}

bool WriteOnlineSettings(const char* path, const OnlineSettings& settings) {
  const std::string text = FormatOnlineSettings(settings);
  return ReplaceFile(path, text.data(), text.size());
}
