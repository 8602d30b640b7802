// The files under a folder, for what must know all of them (the online
// handshake's data checksum).
#pragma once

#include <string>
#include <vector>

// The paths of the regular files under folder and its subfolders, each as
// folder + "/" + its path inside, in byte order of the paths; empty when the
// folder cannot be read.
std::vector<std::string> ListFilesUnder(const std::string& folder);
