#pragma once

#include <array>
#include <cstddef>

namespace fighter {

// The parts of a fighter that exist, at most N of them, without a heap
// allocation: what a move asks for on every frame.
template <class T, std::size_t N>
class PartList {
  public:
    void add(T part) {
        if (part != nullptr && count_ < N) parts_[count_++] = part;
    }
    const T* data() const { return parts_.data(); }
    const T* begin() const { return parts_.data(); }
    const T* end() const { return parts_.data() + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T operator[](std::size_t index) const { return parts_[index]; }

  private:
    std::array<T, N> parts_{};
    std::size_t count_ = 0;
};

}  // namespace fighter
