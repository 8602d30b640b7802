// The state dump written when a run of the program ends (--dump FILE): every
// field of the world's three lifetimes from the records' own field lists, free
// pool slots left out, the block grid shown for the window that acts, what the
// platform is playing, and the world hash.
#pragma once

class JsonWriter;
struct World;

// False when the file cannot be written.
bool WriteDump(World& world, const char* path);

// The dump's one object, written into json.
void DumpWorld(JsonWriter& json, World& world);
