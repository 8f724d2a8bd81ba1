/*
 * Makes a recorder active for its lifetime and then restores the one before it, so nested
 * recorders must end in reverse order.
 */
#include "engine/core/Ref.h"

#include <iterator>

namespace engine {

RefCopyRecorder::RefCopyRecorder(std::vector<ObjectHandle*>& sink)
    : sink_(sink), previous_(active_) {
    active_ = this;
}

RefCopyRecorder::~RefCopyRecorder() {
    active_ = previous_;
}

void RefCopyRecorder::Erase(ObjectHandle* gone) {
    // Searches from the back, where a short-lived temporary was recorded last.
    for (auto it = sink_.rbegin(); it != sink_.rend(); ++it) {
        if (*it == gone) {
            sink_.erase(std::next(it).base());
            return;
        }
    }
}

}  // namespace engine
