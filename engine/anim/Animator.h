#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// Poses bones from parameters: bool, float, int and trigger parameters and layers with weights,
// read by its controller, which moves the bones it names. It evaluates once a frame in
// LateUpdate (after game code has set its parameters and tweens have run), only while enabled.
class Animator : public Behaviour {
public:
    Animator() = default;
    explicit Animator(std::unique_ptr<AnimatorController> controller);
    // A copy gets a controller of its own in the same state.
    Animator(const Animator& other);
    ~Animator() override;

    void setController(std::unique_ptr<AnimatorController> controller);
    AnimatorController* controller() const { return controller_.get(); }

    // Off while something else owns the bones (a falling ragdoll): the pose is still worked
    // out, just not written.
    bool applyPose = true;
    float speed = 1.0f;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;
    // For controllers: true once per SetTrigger, which it clears.
    bool ConsumeTrigger(std::string_view name);

    int layerCount() const { return static_cast<int>(layerNames_.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Finds the bones again, puts them in their bind pose and the controller and parameters back
    // to where they start. Layer weights stay.
    void Rebind();
    // Advances by `deltaTime` and poses the bones now; Update(0) shows the current state.
    void Update(float deltaTime);
    using Behaviour::Update;

    int boneCount() const { return static_cast<int>(bones_.size()); }
    Transform* bone(int index) const;
    int BoneIndex(const Transform& bone) const;
    const BonePose& bindPose(int index) const { return bindPose_[index]; }
    // The latest pose worked out, applied or not.
    const std::vector<BonePose>& pose() const { return pose_; }

    void Awake() override;
    void LateUpdate() override;

private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float value;
        float defaultValue;
    };

    void Bind();
    Parameter* Find(std::string_view name, AnimatorParameterType type);
    const Parameter* Find(std::string_view name, AnimatorParameterType type) const;
    void ResetParameters();

    std::unique_ptr<AnimatorController> controller_;
    std::vector<Parameter> parameters_;
    std::vector<std::string> layerNames_;
    std::vector<float> layerWeights_;
    std::vector<Ref<Transform>> bones_;
    std::vector<std::string> boneNames_;
    std::vector<BonePose> bindPose_;
    std::vector<BonePose> pose_;
    bool bound_ = false;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
