#pragma once
// Objects made up front and handed out round robin; the pool grows when every
// object is in use and never shrinks while the scene runs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tx {

template <class T>
class Pool {
public:
    explicit Pool(bool growthAllowed = true) : growthAllowed_(growthAllowed) {}

    void initPool(std::int32_t n);
    // Appends n new, free, reset objects; n < 1 is a failed assertion.
    void createActors(std::int32_t n);
    // A free object, not reset; nullptr only when growth is not allowed.
    T* acquire();
    void updateAll();
    void drawAll();
    // Releases every object in use, then drops them all.
    void releaseAll();

    std::size_t size() const { return objects_.size(); }
    T& at(std::size_t index) { return *objects_[index]; }
    std::uint32_t cursor() const { return cursor_; }

private:
    // The objects of one createActors, side by side. A block never moves, so
    // an object stays where it is when the pool grows, and a pass over the
    // pool reads memory in order.
    struct Block {
        std::unique_ptr<T[]> objects;
        std::size_t count;
    };
    // Calls f on every object in use, block by block. Calls may grow the pool:
    // the blocks there are at the start are the ones visited.
    template <class F>
    void forEachInUse(F f);

    std::vector<Block> blocks_;
    // Every object, by index: the blocks' objects one after another.
    std::vector<T*> objects_;
    std::uint32_t cursor_ = 0;
    std::int32_t growthStep_ = 0;
    bool exhausted_ = false;
    bool growthAllowed_;
};

}  // namespace tx

// Template bodies live in tx/PoolImpl.h, included here.
#include "tx/PoolImpl.h"
