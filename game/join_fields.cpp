/*
 * Splits the join screen's address into a host and port and checks its join code, naming the first
 * fault and the field that holds it. ReadJoinFields checks the address before the code, so only an
 * address fault is reported when both are bad.
 */
#include "game/join_fields.h"

#include <algorithm>

#include "front/online_settings.h"

namespace {

// The host and port of an address; false with why.
bool ReadAddress(const std::string& text, uint16_t defaultPort, std::string* host,
                 uint16_t* port, MenuText* why) {
  *port = defaultPort;
  if (text.empty()) {
    *why = MenuText::kAddressEmpty;
    return false;
  }
  // The bracketed form needs one '[' first, one ']' after at least one symbol, and no other
  // bracket. For example, "[::1]:7781" gives host "::1" and port 7781.
  if (text[0] == '[') {
    const size_t close = text.find(']');
    if (close == std::string::npos || close == 1 ||
        text.find_first_of("[]", 1) != close || text.find_first_of("[]", close + 1) != std::string::npos) {
      *why = MenuText::kAddressBrackets;
      return false;
    }
    const std::string after = text.substr(close + 1);
    if (!after.empty() && (after[0] != ':' || !ReadPortNumber(after.substr(1), port))) {
      *why = MenuText::kAddressPort;
      return false;
    }
    *host = text.substr(1, close - 1);
    return true;
  }
  if (text.find_first_of("[]") != std::string::npos) {
    *why = MenuText::kAddressBrackets;
    return false;
  }
  const size_t colons = static_cast<size_t>(std::count(text.begin(), text.end(), ':'));
  // Only exactly one colon means HOST:PORT, so "a:b:c" is taken whole as the host.
  if (colons != 1) {
    // No port, or an IPv6 address without brackets, which takes the default.
    *host = text;
    return true;
  }
  const size_t colon = text.find(':');
  // ":7781" names no host, so it counts as an empty address.
  if (colon == 0) {
    *why = MenuText::kAddressEmpty;
    return false;
  }
  if (!ReadPortNumber(text.substr(colon + 1), port)) {
    *why = MenuText::kAddressPort;
    return false;
  }
  *host = text.substr(0, colon);
  return true;
}

// Why a code the reader refused is no code.
MenuText WhyNoCode(const std::string& code) {
  const size_t dashes = static_cast<size_t>(std::count(code.begin(), code.end(), '-'));
  // With the right number of symbols besides dashes, the reader refused the letters; any other
  // count is a length fault.
  return code.size() - dashes == kJoinCodeSymbols ? MenuText::kCodeLetters
                                                  : MenuText::kCodeLength;
}

}  // namespace

bool ReadJoinFields(const std::string& address, const std::string& code, uint16_t defaultPort,
                    JoinFields* out, MenuText* why, int* field) {
  // Reading into a local keeps out unchanged when either field fails.
  JoinFields read;
  if (!ReadAddress(address, defaultPort, &read.host, &read.port, why)) {
    *field = 0;
    return false;
  }
  if (!ParseJoinCode(code, &read.code)) {
    *why = WhyNoCode(code);
    *field = 1;
    return false;
  }
  *out = read;
  return true;
}
