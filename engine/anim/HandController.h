#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/HandRigBuilder.h"

namespace engine {

// The player's hand. Open by default; bool "Grab" curls the fingers round a held item, bool
// "Punch" makes a fist with the forearm raised; trigger "Throw" swings the forearm back and
// forward and opens the hand at the release; trigger "Scan" sweeps the held wand along a body.
class HandController final : public AnimatorController {
public:
    static constexpr float kThrowDuration = 0.6f;
    static constexpr float kScanDuration = 1.2f;

    explicit HandController(HandSide side = HandSide::Right) : side_(side) {}

    std::unique_ptr<AnimatorController> Clone() const override;
    std::vector<AnimatorParameter> Parameters() const override;
    std::vector<std::string> LayerNames() const override;
    std::vector<std::string> BoneNames() const override;
    void Reset() override;
    void Evaluate(Animator& animator, float dt, std::vector<BonePose>& pose) override;

    // 0 open, 1 a closed fist.
    float fingerCurl() const { return curl_; }
    bool throwing() const { return throwTime_ >= 0.0f; }
    bool scanning() const { return scanTime_ >= 0.0f; }

private:
    HandSide side_;
    float grab_ = 0.0f;
    float fist_ = 0.0f;
    float curl_ = 0.0f;
    float throwTime_ = -1.0f;
    float scanTime_ = -1.0f;
};

}  // namespace engine
