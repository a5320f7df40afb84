#pragma once
// Template bodies of tx::Pool, included at the end of tx/Pool.h. Included
// first, it brings the class in itself.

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
    objects_.reserve(objects_.size() + static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        auto object = std::make_unique<T>();
        object->free = true;
        object->reset();
        objects_.push_back(std::move(object));
    }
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

template <class T>
void Pool<T>::updateAll() {
    exhausted_ = false;
    // Updates may grow the pool; the vector can move, so index it afresh.
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        T& object = *objects_[i];
        if (!object.free) object.update();
    }
}

template <class T>
void Pool<T>::drawAll() {
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        T& object = *objects_[i];
        if (!object.free) object.draw();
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
    for (const auto& object : objects_) TX_ASSERT("tx\\Pool", object->free);
    objects_.clear();
    cursor_ = 0;
}

}  // namespace tx
