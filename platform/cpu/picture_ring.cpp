#include "platform/cpu/picture_ring.h"

#include <algorithm>
#include <cstring>

PictureRing::PictureRing(size_t pixels, int slotBits)
    : ring_(new uint32_t[pixels]), size_(pixels), slots_(size_t{1} << slotBits),
      slotShift_(64 - slotBits) {}

PictureRing::Slot& PictureRing::SlotOf(const PictureKey& key) {
  uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(key.handle));
  h = h * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(key.w) << 32 | static_cast<uint32_t>(key.h));
  h = h * 0x9E3779B97F4A7C15ull ^ key.angleBits;
  h = h * 0x9E3779B97F4A7C15ull ^ key.flags;
  return slots_[(h * 0x9E3779B97F4A7C15ull) >> slotShift_];
}

bool PictureRing::Fits(uint64_t size) const {
  uint64_t position = head_;
  uint64_t offset = position % size_;
  if (offset + size > size_) position += size_ - offset;
  return position + size - oldestInUse_ <= size_;
}

uint64_t PictureRing::Allocate(uint64_t size) {
  uint64_t position = head_;
  uint64_t offset = position % size_;
  if (offset + size > size_) position += size_ - offset;   // never split a picture
  head_ = position + size;
  return position;
}

// A hit far back in the ring is copied to its head, so that pictures shown
// every frame stay while the ring comes round; one about to be overwritten is
// made again. A small picture and a short age keep the copy clear of its source.
const PictureRing::Picture* PictureRing::Find(const PictureKey& key) {
  Slot& slot = SlotOf(key);
  if (!(slot.key == key) || slot.position == kNone) return nullptr;
  uint64_t size = static_cast<uint64_t>(slot.picture.w) * static_cast<uint64_t>(slot.picture.h);
  uint64_t age = head_ - slot.position;
  bool made = slot.position < segmentStart_;
  if (made && age > size_ - size_ / 4) return nullptr;
  if (made && age > size_ / 2 && Fits(size)) {
    uint64_t position = Allocate(size);
    std::memcpy(At(position), slot.picture.pixels, size * 4);
    slot.position = position;
    slot.picture.pixels = At(position);
  }
  oldestInUse_ = std::min(oldestInUse_, slot.position);
  return &slot.picture;
}

bool PictureRing::Seen(const PictureKey& key) {
  Slot& slot = SlotOf(key);
  return slot.key == key;
}

void PictureRing::NoteSeen(const PictureKey& key) {
  Slot& slot = SlotOf(key);
  slot.key = key;
  slot.position = kNone;
}

PictureRing::Picture* PictureRing::Place(const PictureKey& key, int x, int y, int w, int h) {
  uint64_t position = Allocate(static_cast<uint64_t>(w) * static_cast<uint64_t>(h));
  oldestInUse_ = std::min(oldestInUse_, position);
  Slot& slot = SlotOf(key);
  slot.key = key;
  slot.position = position;
  slot.picture = {At(position), x, y, w, h};
  return &slot.picture;
}

uint32_t* PictureRing::Scratch(uint64_t size) {
  uint64_t position = Allocate(size);
  oldestInUse_ = std::min(oldestInUse_, position);
  return At(position);
}
