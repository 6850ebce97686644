/*
 * Drives OpenAL from the world's frames. Each frame applies the global settings, works out the
 * listener's pose, remixes the busy voices, then moves the clock on by whole samples, starting
 * scheduled voices and releasing finished ones. Timing is measured against stepClock, in output
 * samples, and each voice's clipSeconds follows the same steps rather than the device. Buffers and
 * voices exist only when the output has a context, so code that uses them checks for null first,
 * here or in its caller. Components reach the service through AudioSystem::current().
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/internal/audio_impl.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

// Registered where the service lives: a program that makes an audio system can load its types.
ENGINE_REGISTER_COMPONENT(AudioListener);
ENGINE_REGISTER_COMPONENT(AudioSource);
// The comma expression gives the registration a value, so it can run as a static initialiser.
[[maybe_unused]] static const bool audioLoaderRegistered = (registerAudioClipLoader(), true);

using namespace audio_detail;

// ---------------------------------------------------------------- Impl

AudioSystem::Impl::Impl(World& w, const AudioOptions& options)
    : world(w), output(AlOutput::open(options.loopback, options.sampleRate)) {
    // Returning here leaves buffers and voices null, which the other methods take to mean that
    // nothing can play.
    if (!output->hasContext()) return;
    // Roll-off is worked out per voice (see voice_mix.h); OpenAL only pans and shifts pitch.
    alDistanceModel(AL_NONE);
    buffers = std::make_unique<ClipBuffers>();
    voices = std::make_unique<VoicePool>(options.maxVoices);
    // Must follow the creation of the voices, since it returns early without them.
    applyGlobalSettings();  // a pause or volume set before the service existed holds from the first sound
}

Voice* AudioSystem::Impl::voice(const AudioSource& owner, std::uint32_t ticket) {
    return voices ? voices->find(owner, ticket) : nullptr;
}

std::uint32_t AudioSystem::Impl::start(AudioSource& owner, const std::shared_ptr<const AudioClip>& clip, bool oneShot,
                                       float volumeScale, float startSeconds, std::int64_t startSample) {
    if (!voices || !clip) return 0;
    // Fetched before a voice is acquired, so a clip that gets no buffer costs no other sound its
    // voice.
    const ALuint buffer = buffers->bufferFor(clip);
    if (!buffer) return 0;
    Voice* v = voices->acquire(owner.priority(), owner);
    if (!v) return 0;
    v->clip = clip;
    v->oneShot = oneShot;
    v->volumeScale = volumeScale;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v->source, AL_LOOPING, !oneShot && owner.loop());
    // Half a second into a 44100 Hz clip is sample 22050; a time past the end lands on the last
    // sample. Clips hold at least one sample per channel, so the upper bound is never below 0.
    const int offset = std::clamp(static_cast<int>(std::lround(startSeconds * static_cast<float>(clip->frequency()))),
                                  0, clip->samples() - 1);
    if (offset > 0) alSourcei(v->source, AL_SAMPLE_OFFSET, offset);
    // Taken from the clamped offset, so position() agrees with where OpenAL starts.
    v->clipSeconds = static_cast<double>(offset) / clip->frequency();
    // Tracking and mixing come before the voice starts, so its first samples already have the
    // right gain and place.
    owner.track(world.clock().frameCount, world.clock().frameDeltaTime);
    const VoiceMix mix = mixFor(owner, volumeScale, pose);
    applyMix(v->source, mix);
    v->audibility = mix.gain;
    // Only a sample still ahead of the clock is scheduled; -1 and times already reached start at
    // once.
    if (startSample > stepClock) {
        v->state = VoiceState::Scheduled;
        v->startSample = startSample;
    } else {
        startVoice(*v);
    }
    return v->ticket;
}

void AudioSystem::Impl::startVoice(Voice& v) {
    v.state = VoiceState::Playing;
    alSourcePlay(v.source);
    // Under a global pause the voice still counts as Playing, because applyGlobalSettings looks
    // for that state when it resumes sound.
    if (appliedPause) alSourcePause(v.source);
}

void AudioSystem::Impl::release(const AudioSource& owner, std::uint32_t ticket) {
    if (Voice* v = voice(owner, ticket)) voices->release(*v);
}

void AudioSystem::Impl::stop(AudioSource& owner) {
    if (!voices) return;
    for (Voice& v : voices->voices())
        if (v.owner == &owner) voices->release(v);
}

void AudioSystem::Impl::pause(AudioSource& owner) {
    if (!voices) return;
    for (Voice& v : voices->voices()) {
        if (v.owner != &owner || v.state != VoiceState::Playing) continue;
        // Paused marks a pause asked for by the source itself. Keeping it apart from the global
        // pause means that lifting the global one does not wake this voice.
        v.state = VoiceState::Paused;
        alSourcePause(v.source);
    }
}

void AudioSystem::Impl::unPause(AudioSource& owner) {
    if (!voices) return;
    for (Voice& v : voices->voices()) {
        if (v.owner != &owner || v.state != VoiceState::Paused) continue;
        v.state = VoiceState::Playing;
        // During a global pause only the state changes; applyGlobalSettings starts the voice once
        // that pause ends.
        if (!appliedPause) alSourcePlay(v.source);
    }
}

bool AudioSystem::Impl::isPlaying(const AudioSource& owner) const {
    if (!voices) return false;
    for (const Voice& v : voices->voices())
        if (v.owner == &owner && (v.state == VoiceState::Playing || v.state == VoiceState::Scheduled)) return true;
    return false;
}

// Where the frames' steps have got to, not where a sound device has: the same at any frame rate.
float AudioSystem::Impl::position(const Voice& v) const {
    if (v.state == VoiceState::Idle || !v.clip) return 0;
    const double length = v.clip->length();
    const bool looping = !v.oneShot && v.owner->loop();
    // With a 2 s clip and 5 s played, a looping voice is at 1 s and any other is held at 2 s.
    return static_cast<float>(looping ? std::fmod(v.clipSeconds, length) : std::min(v.clipSeconds, length));
}

void AudioSystem::Impl::seek(Voice& v, float seconds) {
    if (!v.clip) return;
    const int sample = std::clamp(static_cast<int>(std::lround(seconds * static_cast<float>(v.clip->frequency()))), 0,
                                  v.clip->samples() - 1);
    alSourcei(v.source, AL_SAMPLE_OFFSET, sample);
    // Must move together with the OpenAL offset, or position() and finished() would carry on from
    // the old place.
    v.clipSeconds = static_cast<double>(sample) / v.clip->frequency();
}

void AudioSystem::Impl::listenerEnabled(AudioListener& listener) {
    if (std::find(listeners.begin(), listeners.end(), &listener) != listeners.end()) return;
    // The list keeps the order of enabling, and its front is the listener that hears.
    listeners.push_back(&listener);
    if (listeners.size() == 1) poseTracked = false;  // a new pair of ears has no velocity yet
    // Warns when the count reaches two, so a third listener adds no further message.
    if (listeners.size() == 2)
        log::warning("audio: more than one AudioListener is enabled; '", listeners.front()->object().name(),
                     "' hears the scene");
}

void AudioSystem::Impl::listenerDisabled(AudioListener& listener) {
    std::erase(listeners, &listener);
    // The ears may now pass to another listener; without this reset the jump between the two would
    // count as velocity.
    poseTracked = false;
}

void AudioSystem::Impl::applyGlobalSettings() {
    if (!voices) return;
    const float volume = std::max(AudioListener::volume(), 0.0f);
    if (volume != appliedVolume) {
        appliedVolume = volume;
        alListenerf(AL_GAIN, volume);
    }
    const bool paused = AudioListener::pause();
    // This runs every frame, so it must stop here when nothing changed: alSourcePlay on a source
    // that is already playing starts it again from the beginning.
    if (paused == appliedPause) return;
    appliedPause = paused;
    for (Voice& v : voices->voices()) {
        // Voices paused by their own source stay paused, and scheduled ones have not started yet.
        if (v.state != VoiceState::Playing) continue;
        if (paused)
            alSourcePause(v.source);
        else
            alSourcePlay(v.source);
    }
}

// With no listener the ears sit at the origin, unrotated.
void AudioSystem::Impl::updatePose(float deltaTime) {
    const AudioListener* listener = listeners.empty() ? nullptr : listeners.front();
    const Vector3 position = listener ? listener->transform().position() : Vector3::zero();
    // Needs the previous position, so it comes before that is overwritten. Going from x = 1 to x =
    // 4 in 0.5 s gives 6 units per second.
    pose.velocity = poseTracked && deltaTime > 0 ? (position - pose.position) / deltaTime : Vector3::zero();
    pose.position = position;
    pose.rotation = listener ? listener->transform().rotation() : Quaternion::identity();
    poseTracked = true;
}

void AudioSystem::Impl::startDueVoices(std::int64_t now) {
    for (Voice& v : voices->voices())
        if (v.state == VoiceState::Scheduled && v.startSample <= now) startVoice(v);
}

std::int64_t AudioSystem::Impl::nextScheduledStart(std::int64_t after) const {
    // The largest value stands for "none waiting", so the caller's minimum then picks the rest of
    // the block.
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (const Voice& v : voices->voices())
        if (v.state == VoiceState::Scheduled && v.startSample > after) next = std::min(next, v.startSample);
    return next;
}

// Splits the frame's block at each scheduled start, so a scheduled sound lands on its sample.
void AudioSystem::Impl::renderLoopback(int frames) {
    block.resize(static_cast<size_t>(frames) * kChannels);
    std::int64_t now = stepClock;
    int done = 0;
    while (done < frames) {
        int chunk = frames - done;
        if (voices) {
            // Starting the due voices first leaves only later starts waiting, so the next chunk
            // has at least one sample and the loop moves on.
            startDueVoices(now);
            // For 800 samples from clock 48000 with a sound due at 48300, this renders 300, starts
            // the sound, then renders 500.
            chunk = static_cast<int>(std::min<std::int64_t>(chunk, nextScheduledStart(now) - now));
        }
        output->render(block.data() + static_cast<std::ptrdiff_t>(done) * kChannels, chunk);
        done += chunk;
        now += chunk;
    }
    stepClock = now;
    // The recording grows by one block per frame until recording stops.
    if (recording) recorded.insert(recorded.end(), block.begin(), block.end());
}

// Playing voices move on by the frame's step at their pitch; a voice that has played its
// clip to the end is done, whether or not a sound device has caught up with it.
void AudioSystem::Impl::advanceVoices(int frames) {
    // Clip positions stand still during a global pause, though the audio clock runs on.
    if (appliedPause) return;
    const double seconds = static_cast<double>(frames) / output->sampleRate();
    for (Voice& v : voices->voices()) {
        if (v.state != VoiceState::Playing) continue;
        // At pitch 2, a step of 0.01 s moves the clip on by 0.02 s; a negative pitch counts as 0.
        v.clipSeconds += seconds * std::max(v.owner->pitch(), 0.0f);
        if (finished(v)) voices->release(v);
    }
}

bool AudioSystem::Impl::finished(const Voice& v) const {
    const bool looping = !v.oneShot && v.owner->loop();
    // A looping voice never finishes by itself; it ends when it is released or its source stops
    // looping.
    return !looping && v.clipSeconds >= v.clip->length();
}

void AudioSystem::Impl::frame() {
    const Clock& clock = world.clock();
    applyGlobalSettings();
    // The pose must be current before the voices are mixed, as each mix is worked out against it.
    updatePose(clock.frameDeltaTime);
    if (voices) {
        for (Voice& v : voices->voices()) {
            if (v.state == VoiceState::Idle) continue;
            v.owner->track(clock.frameCount, clock.frameDeltaTime);
            const VoiceMix mix = mixFor(*v.owner, v.volumeScale, pose);
            applyMix(v.source, mix);
            // Looping can be switched while the clip plays; one-shots never loop, whatever their
            // source says.
            if (!v.oneShot) alSourcei(v.source, AL_LOOPING, v.owner->loop());
            v.audibility = mix.gain;
        }
    }
    // The fraction of a sample is carried over so the clock does not drift: at 44100 Hz and 144
    // frames a second each frame owes about 306.25 samples, so roughly every fourth frame steps
    // 307. Unscaled time keeps the clock independent of the game's time scale.
    samplesOwed += static_cast<double>(clock.unscaledDeltaTime) * output->sampleRate();
    const int frames = static_cast<int>(samplesOwed);
    samplesOwed -= frames;
    if (output->kind() == AlOutput::Kind::Device) {
        stepClock += frames;
        // On a device, scheduled sounds start at the first frame whose clock has reached them, not
        // on the exact sample.
        if (voices) startDueVoices(stepClock);  // the device then plays them as it can
    } else {
        renderLoopback(frames);
    }
    if (voices) advanceVoices(frames);
}

// ---------------------------------------------------------------- AudioSystem

AudioSystem::AudioSystem(World& world, AudioOptions options)
    : world_(world), impl_(std::make_unique<Impl>(world, options)) {
    // Must come before the loops below: play() finds the service through current(), which asks the
    // world for it.
    world_.addSubsystem(*this);
    // Listeners and sources enabled before this service existed join now.
    for (AudioListener* l : world_.findAll<AudioListener>())
        if (l->isActiveAndEnabled()) impl_->listenerEnabled(*l);
    // The play() these sources called when they were enabled did nothing without a service, so it
    // is made up for here.
    for (AudioSource* s : world_.findAll<AudioSource>())
        if (s->isActiveAndEnabled() && s->playOnAwake()) s->play();
}

AudioSystem::~AudioSystem() {
    // Leaves the world first, so current() no longer finds the service while its parts are taken
    // down.
    world_.removeSubsystem(*this);
    impl_.reset();
}

// Null when there is no world or the world has no audio service, so callers must check it.
AudioSystem* AudioSystem::current() { return World::exists() ? World::current().subsystem<AudioSystem>() : nullptr; }

AudioSystem::Output AudioSystem::output() const {
    switch (impl_->output->kind()) {
        case AlOutput::Kind::Device:
            return Output::Device;
        case AlOutput::Kind::Loopback:
            return Output::Loopback;
        case AlOutput::Kind::Silent:
            break;
    }
    return Output::Silent;
}

int AudioSystem::sampleRate() const { return impl_->output->sampleRate(); }
std::int64_t AudioSystem::dspSample() const { return impl_->stepClock; }
double AudioSystem::dspTime() const { return static_cast<double>(dspSample()) / sampleRate(); }

int AudioSystem::maxVoices() const { return impl_->voices ? impl_->voices->size() : 0; }
int AudioSystem::voicesInUse() const { return impl_->voices ? impl_->voices->busy() : 0; }
int AudioSystem::voicesStolen() const { return impl_->voices ? impl_->voices->stolen() : 0; }
int AudioSystem::playsDropped() const { return impl_->voices ? impl_->voices->dropped() : 0; }

namespace {
// Picks one channel out of the interleaved samples: with two channels, channel 1 of 1, 2, 3, 4 is
// 2, 4. A channel out of range gives an empty list.
std::vector<float> channelOf(const std::vector<float>& interleaved, int channel) {
    std::vector<float> out;
    if (channel < 0 || channel >= AudioSystem::kChannels) return out;
    out.reserve(interleaved.size() / AudioSystem::kChannels);
    for (size_t i = static_cast<size_t>(channel); i < interleaved.size(); i += AudioSystem::kChannels)
        out.push_back(interleaved[i]);
    return out;
}
}  // namespace

std::vector<float> AudioSystem::lastFrame(int channel) const { return channelOf(impl_->block, channel); }
std::vector<float> AudioSystem::recording(int channel) const { return channelOf(impl_->recorded, channel); }

void AudioSystem::startRecording() {
    // Each recording starts empty; stopping keeps the samples, so recording() can be read
    // afterwards.
    impl_->recorded.clear();
    impl_->recording = true;
}

void AudioSystem::stopRecording() { impl_->recording = false; }

void AudioSystem::render() { impl_->frame(); }

}  // namespace engine
