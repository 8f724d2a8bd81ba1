#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// A soft, endless swell of its object's scale that draws the eye: with `whileInteractable`, only
// while the button on the object can be pressed (the one to press next), resting otherwise.
class Pulse : public Behaviour {
public:
    float amplitude = 0.06f;  // of the scale
    float period = 1.1f;      // seconds, real time
    bool whileInteractable = true;

    void Update() override;
    void OnDisable() override;

private:
    void SetScale(float scale);
};

}  // namespace engine
