#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A list of handlers, the way services notify each other. Handlers added while the event is
// being raised are called from the next raise on; handlers removed meanwhile are not called.
// A handler added with an owner is dropped once its owner is destroyed, so it can capture the
// owner's `this` safely.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) { return AddEntry(std::move(handler), {}, false); }
    EventToken Add(Handler handler, Ref<Object> owner) {
        return AddEntry(std::move(handler), owner, true);
    }
    void Remove(EventToken token) {
        for (Entry& entry : entries_) {
            if (entry.id == token.id) entry.removed = true;
        }
        if (raising_ == 0) Compact();
    }
    void Clear() {
        for (Entry& entry : entries_)
            entry.removed = true;
        if (raising_ == 0) Compact();
    }
    int Count() const {
        int count = 0;
        for (const Entry& entry : entries_)
            count += entry.Live() ? 1 : 0;
        return count;
    }

    void Invoke(Args... args) {
        ++raising_;
        size_t end = entries_.size();
        for (size_t i = 0; i < end; ++i) {
            if (!entries_[i].Live()) continue;
            Handler handler = entries_[i].handler;  // the entry may move if a handler adds one
            handler(args...);
        }
        if (--raising_ == 0) Compact();
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        Ref<Object> owner;
        bool owned;
        bool removed = false;
        bool Live() const { return !removed && (!owned || owner); }
    };

    EventToken AddEntry(Handler handler, Ref<Object> owner, bool owned) {
        uint64_t id = ++lastId_;
        entries_.push_back(Entry{id, std::move(handler), owner, owned});
        return EventToken{id};
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.Live(); });
    }

    std::vector<Entry> entries_;
    uint64_t lastId_ = 0;
    int raising_ = 0;
};

}  // namespace engine
