// The keys of an online session. The join code is stretched once into the code
// key (Argon2id, costly on purpose: a stranger who records a handshake must pay
// that much for every code it tries); each session then takes its own key from
// the code key and both sides' fresh nonces, so that no datagram of one session
// is good in another. libsodium does the work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>

#include "net/join_code.h"

constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 16;

struct CodeKey {
  uint8_t bytes[kKeyBytes] = {};
};
struct SessionKey {
  uint8_t bytes[kKeyBytes] = {};
};

// Starts the cryptography library once for the process; false when it cannot
// run here.
bool StartCrypto();

// The code key: Argon2id (libsodium's interactive limits: about 64 MiB and a
// few tenths of a second) over the code's ten symbols, with a salt that names
// this game. False when the memory is not there.
bool DeriveCodeKey(const JoinCode& code, CodeKey* key);
// The same on a thread of its own, so that a window keeps answering meanwhile;
// the future holds false (and a zero key) when it failed.
struct DerivedKey {
  bool ok = false;
  CodeKey key;
};
std::shared_future<DerivedKey> DeriveCodeKeyLater(const JoinCode& code);
// A key known already, as a future (tests, tools).
std::shared_future<DerivedKey> ReadyCodeKey(const CodeKey& key);

// BLAKE2b-256 keyed with the code key over "session", the joiner's nonce and
// the host's.
SessionKey DeriveSessionKey(const CodeKey& key, const uint8_t joinerNonce[kNonceBytes],
                            const uint8_t hostNonce[kNonceBytes]);
