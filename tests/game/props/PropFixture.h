#pragma once

#include <string>

#include "engine/anim/Ragdoll.h"
#include "engine/anim/RagdollBone.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/Layers.h"
#include "game/player/PlayerInteraction.h"
#include "tests/game/visitors/VisitorFixture.h"

// The visitor stage without a queue: a player who is only a camera at the origin looking along
// +Z, and visitors placed by hand, each with a ragdoll of one bone to touch and to shoot at.
class PropTest : public VisitorTest {
protected:
    void SetUp() override {
        manager = Stage(0);
        engine::GameObject* player = Make("Player");
        player->SetActive(false);  // only its camera matters
        camera = &Make("Camera", &player->transform())->transform();
        camera->setPosition({0, 1.5f, 0});
        manager->playerInteraction = player->AddComponent<PlayerInteraction>();
        manager->playerInteraction->playerCamera = camera;
    }

    // A visitor `ahead` along the view, in `state`, its chest bone at the player's eye height.
    Visitor* Standing(const std::string& name, float ahead, VisitorState state) {
        Visitor* visitor = MakeVisitor(name);
        engine::GameObject& root = visitor->gameObject();
        root.transform().setPosition({0, 0, ahead});
        visitor->ragdoll = root.AddComponent<engine::Ragdoll>();
        engine::GameObject* chest = Make("Chest", &root.transform());
        chest->transform().setLocalPosition({0, 1.5f, 0});
        chest->setLayer(Layers::VisitorBones);
        chest->AddComponent<engine::BoxCollider>()->setSize({0.4f, 0.4f, 0.3f});
        chest->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        chest->AddComponent<engine::RagdollBone>()->ragdoll = visitor->ragdoll;
        visitor->visitorState = state;  // placed by hand: it walks nowhere
        root.SetActive(true);
        visitor->ragdoll->RefreshBones();
        return visitor;
    }
    static engine::GameObject& Chest(Visitor& visitor) {
        return visitor.transform().Find("Chest")->gameObject();
    }
    // A touch of `bone` as the physics reports it to the prop's own object.
    static engine::Collision TouchOf(engine::GameObject& bone) {
        engine::Collision contact;
        contact.collider = bone.GetComponent<engine::Collider>();
        contact.rigidbody = bone.GetComponent<engine::Rigidbody>();
        contact.gameObject = &bone;
        contact.transform = &bone.transform();
        contact.contacts.push_back({bone.transform().position(), {0, 0, -1}});
        return contact;
    }
    void Aim(Visitor& visitor) { camera->LookAt(Chest(visitor).transform().position()); }
    // A prop of type T, wired by `wire` before it wakes up.
    template <class T, class Wire>
    T* MakeProp(const std::string& name, Wire wire) {
        engine::GameObject* object = Make(name);
        object->SetActive(false);
        T* prop = object->AddComponent<T>();
        wire(*prop);
        object->SetActive(true);
        return prop;
    }

    GameManager* manager = nullptr;
    engine::Transform* camera = nullptr;
};
