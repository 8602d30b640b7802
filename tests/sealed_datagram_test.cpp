// The sealed datagrams on the wire: each kind reads back as written, no changed
// byte, other key or other direction passes the tag, datagrams out of shape are
// refused, and the sequence window takes each sequence once. And the keys: the
// code key is the code's, the session key is the session's.
#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/code_key.h"
#include "net/sealed_datagram.h"

namespace {

// Builds a code key with every byte equal to fill, so Key(1) and Key(2) differ in each byte.
CodeKey Key(uint8_t fill) {
  CodeKey key;
  std::memset(key.bytes, fill, sizeof key.bytes);
  return key;
}

// The session-key counterpart of Key: every byte is fill, so Session(4) and Session(5) differ
// throughout.
SessionKey Session(uint8_t fill) {
  SessionKey key;
  std::memset(key.bytes, fill, sizeof key.bytes);
  return key;
}

// The ack is always 3, and reliableSequence is 5 only when the kCarriesReliable bit is set, else
// 0. The message is copied raw, so it must fit in d.message; the longest used here is
// kMaxMessageBytes.
DataDatagram Data(uint8_t flags, const std::string& message, uint64_t sequence = 7) {
  DataDatagram d;
  d.sequence = sequence;
  d.ack = 3;
  d.flags = flags;
  d.reliableSequence = flags & kCarriesReliable ? 5 : 0;
  d.messageSize = static_cast<uint16_t>(message.size());
  std::memcpy(d.message, message.data(), message.size());
  return d;
}

// A DATA datagram of any bytes at all, sealed as the partner would seal it: a
// sealed datagram whose fields are not ours.
std::vector<uint8_t> SealAnyway(const SessionKey& key, Direction from, std::vector<uint8_t> body) {
  // Keyed BLAKE2b over the direction byte and then the body, with the tag appended. The direction
  // byte is hashed but never sent, so the same bytes verify only for the direction they were
  // sealed from.
  crypto_generichash_state state;
  crypto_generichash_init(&state, key.bytes, kKeyBytes, kTagBytes);
  const uint8_t direction = static_cast<uint8_t>(from);
  crypto_generichash_update(&state, &direction, 1);
  crypto_generichash_update(&state, body.data(), body.size());
  uint8_t tag[kTagBytes];
  crypto_generichash_final(&state, tag, kTagBytes);
  body.insert(body.end(), tag, tag + kTagBytes);
  return body;
}

// StartCrypto must succeed before any write or read. Each kind is written and read back with the
// same key.
TEST(SealedDatagram, EachKindReadsBackWhatWasWritten) {
  ASSERT_TRUE(StartCrypto());
  const CodeKey key = Key(1);
  uint8_t bytes[kMaxSealedBytes];

  JoinDatagram join;
  join.version = 77;
  std::memset(join.joinerNonce, 9, kNonceBytes);
  // Join, welcome and notice seal to fixed sizes, so WriteX returns exactly that constant.
  ASSERT_EQ(WriteJoin(key, join, bytes), kJoinBytes);
  JoinDatagram joinBack;
  ASSERT_EQ(ReadJoin(key, bytes, kJoinBytes, &joinBack), SealError::kNone);
  EXPECT_EQ(joinBack.version, 77);
  EXPECT_EQ(std::memcmp(joinBack.joinerNonce, join.joinerNonce, kNonceBytes), 0);

  WelcomeDatagram welcome;
  std::memset(welcome.joinerNonce, 2, kNonceBytes);
  std::memset(welcome.hostNonce, 3, kNonceBytes);
  ASSERT_EQ(WriteWelcome(key, welcome, bytes), kWelcomeBytes);
  WelcomeDatagram welcomeBack;
  ASSERT_EQ(ReadWelcome(key, bytes, kWelcomeBytes, &welcomeBack), SealError::kNone);
  EXPECT_EQ(std::memcmp(&welcomeBack, &welcome, sizeof welcome), 0);

  NoticeDatagram notice;
  notice.reason = NoticeReason::kVersion;
  notice.version = 5;
  ASSERT_EQ(WriteNotice(key, notice, bytes), kNoticeBytes);
  NoticeDatagram noticeBack;
  ASSERT_EQ(ReadNotice(key, bytes, kNoticeBytes, &noticeBack), SealError::kNone);
  EXPECT_EQ(noticeBack.reason, NoticeReason::kVersion);
  EXPECT_EQ(noticeBack.version, 5);

  // The loop covers each flag alone and no flag, with message sizes 5, kMaxMessageBytes, 0 and 0.
  // This checks the longest message still seals within kMaxSealedBytes.
  const std::string longest(kMaxMessageBytes, 'x');
  for (const DataDatagram& d : {Data(kCarriesReliable, "hello"), Data(kCarriesUnreliable, longest),
                                Data(kCarriesGoodbye, ""), Data(0, "")}) {
    SCOPED_TRACE(static_cast<int>(d.flags));
    // DATA datagrams are sealed with a session key and a direction, not the code key used by the
    // other three kinds.
    const size_t size = WriteData(Session(4), Direction::kFromJoiner, d, bytes);
    ASSERT_GT(size, 0u);
    EXPECT_LE(size, kMaxSealedBytes);
    DataDatagram back;
    ASSERT_EQ(ReadData(Session(4), Direction::kFromJoiner, bytes, size, &back), SealError::kNone);
    EXPECT_EQ(back.sequence, d.sequence);
    EXPECT_EQ(back.ack, d.ack);
    EXPECT_EQ(back.flags, d.flags);
    EXPECT_EQ(back.reliableSequence, d.reliableSequence);
    EXPECT_EQ(std::string(back.message, back.message + back.messageSize),
              std::string(d.message, d.message + d.messageSize));
  }
}

// Every byte of every kind is covered by its tag; a datagram sent back to its
// sender, or sealed in another session or with another code, is no good.
TEST(SealedDatagram, AnyChangedByteAnotherKeyOrTheOtherDirectionFailsTheTag) {
  ASSERT_TRUE(StartCrypto());
  uint8_t join[kMaxSealedBytes], welcome[kMaxSealedBytes], notice[kMaxSealedBytes];
  uint8_t data[kMaxSealedBytes];
  WriteJoin(Key(1), JoinDatagram{}, join);
  WriteWelcome(Key(1), WelcomeDatagram{}, welcome);
  WriteNotice(Key(1), NoticeDatagram{}, notice);
  const size_t dataSize =
      WriteData(Session(4), Direction::kFromHost, Data(kCarriesReliable, "hash"), data);
  // These lambdas capture nothing, so they convert to plain function pointers, letting one table
  // drive all three kinds.
  const auto readJoin = [](const CodeKey& k, const uint8_t* b, size_t n) {
    JoinDatagram out;
    return ReadJoin(k, b, n, &out);
  };
  const auto readWelcome = [](const CodeKey& k, const uint8_t* b, size_t n) {
    WelcomeDatagram out;
    return ReadWelcome(k, b, n, &out);
  };
  const auto readNotice = [](const CodeKey& k, const uint8_t* b, size_t n) {
    NoticeDatagram out;
    return ReadNotice(k, b, n, &out);
  };
  const struct {
    const char* kind;
    uint8_t* bytes;
    size_t size;
    SealError (*read)(const CodeKey&, const uint8_t*, size_t);
  } keyed[] = {
      {"join", join, kJoinBytes, readJoin},
      {"welcome", welcome, kWelcomeBytes, readWelcome},
      {"notice", notice, kNoticeBytes, readNotice},
  };
  for (const auto& k : keyed) {
    SCOPED_TRACE(k.kind);
    EXPECT_EQ(k.read(Key(1), k.bytes, k.size), SealError::kNone);
    EXPECT_EQ(k.read(Key(2), k.bytes, k.size), SealError::kTag);
    // Flips bit 0x20 of each byte in turn and restores it, so each pass starts from a valid
    // datagram. Any refusal counts, not only kTag, since the changed byte may be the kind byte.
    for (size_t i = 0; i < k.size; ++i) {
      k.bytes[i] ^= 0x20;
      EXPECT_NE(k.read(Key(1), k.bytes, k.size), SealError::kNone) << i;
      k.bytes[i] ^= 0x20;
    }
  }
  DataDatagram out;
  EXPECT_EQ(ReadData(Session(4), Direction::kFromHost, data, dataSize, &out), SealError::kNone);
  // A different session key and the opposite direction both fail at the tag, because each feeds
  // the hash differently.
  EXPECT_EQ(ReadData(Session(5), Direction::kFromHost, data, dataSize, &out), SealError::kTag);
  EXPECT_EQ(ReadData(Session(4), Direction::kFromJoiner, data, dataSize, &out), SealError::kTag);
  for (size_t i = 0; i < dataSize; ++i) {
    data[i] ^= 0x01;
    EXPECT_NE(ReadData(Session(4), Direction::kFromHost, data, dataSize, &out), SealError::kNone)
        << i;
    data[i] ^= 0x01;
  }
}

TEST(SealedDatagram, DatagramsOutOfShapeAreRefused) {
  ASSERT_TRUE(StartCrypto());
  const SessionKey key = Session(4);
  // 'D', sequence, ack, flags, then what the case adds.
  const auto body = [](uint64_t sequence, uint8_t flags, std::vector<uint8_t> rest) {
    std::vector<uint8_t> b = {'D'};
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(sequence >> (8 * i)));
    b.insert(b.end(), {0, 0, 0, 0, flags});
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
  };
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    SealError error;
  } cases[] = {
      {"empty", {}, SealError::kSize},
      {"shorter than a header and a tag", std::vector<uint8_t>(kDataOverhead - 5, 'D'),
       SealError::kSize},
      {"longer than any of ours", std::vector<uint8_t>(kMaxSealedBytes + 1, 'D'),
       SealError::kSize},
      {"another kind's first byte", SealAnyway(key, Direction::kFromHost, {'X', 1, 2, 3, 4, 5, 6, 7,
                                                                           8, 9, 10, 11, 12, 0}),
       SealError::kKind},
      {"sequence 0", SealAnyway(key, Direction::kFromHost, body(0, 0, {})), SealError::kMalformed},
      {"an unknown flag", SealAnyway(key, Direction::kFromHost, body(1, 8, {})),
       SealError::kMalformed},
      {"two messages", SealAnyway(key, Direction::kFromHost, body(1, 3, {0, 0, 0, 0, 'x'})),
       SealError::kMalformed},
      {"a goodbye with a message", SealAnyway(key, Direction::kFromHost, body(1, 4, {'x'})),
       SealError::kMalformed},
      {"a message flag without a message", SealAnyway(key, Direction::kFromHost, body(1, 2, {})),
       SealError::kMalformed},
      {"a message without its flag", SealAnyway(key, Direction::kFromHost, body(1, 0, {'x'})),
       SealError::kMalformed},
      {"a reliable message cut inside its number",
       SealAnyway(key, Direction::kFromHost, body(1, 1, {0, 0})), SealError::kMalformed},
  };
  // Every SealAnyway case carries a valid tag, so its refusal must come from the shape checks that
  // follow the tag. Only the size cases fail before any tag is read.
  for (const auto& c : cases) {
    DataDatagram out;
    EXPECT_EQ(ReadData(key, Direction::kFromHost, c.bytes.data(), c.bytes.size(), &out), c.error)
        << c.name;
  }
  // The writer refuses the same flag combinations the reader does: two messages, or a goodbye
  // carrying a message. It signals this by returning 0 bytes.
  uint8_t bytes[kMaxSealedBytes];
  EXPECT_EQ(WriteData(key, Direction::kFromHost, Data(kCarriesReliable | kCarriesUnreliable, "x"),
                      bytes),
            0u);
  EXPECT_EQ(WriteData(key, Direction::kFromHost, Data(kCarriesGoodbye, "x"), bytes), 0u);
  // A JOIN whose padding is not zero is refused even with a good tag.
  JoinDatagram join;
  uint8_t joinBytes[kMaxSealedBytes];
  WriteJoin(Key(1), join, joinBytes);
  // Strips the tag, sets byte 30 to nonzero and re-tags with the code key over the body alone.
  // Unlike DATA, a JOIN tag hashes no direction byte, so this tag is valid and only the nonzero
  // padding can cause the refusal.
  std::vector<uint8_t> padded(joinBytes, joinBytes + kJoinBytes - kTagBytes);
  padded[30] = 1;
  uint8_t tag[kTagBytes];
  crypto_generichash(tag, kTagBytes, padded.data(), padded.size(), Key(1).bytes, kKeyBytes);
  padded.insert(padded.end(), tag, tag + kTagBytes);
  EXPECT_EQ(ReadJoin(Key(1), padded.data(), padded.size(), &join), SealError::kMalformed);
}

