// Where the tests find the source tree (fixtures, hand-written data, golden
// lists) and the build folder (the built dat/ and the game). The build names
// both when it compiles the tests, so a test finds them however it is run:
// from ctest, by hand from any folder, or from a build outside the sources.
#pragma once

#include <filesystem>

std::filesystem::path SourceDir();
std::filesystem::path BuildDir();
