#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Animator;

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;
};

// A bone's pose in its parent's space.
struct BonePose {
    Vector3 localPosition;
    Quaternion localRotation;
};

// The procedural motion behind an Animator: which parameters, layers and bones it has, and how
// it poses the bones over time. Each Animator owns its own controller, state included.
class AnimatorController {
public:
    virtual ~AnimatorController() = default;
    virtual std::unique_ptr<AnimatorController> Clone() const = 0;
    virtual std::vector<AnimatorParameter> Parameters() const = 0;
    // Layer 0 first.
    virtual std::vector<std::string> LayerNames() const = 0;
    // Names of the bones it drives, looked up below the animator's object.
    virtual std::vector<std::string> BoneNames() const = 0;
    // Back to the entry state, as after a rebind.
    virtual void Reset() = 0;
    // Advances `dt` seconds and writes the pose of every bone; `pose` arrives as the bind pose.
    // Bones missing from the hierarchy are written and ignored.
    virtual void Evaluate(Animator& animator, float dt, std::vector<BonePose>& pose) = 0;
};

}  // namespace engine
