/*
 * Return the two folder paths the build compiles in as macros.
 */
#include "tests/test_folders.h"

std::filesystem::path SourceDir() { return VELMORA_TEST_SOURCE_DIR; }
std::filesystem::path BuildDir() { return VELMORA_TEST_BUILD_DIR; }
