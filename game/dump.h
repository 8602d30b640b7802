// The state dump written when a run of the program ends (--dump FILE): the
// values a test or a person needs to see what the game did, and a hash of all.
#pragma once

class JsonWriter;
struct World;

// False when the file cannot be written.
bool WriteDump(World& world, const char* path);

// The sections of the dump, one per subsystem.
void DumpScene(JsonWriter& json, World& world);
void DumpInput(JsonWriter& json, const World& world);
void DumpSound(JsonWriter& json, World& world);
