#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The props that are taken by watching a rewarded ad: a pool shown three at a time on display
// stands, the group changing every 10 s. A prop taken leaves the pool; one that comes home after
// it was dropped goes back to the end of it.
class RewardedPropsHandler : public engine::Behaviour {
public:
    static inline engine::Ref<RewardedPropsHandler> instance;
    static constexpr int kGroupSize = 3;
    static constexpr float kRotationSeconds = 10.0f;

    // Each point's first child is its stand, shown while a prop stands there.
    std::vector<engine::Ref<engine::Transform>> propDisplayPoints;
    std::vector<engine::Ref<engine::GameObject>> props;
    int currentGroupIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> currentActiveProps;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AddProp(engine::GameObject& prop);
    // The prop is being handed to the player: it leaves the pool, and its stand goes dark.
    void RemoveProp(engine::GameObject& prop);
    // Hides the group on show and shows the next one. With fewer props than stands, as many
    // stands as there are props show one each; with none, every stand is dark.
    void ShowNextGroup();

private:
    engine::Coroutine Rotation();
    void ShowStand(int point, bool shown);
    void PutOnDisplay(engine::GameObject& prop, const engine::Transform& point);
    // The display point each prop of currentActiveProps stands on.
    std::vector<int> shownOn_;
};
