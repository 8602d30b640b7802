// Pictures the CPU drawing path makes for its draws (an image stretched to a
// drawn size, or stretched and turned) live in one ring of pixels and are found
// again by what they show, so that a picture asked for frame after frame is
// made once. A picture stays good until the ring comes round over it; one that
// is used often is copied forward before that happens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// What a made picture shows: an image at a drawn size, turned or not.
struct PictureKey {
  int32_t handle = 0;
  int w = 0, h = 0;
  uint64_t angleBits = 0;   // the angle's double, bit for bit
  uint8_t flags = 0;        // kSmooth | kFlip | kTurned
  static constexpr uint8_t kSmooth = 1, kFlip = 2, kTurned = 4;
  bool operator==(const PictureKey&) const = default;
};

class PictureRing {
 public:
  struct Picture {
    uint32_t* pixels;
    int x, y, w, h;   // a turned picture's bounds relative to the unturned corner
  };

  PictureRing(size_t pixels, int slotBits);

  // Whether a picture of size pixels can be placed without coming round over
  // pictures that jobs still waiting to be painted show.
  bool Fits(uint64_t size) const;
  // Jobs made so far are painted: their pictures may go.
  void Settle() { oldestInUse_ = head_; segmentStart_ = head_; }

  // The picture kept under key, made or to be made before the waiting jobs are
  // painted; null when there is none (or it is about to be overwritten).
  const Picture* Find(const PictureKey& key);
  // Whether key was asked for before (NoteSeen), kept or not.
  bool Seen(const PictureKey& key);
  void NoteSeen(const PictureKey& key);
  // Space for a new picture of w x h kept under key (Fits must hold); the
  // caller makes it before the waiting jobs are painted.
  Picture* Place(const PictureKey& key, int x, int y, int w, int h);
  // Space for a picture the waiting jobs use once (Fits must hold).
  uint32_t* Scratch(uint64_t size);

  uint64_t capacity() const { return size_; }

 private:
  struct Slot {
    PictureKey key;
    uint64_t position = kNone;   // in the ring, or kNone when only seen
    Picture picture{};
  };
  static constexpr uint64_t kNone = ~uint64_t{0};

  Slot& SlotOf(const PictureKey& key);
  uint64_t Allocate(uint64_t size);
  uint32_t* At(uint64_t position) { return ring_.get() + position % size_; }

  // Left unset: a part of the ring takes memory only once pictures are made in it.
  std::unique_ptr<uint32_t[]> ring_;
  uint64_t size_;
  std::vector<Slot> slots_;
  int slotShift_;
  uint64_t head_ = 0;           // total pixels ever handed out
  uint64_t oldestInUse_ = 0;    // the oldest picture waiting jobs show
  uint64_t segmentStart_ = 0;   // pictures from here on may still be waiting to be made
};
