// A command line given as words, parsed as the game parses its own.
#pragma once

#include <string>
#include <vector>

#include "game/command_line.h"

struct Parsed {
  bool ok;
  LaunchOptions options;
  std::string error;
};

// args without the program's name.
inline Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "velmora");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  Parsed parsed;
  parsed.ok = ParseOptions(static_cast<int>(argv.size()), argv.data(), &parsed.options,
                           &parsed.error);
  return parsed;
}
