// The asset catalogue: every image, font, colour and sound effect of the game,
// in the order the start-up load reads them, with the table slot each fills.
#pragma once

#include <cstddef>
#include <cstdint>

struct World;

enum class CatalogueForm {
  kWhole,      // one image, one handle
  kCut,        // an image cut into cells, consecutive handles
  kSound,      // one sound effect
  kFont,       // a font of the game's face
  kColour,     // a colour value
  kStep,       // a non-file step of the load (button map, configuration)
};

enum class CatalogueStep { kSetEffectLevel, kResetButtonMap, kReadConfig };

struct CatalogueEntry {
  CatalogueForm form;
  const char* path;       // file, or the font face
  size_t slot;            // byte offset of the first handle inside AssetHandles
  int count, columns, rows, cellWidth, cellHeight;  // cut images; fonts use count as size, columns as thickness
  CatalogueStep step;
  int r, g, b;            // colours
};

// The whole catalogue in load order.
const CatalogueEntry* CatalogueEntries(size_t* count);

// The music piece "dat/bgm/<word>_<number>.dat".
void MusicPath(char* out, size_t size, const char* word, int number);

// The scene kSceneLoadAssets: loads everything in catalogue order into world.process.assets,
// resets the button map and reads the configuration file.
void LoadAllAssets(World& world);
