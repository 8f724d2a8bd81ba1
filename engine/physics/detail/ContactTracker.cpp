/*
 * Finds out after a step which collider pairs began, continued or stopped touching, and tells
 * their behaviours. Gather collects touches from Bullet's manifolds, sorts them by pair key and
 * merges them with pairs_, the sorted result of the step before, queueing events and their contact
 * points. Deliver then plays the queue, once for each side of a pair. The two are separate because
 * callbacks may destroy colliders, while touches hold raw pointers to records and manifolds.
 * Deliver has to follow its Gather, since the next Gather clears the queue.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::physics_detail {

namespace {

// A static object counts as not awake whatever its activation state, so a body asleep on static
// ground sends no Stay.
bool Awake(const btCollisionObject* object) {
    const auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
    return info->motion != Motion::Static && object->isActive();
}

// Whether a component type receives callbacks, found once per type instead of per contact.
bool IsBehaviour(const Component& component) {
    // Indexed by type id: -1 is not looked up yet, 0 is no and 1 is yes. With 3 entries, id 5
    // grows the table to 6 and fills the new ones with -1.
    static std::vector<int8_t> known;
    size_t id = static_cast<size_t>(component.type().id);
    if (id >= known.size()) known.resize(id + 1, -1);
    if (known[id] < 0) known[id] = dynamic_cast<const Behaviour*>(&component) != nullptr ? 1 : 0;
    return known[id] == 1;
}

bool HasReceivers(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (IsBehaviour(*component)) return true;
    }
    return false;
}

// Most contacts are between props and bones that carry no behaviour; they cost no more than this.
bool AnyReceiver(const Collider& collider) {
    if (HasReceivers(collider.gameObject())) return true;
    Rigidbody* body = collider.attachedRigidbody();
    return body != nullptr && &body->gameObject() != &collider.gameObject() &&
           HasReceivers(body->gameObject());
}

template <class Call>
void ForEachReceiver(GameObject& object, Call&& call) {
    // Becomes empty when a callback destroys the object, which ends the loop before its components
    // are read again.
    Ref<GameObject> alive(object);
    // By index: a callback may add components to the object it was called on.
    for (size_t i = 0; alive && i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (IsBehaviour(component)) call(static_cast<Behaviour&>(component));
    }
}

// The behaviours of the collider's object, and of its body's object when that is another one.
template <class Call>
void ForEachReceiverOf(Collider& collider, Call&& call) {
    Ref<Rigidbody> body(collider.attachedRigidbody());
    Ref<GameObject> bodyObject(body ? &body->gameObject() : nullptr);
    ForEachReceiver(collider.gameObject(), call);
    if (bodyObject && bodyObject.get() != &collider.gameObject())
        ForEachReceiver(*bodyObject, call);
}

}  // namespace

void ContactTracker::AddTouches(PhysicsWorld& world, const btPersistentManifold& manifold) {
    const btCollisionObject* objectA = manifold.getBody0();
    const btCollisionObject* objectB = manifold.getBody1();
    const auto* infoA = static_cast<const ObjectInfo*>(objectA->getUserPointer());
    const auto* infoB = static_cast<const ObjectInfo*>(objectB->getUserPointer());
    bool trigger = infoA->trigger || infoB->trigger;
    // Triggers need real overlap, a negative distance, while solid contacts count up to the
    // offset. A gap of 0.004 is a touch between solids but not with a trigger.
    float threshold = trigger ? 0.0f : kContactOffset;
    bool awake = Awake(objectA) || Awake(objectB);
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (point.getDistance() >= threshold) continue;
        ColliderRecord* a = world.ColliderOf(objectA, point.m_index0);
        ColliderRecord* b = world.ColliderOf(objectB, point.m_index1);
        if (a == nullptr || b == nullptr || a == b) continue;
        // Bullet may list the two objects in either order. Sorting by serial gives a pair the same
        // key in each step, and swapped remembers the exchange for the normal.
        bool swapped = a->serial > b->serial;
        if (swapped) std::swap(a, b);
        // Consecutive points of one pair share a Touch: points 0 and 2 give the mask 5. If another
        // pair comes in between, a second Touch is made, and Gather groups them by key.
        Touch* last = touches_.empty() ? nullptr : &touches_.back();
        if (last != nullptr && last->manifold == &manifold && last->a == a && last->b == b) {
            last->points |= uint8_t(1u << i);
            continue;
        }
        // The lower serial fills the high half, so serials 3 and 7 give 0x0000000300000007. Keys
        // stay distinct as long as serials fit in 32 bits.
        uint64_t key = (a->serial << 32) | (b->serial & 0xffffffffu);
        touches_.push_back({key, a, b, &manifold, uint8_t(1u << i), swapped, trigger, awake});
    }
}

void ContactTracker::CopyPoints(const Touch& touch) {
    for (int i = 0; i < touch.manifold->getNumContacts(); ++i) {
        if ((touch.points & (1u << i)) == 0) continue;
        const btManifoldPoint& point = touch.manifold->getContactPoint(i);
        // Bullet's normal points from the second object towards the first.
        Vector3 normal = FromBt(point.m_normalWorldOnB);
        ContactPoint contact;
        contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        // After this the stored normal points towards a, whichever object Bullet listed first.
        contact.normal = touch.swapped ? -normal : normal;
        contact.separation = point.getDistance();
        points_.push_back(contact);
    }
}

void ContactTracker::Gather(PhysicsWorld& world, btDispatcher& dispatcher) {
    // pairs_ is not cleared here, as it still holds the last step's pairs for the merge.
    touches_.clear();
    events_.clear();
    points_.clear();
    nextPairs_.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() > 0) AddTouches(world, *manifold);
    }
    // Sorting puts touches of one pair side by side, even from different manifolds; being stable,
    // it keeps their points in manifold order.
    std::stable_sort(touches_.begin(), touches_.end(),
                     [](const Touch& x, const Touch& y) { return x.key < y.key; });

    // Merge the touching pairs of this step with those of the last one, both sorted by key.
    size_t previous = 0;
    // With keys 2, 5, 9 from the last step and 5, 7 now, 2 exits, 5 goes on, 7 enters, and the
    // loop after this one lets 9 exit.
    for (size_t first = 0; first < touches_.size();) {
        size_t end = first;
        bool awake = false;
        for (; end < touches_.size() && touches_[end].key == touches_[first].key; ++end)
            awake = awake || touches_[end].awake;
        const Touch& touch = touches_[first];
        while (previous < pairs_.size() && pairs_[previous].key < touch.key)
            Emit(Phase::Exit, pairs_[previous++], 0, 0);
        // Pairs nobody listens to are only tracked, never turned into events.
        bool heard = AnyReceiver(*touch.a->collider) || AnyReceiver(*touch.b->collider);
        if (previous < pairs_.size() && pairs_[previous].key == touch.key) {
            // The old pair is carried over with its trigger flag, so its Stay and Exit go to the
            // same kind of callback as its Enter.
            nextPairs_.push_back(std::move(pairs_[previous++]));
            // A pair at rest sends no Stay but remains listed, so falling asleep does not count as
            // an Exit.
            if (awake && heard) Emit(Phase::Stay, nextPairs_.back(), first, end - first);
        } else {
            nextPairs_.push_back({touch.key, Ref<Collider>(touch.a->collider),
                                  Ref<Collider>(touch.b->collider), touch.trigger});
            Emit(Phase::Enter, nextPairs_.back(), first, end - first);
        }
        first = end;
    }
    while (previous < pairs_.size())
        Emit(Phase::Exit, pairs_[previous++], 0, 0);
    // Swapping keeps the memory of both lists for the next step.
    std::swap(pairs_, nextPairs_);
}

// The points of all the pair's touches form one run in points_, stored as start and count because
// the vector may still move as it grows. Exit events pass a count of 0 and carry no points.
void ContactTracker::Emit(Phase phase, const Pair& pair, size_t first, size_t count) {
    size_t start = points_.size();
    for (size_t i = first; i < first + count; ++i)
        CopyPoints(touches_[i]);
    events_.push_back({phase, pair.trigger, pair.a, pair.b, start, points_.size() - start});
}

void ContactTracker::Deliver() {
    // Each event resolves its colliders again: an earlier callback may have removed them.
    for (size_t i = 0; i < events_.size(); ++i) {
        // Stored normals point towards a, so a gets them as they are and b gets them negated; each
        // side sees normals pointing towards itself.
        DeliverSide(events_[i], events_[i].a, events_[i].b, 1.0f);
        DeliverSide(events_[i], events_[i].b, events_[i].a, -1.0f);
    }
    events_.clear();
}

Collision ContactTracker::MakeCollision(const PendingEvent& event, Collider& self, Collider& other,
                                        float sign) const {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = &other.gameObject();
    collision.transform = &other.transform();
    collision.contacts.reserve(event.pointCount);
    for (size_t i = 0; i < event.pointCount; ++i) {
        ContactPoint point = points_[event.firstPoint + i];
        point.normal = point.normal * sign;
        point.thisCollider = &self;
        point.otherCollider = &other;
        collision.contacts.push_back(point);
    }
    return collision;
}

void ContactTracker::DeliverSide(const PendingEvent& event, const Ref<Collider>& self,
                                 const Ref<Collider>& other, float sign) {
    // Checked before the Collision is built, so a side without receivers costs no contact list.
    if (!self || !other || !AnyReceiver(*self)) return;
    Phase phase = event.phase;
    if (event.trigger) {
        ForEachReceiverOf(*self, [&](Behaviour& receiver) {
            // An earlier receiver of this same event may have destroyed the other collider.
            if (!other) return;
            if (phase == Phase::Enter) receiver.OnTriggerEnter(*other);
            if (phase == Phase::Stay) receiver.OnTriggerStay(*other);
            if (phase == Phase::Exit) receiver.OnTriggerExit(*other);
        });
        return;
    }
    Collision collision = MakeCollision(event, *self, *other, sign);
    ForEachReceiverOf(*self, [&](Behaviour& receiver) {
        if (phase == Phase::Enter) receiver.OnCollisionEnter(collision);
        if (phase == Phase::Stay) receiver.OnCollisionStay(collision);
        if (phase == Phase::Exit) receiver.OnCollisionExit(collision);
    });
}

}  // namespace engine::physics_detail
