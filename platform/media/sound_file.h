// Loading a sound file into a mixer chunk. The file is opened and closed here,
// not by the mixer: SDL_mixer leaves the file it opened behind when it does not
// recognise the format, which would cost an open file for every load of a
// damaged sound.
#pragma once

#include <SDL_mixer.h>

#include <cstddef>

// A WAV or Ogg Vorbis file (told apart by content) decoded for the open mixer;
// null when it cannot be opened or decoded.
Mix_Chunk* LoadSoundFile(const char* path);

// False when the bytes start like a WAV file but a chunk claims more bytes than
// follow it; true for whole WAV files and for other formats.
bool WavChunksWhole(const unsigned char* data, size_t size);
