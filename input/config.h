// The configuration file: five button assignments and the two volume levels.
// Also the short numeric field that the game's small record files share.
#pragma once

class TextReader;
struct World;

constexpr const char* kConfigPath = "dat/config/config.cfg";

// Reads the file into the button map, the key-configuration copy and the levels;
// a missing file keeps the defaults and says so in a message box.
void ReadConfig(World& world);
// Writes the five buttons of the button map and the two levels; a file that
// cannot be written is reported in a message box and the old file stays.
void WriteConfig(World& world);

// How a short field ended.
enum class FieldEnd { kSeparator, kEndOfFileAfterText, kEndOfFileEmpty };
// Reads one field of up to three bytes ended by a comma or LF (not kept) and
// converts it as a decimal integer, as the record files are written.
FieldEnd ReadShortField(TextReader& file, int* value);
