#pragma once

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Layers.h"
#include "game/player/PlayerInteraction.h"
#include "tests/game/player/HandsRig.h"
#include "tests/game/visitors/VisitorFixture.h"

// The visitor stage with the player at the origin looking along +Z (towards the stand
// position), the hand rig and a use button; each visitor gets a body the aim can hit and a
// mouth that can hold things.
class ToolTest : public VisitorTest {
protected:
    GameManager* StageWithPlayer(int visitors) {
        GameManager* manager = Stage(visitors);
        for (const engine::Ref<Visitor>& visitor : pool->allVisitors)
            GiveBody(*visitor);
        static constexpr HandsRig::Button kUseOnly[] = {&Inputs::useButton};
        HandsRig player = HandsRig::BuildInactive(kUseOnly);
        input = player.input;
        hands = player.hands;
        camera = player.camera;
        manager->playerInteraction = hands;
        player.player->SetActive(true);
        return manager;
    }

    void GiveBody(Visitor& visitor) {
        engine::GameObject* bone = Make("Chest", &visitor.transform());
        bone->setLayer(Layers::VisitorBones);
        bone->AddComponent<engine::BoxCollider>()->setSize({0.6f, 3.0f, 0.6f});
        visitor.mouthContainer = &Make("Mouth", &visitor.transform())->transform();
        visitor.mouthContainer->setLocalPosition({0, 0, -0.3f});
    }

    // The first visitor, standing at the counter being inspected.
    Visitor* AtCounter() {
        Visitor* visitor = pool->allVisitors[0].get();
        EXPECT_TRUE(RunUntil([&] { return visitor->visitorState == VisitorState::Checking; }, 15));
        return visitor;
    }

    // A tool resting on the counter in front of the player, with a body and a collider.
    template <class T>
    T* MakeTool(const std::string& name) {
        engine::GameObject* object = Make(name);
        object->SetActive(false);
        object->setLayer(Layers::Props);
        object->transform().setPosition({0.3f, -0.5f, 0.6f});
        object->AddComponent<engine::BoxCollider>()->setSize({0.1f, 0.1f, 0.1f});
        object->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        T* tool = object->AddComponent<T>();
        tool->getBackToTable = false;
        return tool;
    }

    void Hold(Grabbable& tool) {
        hands->TryGrab(tool);
        Advance(1.0f);
    }

    void LookAt(engine::Vector3 direction) {
        camera->setRotation(engine::Quaternion::LookRotation(direction));
    }

    int Lines(const std::string& message) const {
        int count = 0;
        for (const engine::LogLine& line : log().lines)
            count += line.message == message;
        return count;
    }

    bool UseLit() const { return input->mobileInputs.useButton->Interactable; }

    FP_Input* input = nullptr;
    PlayerInteraction* hands = nullptr;
    engine::Transform* camera = nullptr;
};
