#pragma once
// Template bodies of tx::Pool, included at the end of tx/Pool.h. Included
// first, it brings the class in itself.

#include <memory>

#include "tx/Console.h"
#include "tx/Error.h"
#include "tx/Pool.h"

namespace tx {

template <class T>
void Pool<T>::initPool(std::int32_t n) {
    growthStep_ = n;
    createActors(n);
}

template <class T>
void Pool<T>::createActors(std::int32_t n) {
    TX_ASSERT("tx\\Pool", n >= 1);
    consoleLine("createActors:%d", n);
    const auto count = static_cast<std::size_t>(n);
    // Room first, so that nothing below fails half-way for want of it.
    blocks_.reserve(blocks_.size() + 1);
    objects_.reserve(objects_.size() + count);
    auto made = std::make_unique<T[]>(count);
    for (std::size_t i = 0; i < count; ++i) {
        made[i].free = true;
        made[i].reset();
    }
    for (std::size_t i = 0; i < count; ++i) objects_.push_back(&made[i]);
    blocks_.push_back(Block{std::move(made), count});
    consoleLine("createActors:%d", static_cast<int>(objects_.size()));
}

template <class T>
T* Pool<T>::acquire() {
    for (;;) {
        if (exhausted_) return nullptr;
        const std::size_t count = objects_.size();
        for (std::size_t i = 0; i < count; ++i) {
            ++cursor_;
            if (cursor_ >= count) cursor_ = 0;
            T& object = *objects_[cursor_];
            if (object.free) {
                object.free = false;
                return &object;
            }
        }
        if (!growthAllowed_) {
            exhausted_ = true;
            return nullptr;
        }
        // The scan ended where it began, so the next one reaches the new
        // objects only after passing the old ones again.
        createActors(growthStep_);
    }
}

// Every object in a pool was made here as a T, so T's own update and draw
// are the ones a virtual call would reach: they are called directly, which
// lets the compiler inline them into the pass.
template <class T>
void Pool<T>::updateAll() {
    exhausted_ = false;
    forEachInUse([](T& object) { object.T::update(); });
}

template <class T>
void Pool<T>::drawAll() {
    forEachInUse([](T& object) { object.T::draw(); });
}

template <class T>
template <class F>
void Pool<T>::forEachInUse(F f) {
    // The list of blocks may move while f grows the pool, so it is indexed afresh.
    const std::size_t blocks = blocks_.size();
    for (std::size_t b = 0; b < blocks; ++b) {
        T* const first = blocks_[b].objects.get();
        for (T *object = first, *end = first + blocks_[b].count; object != end; ++object)
            if (!object->free) f(*object);
    }
}

template <class T>
void Pool<T>::releaseAll() {
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        T& object = *objects_[i];
        if (!object.free) object.release();
    }
    // Nothing may be destroyed while still in use: a release that did not
    // free its object stops the teardown here, before anything is dropped.
    for (T* object : objects_) TX_ASSERT("tx\\Pool", object->free);
    objects_.clear();
    blocks_.clear();
    cursor_ = 0;
}

}  // namespace tx
