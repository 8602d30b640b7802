/*
 * Builds the file-system fixtures the tests share: a scratch folder made by mkdtemp and removed on
 * destruction, a working-directory change that its destructor undoes, and minimal PNG and WAV byte
 * images written by hand. WriteCatalogueStandIns walks the asset catalogue and writes one such
 * image into a scratch folder for each image or sound entry. CopyHandWrittenData copies the source
 * tree's data/dat into the same kind of folder.
 */
#include "tests/test_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "assets/catalogue.h"
#include "tests/test_folders.h"

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so the path is read back from pattern; a failure throws
  // rather than leaving path_ empty.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing; a folder that cannot be removed is
  // left behind.
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::Write(const std::string& relative, const std::string& content) const {
  std::filesystem::path file = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << content;
  return file.string();
}

WorkingDir::WorkingDir(const std::string& path) {
  // The old directory is saved first; if the change then throws, the constructor fails and no
  // destructor runs to restore it.
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path);
}

WorkingDir::~WorkingDir() { std::filesystem::current_path(previous_); }

namespace {

void PutBigEndian(std::string& out, uint32_t v) {
  // Most significant byte first: 13 gives 00 00 00 0D.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 255);
}

void PutLittleEndian(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 255);
}

}  // namespace

std::string PngHeader(int w, int h) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutBigEndian(png, 13);
  png += "IHDR";
  PutBigEndian(png, static_cast<uint32_t>(w));
  PutBigEndian(png, static_cast<uint32_t>(h));
  png += std::string("\x08\x06\x00\x00\x00", 5);
  PutBigEndian(png, 0);  // the checksum is not read by the header probe
  return png;
}

std::string SilentWav(int ms) {
  const uint32_t rate = 44100;
  // Two bytes per sample: 500 ms gives 44100 * 2 * 500 / 1000 = 44100 bytes.
  const uint32_t dataBytes = rate * 2 * static_cast<uint32_t>(ms) / 1000;
  std::string wav = "RIFF";
  // The RIFF size counts everything after this field: the 36 header bytes still to come plus the
  // data.
  PutLittleEndian(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  PutLittleEndian(wav, 16, 4);
  PutLittleEndian(wav, 1, 2);         // PCM
  PutLittleEndian(wav, 1, 2);         // mono
  PutLittleEndian(wav, rate, 4);
  PutLittleEndian(wav, rate * 2, 4);  // byte rate
  PutLittleEndian(wav, 2, 2);
  PutLittleEndian(wav, 16, 2);
  wav += "data";
  PutLittleEndian(wav, dataBytes, 4);
  wav.append(dataBytes, '\0');
  return wav;
}

void WriteCatalogueStandIns(const ScratchDir& dir, int soundMs) {
  size_t count = 0;
  const CatalogueEntry* entries = CatalogueEntries(&count);
  const std::string wav = SilentWav(soundMs);
  for (size_t i = 0; i < count; ++i) {
    const CatalogueEntry& entry = entries[i];
    switch (entry.form) {
      case CatalogueForm::kWhole: dir.Write(entry.path, PngHeader(64, 48)); break;
      case CatalogueForm::kCut:
        dir.Write(entry.path, PngHeader(entry.columns * entry.cellWidth, entry.rows * entry.cellHeight));
        break;
      case CatalogueForm::kSound: dir.Write(entry.path, wav); break;
      default: break;
    }
  }
}

void CopyHandWrittenData(const ScratchDir& dir) {
  std::filesystem::copy(SourceDir() / "data/dat",
                        std::filesystem::path(dir.path()) / "dat",
                        std::filesystem::copy_options::recursive);
}
