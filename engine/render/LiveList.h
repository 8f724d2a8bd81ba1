#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// The enabled components of one kind, in the order they were enabled. Held as Refs so that a
// component that vanished without saying goodbye is skipped, never dereferenced.
template <class T>
class LiveList {
public:
    void Add(T* item) {
        if (!Contains(item)) items_.emplace_back(item);
    }
    void Remove(T* item) {
        std::erase_if(items_, [item](const Ref<T>& ref) { return ref.get() == item || !ref; });
    }
    bool Contains(const T* item) const {
        return std::any_of(items_.begin(), items_.end(),
                           [item](const Ref<T>& ref) { return ref.get() == item; });
    }
    // The live items, as a snapshot the caller may walk while components come and go.
    std::vector<T*> Items() const {
        std::vector<T*> live;
        live.reserve(items_.size());
        for (const Ref<T>& ref : items_) {
            if (T* item = ref.get()) live.push_back(item);
        }
        return live;
    }
    size_t size() const { return items_.size(); }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace engine
