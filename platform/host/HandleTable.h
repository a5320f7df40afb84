#pragma once
// What a service keeps open, by the handle the engine holds. Handles are
// never 0 and count up, so that a stale handle rarely names a newer item;
// after INT_MAX - 1 they start again at 1, skipping those still in use.

#include <climits>
#include <cstddef>
#include <map>
#include <utility>

namespace platform {

template <class T>
class HandleTable {
public:
    // The first handle given out is lastHandle + 1 (tests start near the top).
    explicit HandleTable(int lastHandle = 0) : last_(lastHandle) {}

    // The new item's handle. 0 when every handle is taken: the item is then
    // not moved from, and the caller still owns what it holds.
    int add(T&& item) {
        for (std::size_t tries = 0; tries <= items_.size(); ++tries) {
            last_ = last_ >= INT_MAX - 1 ? 1 : last_ + 1;
            if (items_.try_emplace(last_, std::move(item)).second) return last_;
        }
        return 0;
    }

    // Null for a handle that names nothing.
    T* find(int handle) {
        const auto found = items_.find(handle);
        return found == items_.end() ? nullptr : &found->second;
    }

    // False for a handle that names nothing.
    bool erase(int handle) { return items_.erase(handle) != 0; }
    void clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }

    // Each entry as (handle, item), in handle order.
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

private:
    std::map<int, T> items_;
    int last_;
};

}  // namespace platform
