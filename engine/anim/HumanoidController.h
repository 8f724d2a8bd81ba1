#pragma once

#include <array>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanBone.h"
#include "engine/core/Vector3.h"

namespace engine {

// The procedural motion of a visitor's body. Layer 0: idle, a walk cycle while the body moves
// (its speed is measured from the animator's object), burning (bool "Burn") and electrocution
// (bool "Electrocute"). Layer 1, "Punching": the fists-up stance, weighted by the layer weight,
// and a punch on trigger "Punch", with the right fist when bool "PunchDirection" is true.
class HumanoidController final : public AnimatorController {
public:
    // Seconds of one punch, out and back.
    static constexpr float kPunchDuration = 0.5f;

    std::unique_ptr<AnimatorController> Clone() const override;
    std::vector<AnimatorParameter> Parameters() const override;
    std::vector<std::string> LayerNames() const override;
    std::vector<std::string> BoneNames() const override;
    void Reset() override;
    void Evaluate(Animator& animator, float dt, std::vector<BonePose>& pose) override;

    float walkWeight() const { return walkWeight_; }
    float measuredSpeed() const { return speed_; }
    bool punching() const { return punchTime_ >= 0.0f; }

private:
    // Euler angles in degrees per bone and a lift of the hips, relative to the bind pose.
    struct Offsets {
        std::array<Vector3, kHumanBoneCount> euler{};
        Vector3 hips;
        Vector3& operator[](HumanBone bone) { return euler[Index(bone)]; }
    };

    void MeasureSpeed(const Animator& animator, float dt);
    Offsets Idle() const;
    Offsets Walk() const;
    Offsets Burning() const;
    Offsets Electrocuted() const;
    Offsets Punching() const;
    static void Blend(Offsets& into, const Offsets& pose, float weight, bool upperBodyOnly);

    float time_ = 0.0f;
    float speed_ = 0.0f;
    float walkWeight_ = 0.0f;
    float walkPhase_ = 0.0f;
    float burnWeight_ = 0.0f;
    float electroWeight_ = 0.0f;
    float punchTime_ = -1.0f;
    bool punchRight_ = true;
    bool hasLastPosition_ = false;
    Vector3 lastPosition_;
};

}  // namespace engine
