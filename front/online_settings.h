// What the online screens remember between games: the last host address and
// join code typed, and the port a host waits on. A small text file of the
// game's own, one "name=value" a line:
//   # velmora online
//   address=192.0.2.7:7781
//   code=7KQ2M-XH9TD
//   port=7781
// The file comes from outside: it is read up to a fixed size, every value is
// checked as the screen's own fields check what is typed, and a bad file is
// refused whole with its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kOnlineSettingsMaxBytes = 1024;
constexpr uint16_t kDefaultOnlinePort = 7781;
constexpr const char kOnlineSettingsPath[] = "dat/config/online.cfg";

struct OnlineSettings {
  std::string address;  // as typed on the join screen; may be empty
  std::string code;     // as typed on the join screen; may be empty
  uint16_t port = kDefaultOnlinePort;  // the port a host waits on
  bool operator==(const OnlineSettings&) const = default;
};

// Reads text of size bytes; false with a reason naming the line when a line is
// not name=value or a value does not fit its field. Names the game does not
// know are passed over, so a later version's file reads.
bool ParseOnlineSettings(const char* text, size_t size, OnlineSettings* settings,
                         std::string* error);
// False with a reason when the file is missing ("no such file"), longer than the
// limit, cannot be read or is bad; the settings are then left as they were.
bool ReadOnlineSettings(const char* path, OnlineSettings* settings, std::string* error);

std::string FormatOnlineSettings(const OnlineSettings& settings);
// Replaces the file atomically (a temporary file renamed over it).
bool WriteOnlineSettings(const char* path, const OnlineSettings& settings);

// A port as a player types it: 1 to 65535 in plain digits, nothing else.
bool ReadPortNumber(std::string_view text, uint16_t* port);
