// Image files are decoded only when a PNG's chunks lie inside the file: a PNG cut
// inside a chunk once made the decoder loop for ever (the fixture is the file
// the image fuzz target found).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/media/image_file.h"
#include "tests/test_folders.h"
#include "tests/test_support.h"

namespace {

std::string Fixture(const char* name) {
  return (SourceDir() / "tests/fixtures/media" / name).string();
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A whole 16 x 8 PNG as SDL_image writes it.
std::string WholePng(const ScratchDir& dir) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
  std::string path = dir.path() + "/whole.png";
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  return ReadBytes(path);
}

bool Whole(const std::string& bytes) {
  return PngChunksWhole(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> apply;
  bool whole;
};

const Damage kDamages[] = {
    {"Untouched", [](const std::string& png) { return png; }, true},
    {"TrailingBytesAfterTheEnd", [](const std::string& png) { return png + "junk"; }, true},
    {"CutToHalf", [](const std::string& png) { return png.substr(0, png.size() / 2); }, false},
    {"EndChunkMissing", [](const std::string& png) { return png.substr(0, png.size() - 12); },
     false},
    {"SignatureOnly", [](const std::string& png) { return png.substr(0, 8); }, false},
    {"FirstChunkLongerThanTheFile",
     [](const std::string& png) {
       std::string damaged = png;
       damaged[8] = '\x7f';  // IHDR's length, most significant byte
       return damaged;
     },
     false},
    {"NotAPngAtAll", [](const std::string&) { return std::string("BM\x10\0\0\0", 6); }, true},
};

TEST(ImageFile, EachDamageToAPngIsToldFromAWholeOne) {
  ScratchDir dir;
  std::string png = WholePng(dir);
  ASSERT_TRUE(Whole(png));
  for (const Damage& damage : kDamages) {
    EXPECT_EQ(Whole(damage.apply(png)), damage.whole) << damage.name;
  }
}

TEST(ImageFile, AWholePngDecodesAndACutOneIsRefused) {
  ScratchDir dir;
  std::string png = WholePng(dir);
  std::string whole = dir.Write("whole.img", png);
  std::string cut = dir.Write("cut.img", png.substr(0, png.size() - 12));
  SDL_Surface* surface = LoadKeyedSurface(whole.c_str());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, 16);
  EXPECT_EQ(surface->h, 8);
  SDL_FreeSurface(surface);
  EXPECT_EQ(DecodeImageFile(cut.c_str()), nullptr);
  EXPECT_NE(std::string(SDL_GetError()).find("cut or damaged"), std::string::npos);
}

// The game's images are PNG; other formats are refused before any decoder runs.
TEST(ImageFile, OnlyPngIsDecoded) {
  ScratchDir dir;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  std::string bmp = dir.path() + "/picture.img";
  ASSERT_EQ(SDL_SaveBMP(surface, bmp.c_str()), 0);
  SDL_FreeSurface(surface);
  std::string svg = dir.Write("drawing.img", "<svg width=\"4\" height=\"4\"></svg>");
  for (const std::string& path : {bmp, svg}) {
    EXPECT_EQ(DecodeImageFile(path.c_str()), nullptr) << path;
    EXPECT_NE(std::string(SDL_GetError()).find("not a PNG"), std::string::npos) << path;
  }
}

// Its bKGD chunk claims 1798 bytes of a 96-byte file, whose last chunk, an
// IEND, the decoder never reaches. Before the check these calls never returned.
TEST(ImageFile, ThePngThatHungTheDecoderIsRefused) {
  std::string path = Fixture("png_cut_inside_a_chunk.png");
  ASSERT_EQ(ReadBytes(path).size(), 96u);
  EXPECT_EQ(DecodeImageFile(path.c_str()), nullptr);
  EXPECT_EQ(LoadKeyedSurface(path.c_str()), nullptr);
}

}  // namespace
