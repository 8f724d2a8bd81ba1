/*
 * Logs an error for each unset field in the list and returns false if there was one.
 */
#include "engine/core/Wired.h"

#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool Wired(const Component& component, std::initializer_list<WiredField> fields) {
    bool complete = true;
    for (const WiredField& field : fields) {
        // The loop goes on after a failure, so one run names all unset fields.
        if (field.set) continue;
        Log::Error("{} on '{}': the builder did not set '{}'", component.type().name,
                   component.gameObject().name, field.name);
        complete = false;
    }
    assert(complete && "a builder left a field unset: the error line above names it");
    return complete;
}

}  // namespace engine
