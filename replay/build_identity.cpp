/*
 * Returns the build identity defined in a header made at build time.
 */
#include "replay/build_identity.h"

#include "velmora_build_identity.h"

const char* BuildIdentity() { return VELMORA_BUILD_IDENTITY; }
