/*
 * Shared ground for the physics tests: a component that records contact callbacks and a fixture
 * that builds simple bodies and runs time. A test makes objects with Floor() and Box(), adds a
 * ContactLog to those it watches, calls Simulate() and then reads the journal and the log's
 * fields. The journal belongs to the test; each log holds only a pointer to it.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {

// Writes every contact callback it gets as "Phase:other" into a shared journal.
class ContactLog : public Behaviour {
public:
    explicit ContactLog(std::vector<std::string>* journal = nullptr) : journal_(journal) {}
    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override {
        // Stays repeat for as long as a contact lasts, so they are counted and kept out of the
        // journal.
        ++stays;
        last = c.contacts.empty() ? ContactPoint{} : c.contacts.front();
    }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }

    int stays = 0;
    ContactPoint first;  // the first point of the first enter
    ContactPoint last;   // the first point of the last stay
    Rigidbody* otherBody = nullptr;

private:
    void Note(const char* phase, const Collision& c) {
        // A null thisCollider marks the field as still unset, so later contacts leave it alone.
        if (first.thisCollider == nullptr && !c.contacts.empty()) first = c.contacts.front();
        // Replaced by each enter and exit, and null when the other side has no body.
        otherBody = c.rigidbody;
        Write(phase, c.gameObject->name);
    }
    // Trigger callbacks bring only a collider, so first and otherBody keep their values.
    void Note(const char* phase, Collider& other) { Write(phase, other.gameObject().name); }
    void Write(const char* phase, const std::string& other) {
        if (journal_) journal_->push_back(gameObject().name + "." + phase + ":" + other);
    }
    // Not owned; it must stay alive as long as callbacks can arrive. With null, nothing is
    // written.
    std::vector<std::string>* journal_;
};

class PhysicsTest : public EngineTest {
public:
    GameObject* Floor() {
        GameObject* floor = Make("Floor");
        // With a height of 1 this puts the top at y = 0. Having no Rigidbody, the floor is static.
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({40, 1, 40});
        return floor;
    }
    // A 1 m box at `position`, dynamic unless told otherwise.
    GameObject* Box(const std::string& name, Vector3 position, bool kinematic = false,
                    float mass = 1.0f) {
        GameObject* box = Make(name);
        box->transform().setPosition(position);
        Rigidbody* body = box->AddComponent<Rigidbody>();
        body->setMass(mass);
        body->setIsKinematic(kinematic);
        box->AddComponent<BoxCollider>();
        return box;
    }
    // The object must have a Rigidbody, since the pointer is dereferenced unchecked.
    static Rigidbody& Body(GameObject* object) { return *object->GetComponent<Rigidbody>(); }
    // Runs `seconds` of fixed steps (50 a second) through whole frames.
    void Simulate(float seconds) { Advance(seconds); }
};

}  // namespace engine::testing
