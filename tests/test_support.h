// Shared test helpers: a fresh world on the headless platform.
#pragma once

#include <memory>
#include <string>

#include "world/world.h"
#include "platform/headless/headless_platform.h"

struct TestGame {
  TestGame() : TestGame(HeadlessPlatform::Options{false, false, 1000}) {}
  explicit TestGame(const HeadlessPlatform::Options& options)
      : platform(std::make_unique<HeadlessPlatform>(options)), world(MakeWorld(platform.get())) {}

  World& w() { return *world; }
  HeadlessPlatform& p() { return *platform; }

  std::unique_ptr<HeadlessPlatform> platform;
  WorldPtr world;
};

// A scratch folder for one test, removed when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::string& path() const { return path_; }
  // Writes a file below the folder (making its folders) and returns its path.
  std::string Write(const std::string& relative, const std::string& content) const;

 private:
  std::string path_;
};

// Writes a stand-in for every file of the asset catalogue below dir: images as
// PNG headers of the right size (enough for the headless backend, which reads
// only the header), sounds as silent WAV files of soundMs milliseconds.
void WriteCatalogueStandIns(const ScratchDir& dir, int soundMs = 500);
// A silent WAV file of the given length.
std::string SilentWav(int ms);
// The header of a PNG image of the given size.
std::string PngHeader(int w, int h);

// A fresh copy of the hand-written data, data/dat, as the folder's dat/, so that
// files a run writes, and files a player changed, play no part.
void CopyHandWrittenData(const ScratchDir& dir);

// Runs the rest of a test with the working directory changed, restoring it after.
class WorkingDir {
 public:
  explicit WorkingDir(const std::string& path);
  ~WorkingDir();

 private:
  std::string previous_;
};
