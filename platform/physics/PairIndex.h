#pragma once
// PairIndex: from a pair of collider slots to the slot of its contact record, in one
// open-addressed array (linear probing, deletion by shifting back), so that pairs
// beginning and ending every step cost no allocation once the table has grown.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarn {

class PairIndex {
 public:
  /// The value stored for (a, b), or -1.
  int Find(int a, int b) const {
    if (slots_.empty()) return -1;
    const uint64_t key = Key(a, b);
    for (size_t i = Home(key);; i = Next(i)) {
      const Slot& s = slots_[i];
      if (s.value < 0) return -1;
      if (s.key == key) return s.value;
    }
  }

  /// Stores `value` (not negative) for (a, b), which must not be stored yet.
  void Insert(int a, int b, int value) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Place(Key(a, b), value);
    ++count_;
  }

  /// Forgets (a, b) if stored.
  void Erase(int a, int b) {
    if (slots_.empty()) return;
    const uint64_t key = Key(a, b);
    size_t hole = Home(key);
    while (slots_[hole].key != key || slots_[hole].value < 0) {
      if (slots_[hole].value < 0) return;
      hole = Next(hole);
    }
    // Later entries of the same run move back into the hole, so that every entry stays
    // reachable from its home without markers.
    for (size_t i = Next(hole);; i = Next(i)) {
      Slot& s = slots_[i];
      if (s.value < 0) break;
      const size_t home = Home(s.key);
      const bool between = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
      if (between) continue;
      slots_[hole] = s;
      hole = i;
    }
    slots_[hole] = Slot{};
    --count_;
  }

  void Clear() {
    for (Slot& s : slots_) s = Slot{};
    count_ = 0;
  }
  size_t Size() const { return count_; }

 private:
  struct Slot {
    uint64_t key = 0;
    int value = -1;  // -1: empty
  };

  static uint64_t Key(int a, int b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
  }
  size_t Home(uint64_t key) const {
    // A multiplicative mix: slot numbers are small and dense, which would cluster.
    key ^= key >> 29;
    key *= 0xBF58476D1CE4E5B9ull;
    key ^= key >> 32;
    return static_cast<size_t>(key) & (slots_.size() - 1);
  }
  size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void Place(uint64_t key, int value) {
    size_t i = Home(key);
    while (slots_[i].value >= 0) i = Next(i);
    slots_[i] = {key, value};
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& s : old)
      if (s.value >= 0) Place(s.key, s.value);
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace tarn
