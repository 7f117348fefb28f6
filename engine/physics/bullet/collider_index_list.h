// The collider records of one body, in compound child order. Room for a few is kept in place, so that
// a body new to the world (a prop's chunk at its first break, a projectile copy made when its pool
// ran dry) lists its colliders without asking the heap; a body with more moves them all to the heap
// once and keeps that room from then on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::bullet {

class ColliderIndexList {
public:
    static constexpr std::size_t kInPlace = 4;

    int* begin() { return data(); }
    int* end() { return data() + size_; }
    const int* begin() const { return data(); }
    const int* end() const { return data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int operator[](std::size_t i) const { return data()[i]; }
    int front() const { return data()[0]; }

    void push_back(int index) {
        if (!onHeap_ && size_ == kInPlace) {
            heap_.assign(inPlace_, inPlace_ + size_);
            onHeap_ = true;
        }
        if (onHeap_)
            heap_.push_back(index);
        else
            inPlace_[size_] = index;
        ++size_;
    }
    void remove(int index) {
        int* last = std::remove(begin(), end(), index);
        size_ = std::size_t(last - begin());
        if (onHeap_) heap_.resize(size_);
    }
    void clear() {
        size_ = 0;
        heap_.clear();
    }

private:
    int* data() { return onHeap_ ? heap_.data() : inPlace_; }
    const int* data() const { return onHeap_ ? heap_.data() : inPlace_; }

    int inPlace_[kInPlace] = {};
    std::vector<int> heap_;
    bool onHeap_ = false;
    std::size_t size_ = 0;
};

} // namespace engine::bullet
