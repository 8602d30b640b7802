// The build identity a replay records: the game's version and the commit it
// was built from (cmake/build_identity.cmake makes it at every build). Builds
// of one commit share it, whatever their type or system; a replay of another
// build is played with a warning, since its world may differ.
#pragma once

const char* BuildIdentity();
