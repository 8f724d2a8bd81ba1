#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Collider;
struct Collision;

// The base of game components: per-frame callbacks, contacts and coroutines. Coroutines belong
// to the behaviour and end when its game object is deactivated or the behaviour destroyed.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}
    ~Behaviour() override;

    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    CoroutineHandle StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

private:
    friend class World;
    int updateIndex_ = -1;  // position in the World's list of live behaviours
};

}  // namespace engine
