// The join screen's two fields read as the command line reads --join and its
// code: HOST, HOST:PORT, an IPv6 address bare or in brackets ([2001:db8::7] or
// [2001:db8::7]:7781), and a join code of ten symbols.
#pragma once

#include <cstdint>
#include <string>

#include "front/menu_text.h"
#include "net/join_code.h"

struct JoinFields {
  std::string host;   // without brackets
  uint16_t port = 0;  // the default when none was typed
  JoinCode code;
};

// False with the words that say why and the field at fault (0 the address,
// 1 the code); out is then untouched.
bool ReadJoinFields(const std::string& address, const std::string& code, uint16_t defaultPort,
                    JoinFields* out, MenuText* why, int* field);
