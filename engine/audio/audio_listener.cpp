/*
 * Holds the volume and pause that apply to all sound as process-wide values, and tells the running
 * audio system which listeners are enabled. Setters store the value first and then push it;
 * without a system the value simply waits until one is built and reads it.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/internal/audio_impl.h"
#include "engine/core/process_static.h"

namespace engine {
namespace {

ProcessStatic<float> globalVolume(1.0f);
ProcessStatic<bool> globalPause(false);

void applyNow() {
    if (AudioSystem* audio = AudioSystem::current()) audio->impl().applyGlobalSettings();
}

}  // namespace

float AudioListener::volume() { return globalVolume; }

void AudioListener::setVolume(float volume) {
    globalVolume = volume < 0 ? 0 : volume;
    applyNow();
}

bool AudioListener::pause() { return globalPause; }

void AudioListener::setPause(bool paused) {
    globalPause = paused;
    applyNow();
}

void AudioListener::onEnable() {
    if (AudioSystem* audio = AudioSystem::current()) audio->impl().listenerEnabled(*this);
}

void AudioListener::onDisable() {
    if (AudioSystem* audio = AudioSystem::current()) audio->impl().listenerDisabled(*this);
}

}  // namespace engine
