// The configuration file: five button assignments and the two volume levels.
#pragma once

struct World;

constexpr const char* kConfigPath = "dat/config/config.cfg";

// Reads the file into the button map, the key-configuration copy and the levels;
// a missing file keeps the defaults and says so in a message box.
void ReadConfig(World& world);
