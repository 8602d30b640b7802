// Decoding an image file safely. The game's images are PNG, and only PNG is
// decoded: SDL_image's other readers need not see the game's files (its SVG
// reader, for one, leaks on a damaged file). The whole file is read first and its
// chunks are checked to lie inside it before the decoder sees it: SDL_image's PNG
// reader ignores short reads, so a PNG cut inside a chunk can make libpng read
// stale bytes as chunk after chunk and never return.
#pragma once

#include <SDL.h>

#include <cstddef>

// False when the bytes start like a PNG but a chunk runs past their end or
// they end before the IEND chunk; true for whole PNGs and for other formats.
bool PngChunksWhole(const unsigned char* data, size_t size);

// The size of a PNG file from its header, after the whole file has been read
// (at most 64 MiB) and its chunks found whole; false (with SDL's error set) for
// anything else and for sizes of 0 or beyond 16384. Decoding may still fail.
bool ReadPngSize(const char* path, int* w, int* h);

// The decoded image, or null (with SDL's error set) when the file cannot be
// read, is larger than 64 MiB, is not a PNG, is a cut PNG or does not decode.
SDL_Surface* DecodeImageFile(const char* path);

// The decoded image as RGBA with the colour key (234, 122, 98) made
// transparent, or null as DecodeImageFile.
SDL_Surface* LoadKeyedSurface(const char* path);
