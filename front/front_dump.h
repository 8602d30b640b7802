// The front end's section of the state dump.
#pragma once

class JsonWriter;
struct World;

// Screens' counters and cursors, the dialogue cursor and revealed rows, the
// key-configuration copy and the records. (ButtonMap and the volume levels are
// in the input and sound sections.)
void DumpFront(JsonWriter& json, World& world);
