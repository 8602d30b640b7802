// What the connection screen tells the player when a session ends early: a
// line for each way it can end and each reason for a refusal (the log has its
// own words, the session's message).
#pragma once

#include <cstdint>
#include <string>

#include "net/packet.h"
#include "net/session.h"
#include "world/presentation.h"

// desyncFrame: the frame after which the two worlds differed, for kDesync. In
// the language the player reads.
std::string EndNotice(SessionEnd end, RefuseReason reason, int32_t desyncFrame,
                      Language language = Language::kJapanese);
