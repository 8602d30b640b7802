/*
 * Starts libsodium once and stretches a join code into a code key with Argon2id, either blocking
 * or on a std::async thread held as a shared_future. A session key then comes from keyed BLAKE2b
 * over a label and both sides' nonces. A code key from DeriveCodeKey, DeriveCodeKeyLater or
 * ReadyCodeKey has to exist before DeriveSessionKey is called.
 */
#include "net/code_key.h"

#include <sodium.h>

#include <cstring>
#include <mutex>

namespace {

constexpr char kSaltName[] = "velmora join code 1";
constexpr char kSessionLabel[] = "session";

}  // namespace

bool StartCrypto() {
  static std::once_flag once;
  static bool started = false;
  // call_once makes concurrent first callers wait, then each later call returns the stored result.
  std::call_once(once, [] { started = sodium_init() >= 0; });
  return started;
}

bool DeriveCodeKey(const JoinCode& code, CodeKey* key) {
  if (!StartCrypto()) return false;
  static_assert(crypto_pwhash_SALTBYTES == 16);
  uint8_t digest[32];
  // The name is hashed unkeyed, without its terminator, into 32 bytes; crypto_pwhash reads only
  // the first 16 as the salt.
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const uint8_t*>(kSaltName),
                     sizeof kSaltName - 1, nullptr, 0);
  return crypto_pwhash(key->bytes, sizeof key->bytes, code.symbols, kJoinCodeSymbols, digest,
                       crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                       crypto_pwhash_ALG_ARGON2ID13) == 0;
}

std::shared_future<DerivedKey> DeriveCodeKeyLater(const JoinCode& code) {
  // The code is captured by value, so the caller's copy can go away. Dropping the last
  // shared_future copy waits for the derivation to finish.
  return std::async(std::launch::async, [code] {
           DerivedKey derived;
           derived.ok = DeriveCodeKey(code, &derived.key);
           return derived;
         }).share();
}

std::shared_future<DerivedKey> ReadyCodeKey(const CodeKey& key) {
  std::promise<DerivedKey> promise;
  promise.set_value(DerivedKey{StartCrypto(), key});
  return promise.get_future().share();
}

SessionKey DeriveSessionKey(const CodeKey& key, const uint8_t joinerNonce[kNonceBytes],
                            const uint8_t hostNonce[kNonceBytes]) {
  // Input is 7 label bytes + 16 + 16 = 39 bytes, joiner's nonce first, so both sides must pass the
  // nonces in the same roles to get the same key.
  uint8_t input[sizeof kSessionLabel - 1 + 2 * kNonceBytes];
  std::memcpy(input, kSessionLabel, sizeof kSessionLabel - 1);
  std::memcpy(input + sizeof kSessionLabel - 1, joinerNonce, kNonceBytes);
  std::memcpy(input + sizeof kSessionLabel - 1 + kNonceBytes, hostNonce, kNonceBytes);
  SessionKey session;
  crypto_generichash(session.bytes, sizeof session.bytes, input, sizeof input, key.bytes,
                     sizeof key.bytes);
  return session;
}
