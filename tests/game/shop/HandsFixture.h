#pragma once

#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "services/analytics/KorvuAnalysisManager.h"
#include "tests/game/player/HandsRig.h"
#include "tests/services/ads/AdsFixture.h"

// The game's controller and the player's hands at the origin looking along +Z, with every action
// button, and the analytics that record game events. The ad services are there to be started.
class HandsTest : public ads_testing::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::Prefs::SetInt("isTutorial", 0);
        Make("Analytics")->AddComponent<KorvuAnalysisManager>();
        game = Make("GameManager")->AddComponent<GameManager>();
        HandsRig player = HandsRig::BuildInactive();
        input = player.input;
        hands = player.hands;
        camera = player.camera;
        hands->priceBg = Make("Price Tag");
        hands->priceText =
            Make("Price", &hands->priceBg->transform())->AddComponent<engine::TextMesh>();
        game->playerInteraction = hands;
        player.player->SetActive(true);
    }

    void Aim(engine::Vector3 point) {
        camera->setRotation(engine::Quaternion::LookRotation(point - camera->position()));
    }

    // A finger lifted off the button: its action runs in the next Update.
    static void Release(FP_Button& button) {
        engine::PointerEventData lifted;
        button.OnPointerUp(lifted);
    }

    int Events(const std::string& name) const { return log().Count("Korvu_" + name); }

    GameManager* game = nullptr;
    FP_Input* input = nullptr;
    PlayerInteraction* hands = nullptr;
    engine::Transform* camera = nullptr;
};
