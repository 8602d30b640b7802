/*
 * Hashes the shared data folders with FNV-1a: for each file, its relative path, a zero byte, its
 * bytes and then its size, folder by folder.
 */
#include "net/data_checksum.h"

#include <string>

#include "platform/file_list.h"
#include "platform/file_read.h"

namespace {

constexpr const char* kSharedFolders[] = {"adv", "blockmat", "csv", "stc"};

// FNV-1a, 64 bits: small, the same everywhere, and enough to tell two data sets apart.
struct Fnv {
  uint64_t h = 0xcbf29ce484222325ULL;
  void Byte(uint32_t b) {
    h ^= b & 0xff;
    h *= 0x100000001b3ULL;
  }
  // Low byte first, so the hash is the same on any byte order.
  void Number(uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint32_t>(v >> (8 * i)));
  }
};

}  // namespace

uint64_t GameDataChecksum(const char* root) {
  Fnv fnv;
  const std::string base = std::string(root) + "/";
  for (const char* folder : kSharedFolders) {
    // The order within a folder is whatever ListFilesUnder returns, and it changes the hash.
    for (const std::string& path : ListFilesUnder(base + folder)) {
      for (char c : path.substr(base.size())) fnv.Byte(static_cast<uint8_t>(c));
      // The zero separator keeps "a" + "bc" apart from "ab" + "c".
      fnv.Byte(0);
      FileReader file;
      uint64_t size = 0;
      // A file that cannot be opened still adds its path and a size of 0.
      if (file.Open(path.c_str())) {
        for (int c = file.Getc(); c >= 0; c = file.Getc(), ++size)
          fnv.Byte(static_cast<uint32_t>(c));
      }
      fnv.Number(size);
    }
  }
  return fnv.h;
}
