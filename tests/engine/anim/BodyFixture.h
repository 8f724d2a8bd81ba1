/*
 * Lays a 60 by 60 floor whose top face is at y 0, builds a humanoid on it and runs three steps
 * before a derived fixture or test takes over.
 */
#pragma once

#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {

// A whole visitor body standing on a wide floor.
class BodyTest : public EngineTest {
public:
    void SetUp() override {
        GameObject* floor = Make("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({60, 1, 60});
        body = HumanoidBuilder::BuildBody("Visitor");
        Step(3);
    }

    GameObject* body = nullptr;
};

}  // namespace engine::testing
