/*
 * Answers questions about the audio clock and output rate from the current audio service, falling
 * back to 0 when there is none.
 */
#include "engine/audio/audio_settings.h"

#include "engine/audio/audio_system.h"

namespace engine {

double AudioSettings::dspTime() {
    const AudioSystem* audio = AudioSystem::current();
    return audio ? audio->dspTime() : 0.0;
}

int AudioSettings::outputSampleRate() {
    const AudioSystem* audio = AudioSystem::current();
    return audio ? audio->sampleRate() : 0;
}

}  // namespace engine
