#pragma once

#include "engine/core/Behaviour.h"

// The in-app review flow's side of the ad controller: answers the controller's review prompt.
// The ad controller's start-up adds one to its object.
class InappReviewManager : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // How many review prompts this component has answered.
    int requests() const { return requests_; }

private:
    void RequestReview();

    engine::EventToken prompt_;
    int requests_ = 0;
};
