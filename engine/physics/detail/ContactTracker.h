#pragma once

// Turns Bullet's contact manifolds into enter/stay/exit callbacks. Internal to engine/physics.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;

namespace engine {
class Collider;
}

namespace engine::physics_detail {

class PhysicsWorld;
struct ColliderRecord;

class ContactTracker {
public:
    // Points closer than this count as touching, so resting contacts do not flicker.
    static constexpr float kContactOffset = 0.01f;

    // Reads the touching pairs after a step and works out what began, went on and ended.
    void Gather(PhysicsWorld& world, btDispatcher& dispatcher);
    // Calls the behaviours; they may change or destroy anything meanwhile.
    void Deliver();
    int pairCount() const { return static_cast<int>(pairs_.size()); }

private:
    enum class Phase { Enter, Stay, Exit };
    // The touching points of one manifold between one pair of colliders (a compound body's
    // manifold may hold several pairs).
    struct Touch {
        uint64_t key;
        ColliderRecord* a;  // the lower serial
        ColliderRecord* b;
        const btPersistentManifold* manifold;
        uint8_t points;  // bit i: manifold point i
        bool swapped;    // a is the manifold's second object
        bool trigger;
        bool awake;
    };
    struct Pair {
        uint64_t key;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger;
    };
    struct PendingEvent {
        Phase phase;
        bool trigger;
        Ref<Collider> a;
        Ref<Collider> b;
        size_t firstPoint;
        size_t pointCount;
    };

    void AddTouches(PhysicsWorld& world, const btPersistentManifold& manifold);
    void Emit(Phase phase, const Pair& pair, size_t first, size_t count);
    void CopyPoints(const Touch& touch);
    Collision MakeCollision(const PendingEvent& event, Collider& self, Collider& other,
                            float sign) const;
    void DeliverSide(const PendingEvent& event, const Ref<Collider>& self,
                     const Ref<Collider>& other, float sign);

    std::vector<Touch> touches_;
    std::vector<Pair> pairs_;  // touching after the last step, by key
    std::vector<Pair> nextPairs_;
    std::vector<PendingEvent> events_;
    std::vector<ContactPoint> points_;  // a-side points of the events
};

}  // namespace engine::physics_detail
