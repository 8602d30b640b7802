// The join code of an online session: the secret two players share by word of
// mouth, from which both derive the key that proves each of the session's
// packets. Ten symbols of 32 (50 bits), written in two groups of five
// ("7KQ2M-XH9TD"): no 0, 1, I or O, which are read for each other. Read back
// case-insensitively, with any dashes and spaces left out.
#pragma once

#include <string>
#include <string_view>

constexpr int kJoinCodeSymbols = 10;
constexpr char kJoinCodeAlphabet[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

struct JoinCode {
  char symbols[kJoinCodeSymbols] = {};  // upper case, from kJoinCodeAlphabet
  bool operator==(const JoinCode&) const = default;
};

// A new code from the system's random bytes; false when the system has none.
bool NewJoinCode(JoinCode* code);

// The code a player typed: exactly ten symbols of the alphabet in either case,
// dashes and spaces anywhere; false (with out untouched) for anything else.
// Input from a person or the command line: at most 64 bytes are looked at.
bool ParseJoinCode(std::string_view text, JoinCode* out);

// "XXXXX-XXXXX".
std::string FormatJoinCode(const JoinCode& code);
