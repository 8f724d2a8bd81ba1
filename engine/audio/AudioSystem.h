#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

// The voices of one World: what each source plays, since when and for how long, on the real
// (unscaled) clock. Each frame it ends voices whose clip has run out, whose source is gone, and
// passes volume changes to the backend.
class AudioSystem : public FrameSystem {
public:
    ~AudioSystem() override;

    static AudioSystem& Current();
    static AudioSystem* Find();

    static inline float masterVolume = 1.0f;

    void Play(AudioSource& source);
    void PlayOneShot(AudioSource& source, AudioClip& clip, float volumeScale);
    void Stop(AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    float PlaybackTime(const AudioSource& source) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // Holds every voice where it is (the application lost focus); time does not run meanwhile.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    void PreFrame() override;

private:
    struct Voice {
        VoiceId id;
        Ref<AudioSource> source;
        Ref<AudioClip> clip;
        double start;
        double length;
        bool loop;
        bool oneShot;
        float volumeScale;
        float sentVolume;
    };
    double Now() const;
    bool Audible(const Voice& voice, double now) const;
    void Start(AudioSource& source, AudioClip& clip, bool loop, bool oneShot, float volumeScale);
    static float VolumeOf(const AudioSource& source, float scale);

    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
    double pausedAt_ = 0.0;
};

}  // namespace engine