TEST(SealedDatagram, TheWindowTakesEachSequenceOnceAndNoneTooOld) {
  const struct {
    uint64_t sequence;
    bool isNew;
  } steps[] = {
      {0, false},   // never sent
      {5, true},    // the first may be any
      {5, false},   // a repeat
      {3, true},    // late, but within the window
      {3, false},
      {70, true},   // far ahead: the window moves
      {6, false},   // 64 behind 70: too old to tell
      {7, true},    // 63 behind: still known unseen
      {7, false},
      {69, true},
      {70, false},
      {1000, true},
      {999, true},
      {936, false},  // 64 behind
      {937, true},
  };
  // The steps run in order against one window, so each expectation depends on every sequence
  // marked before it.
  SequenceWindow window;
  for (const auto& step : steps) {
    // Only sequences judged new are marked; a repeat therefore meets an already-marked entry.
    // After 70, sequence 7 (63 behind) is still accepted while 6 (64 behind) is refused. Likewise
    // after 1000, 937 passes and 936 does not.
    EXPECT_EQ(SequenceIsNew(window, step.sequence), step.isNew) << step.sequence;
    if (step.isNew) MarkSequence(window, step.sequence);
  }
}

// Argon2id runs here for real: a few tenths of a second each.
TEST(CodeKey, TheCodeKeyIsTheCodesAndTheSessionKeyTheSessions) {
  // The two codes differ only in their last character, which is enough to give different keys.
  JoinCode code, other;
  ASSERT_TRUE(ParseJoinCode("7KQ2M-XH9TD", &code));
  ASSERT_TRUE(ParseJoinCode("7KQ2M-XH9TE", &other));
  CodeKey key, again, otherKey;
  ASSERT_TRUE(DeriveCodeKey(code, &key));
  ASSERT_TRUE(DeriveCodeKey(other, &otherKey));
  // The deferred derivation must reach the same key as the direct call on the same code.
  const DerivedKey later = DeriveCodeKeyLater(code).get();
  ASSERT_TRUE(later.ok);
  EXPECT_EQ(std::memcmp(later.key.bytes, key.bytes, kKeyBytes), 0);
  EXPECT_NE(std::memcmp(otherKey.bytes, key.bytes, kKeyBytes), 0);
  // Deriving twice from the same code must give the same key; otherwise the two sides of a session
  // could never agree on one.
  ASSERT_TRUE(DeriveCodeKey(code, &again));
  EXPECT_EQ(std::memcmp(again.bytes, key.bytes, kKeyBytes), 0);

  // The nonces are {1, 0, ...} and {2, 0, ...}. The session key must change if the nonces are
  // swapped, if both are equal, or if a different code key is used.
  uint8_t a[kNonceBytes] = {1}, b[kNonceBytes] = {2};
  const SessionKey session = DeriveSessionKey(key, a, b);
  const SessionKey sessions[] = {DeriveSessionKey(key, b, a), DeriveSessionKey(key, a, a),
                                 DeriveSessionKey(otherKey, a, b)};
  for (const SessionKey& s : sessions) {
    EXPECT_NE(std::memcmp(s.bytes, session.bytes, kKeyBytes), 0);
  }
  EXPECT_EQ(std::memcmp(DeriveSessionKey(key, a, b).bytes, session.bytes, kKeyBytes), 0);
}

}  // namespace
