/*
 * Creates the object under its parent first and then sets position and angles, so both are
 * relative to that parent, and returns the transform of the new object.
 */
#include "engine/core/ChildAt.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& ChildAt(const char* name, Transform& parent, Vector3 localPosition, Vector3 localEuler) {
    Transform& child = GameObject::Create(name, &parent)->transform();
    child.setLocalPosition(localPosition);
    child.setLocalEulerAngles(localEuler);
    return child;
}

}  // namespace engine
