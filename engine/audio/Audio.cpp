/*
 * Holds one backend for the whole process, silent until replaced and never null; SetBackend
 * destroys the previous one, which ends references obtained from backend().
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}

}  // namespace

AudioBackend& Audio::backend() {
    return *Installed();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
