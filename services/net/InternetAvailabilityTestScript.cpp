/*
 * Registers itself on waking; the inherited Start then begins the checks.
 */
#include "services/net/InternetAvailabilityTestScript.h"

namespace {

engine::ObjectHandle& InstanceHandle() {
    static engine::ObjectHandle handle;
    return handle;
}

}  // namespace

InternetAvailabilityTestScript* InternetAvailabilityTestScript::instance() {
    return static_cast<InternetAvailabilityTestScript*>(engine::Object::Resolve(InstanceHandle()));
}

void InternetAvailabilityTestScript::Awake() {
    // The newest component takes over the registration.
    InstanceHandle() = handle();
}
