#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// The loop a prop plays while its effect is on (the water, the flame, the spray's hiss). It
// sounds only while the sound effects are switched on, and follows the switch while the effect
// runs. It listens to the switch once for its whole life, and no longer once it is destroyed.
class LoopingSound : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;

    void Awake() override;
    void OnDestroy() override;

    // The effect went on or off.
    void SetOn(bool on);
    // The sound-effects switch moved.
    void SfxUpdate(bool sfxOn);
    bool on() const { return on_; }

private:
    bool on_ = false;
    engine::EventToken listening_;
};
