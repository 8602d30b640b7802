// The unlock record and the endings record.
#pragma once

struct World;

constexpr const char* kUnlockRecordPath = "dat/control/extra.cnt";
constexpr const char* kEndingsRecordPath = "dat/control/sp.cnt";

// Reads extra.cnt's first field into ExtraUnlocked; a missing file is reported
// in a message box and the value stays.
void ReadUnlockRecord(World& world);
// Reads sp.cnt's three flags; a missing file prints "readError" and the flags stay.
void ReadEndingsRecord(World& world);
// Writes the three flags back; a failure prints "readError", says so in a message
// box naming the file, and the old file stays.
void WriteEndingsRecord(World& world);
