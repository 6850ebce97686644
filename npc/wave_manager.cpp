/*
 * Runs the fight as a repeating series of waves. restartWave starts the StartWave routine, which
 * moves to the next wave, loads its figures into the paused spawners, shows the countdown,
 * releases the spawners along with the start sound and hands over to FadeWarmupText. The spawners
 * report kills by raising killedNpcs, and the one that brings it to NpcsToSpawn calls restartWave
 * again. The HUD readouts may be missing and are tested before use; asource is not, so onStart
 * creates it before starting a wave.
 */
#include "npc/wave_manager.h"

#include <cstddef>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "npc/npc_spawner.h"
#include "player/fps_player.h"
#include "player/player_hud.h"
#include "player/warmup_text.h"
#include "player/wave_text.h"

ENGINE_REGISTER_COMPONENT(WaveManager);

namespace {
// The wave-complete banner stands this long before the countdown resumes.
constexpr float kBannerSeconds = 3;
// The countdown runs on past zero while "INCOMING WAVE" shows, then the banner fades.
constexpr float kBannerEnd = -2.75f;
constexpr float kWaveEndBulletTime = 1;
constexpr float kFadeDropPerSecond = 9;

// A row shorter than the spawner list gives the extra spawners nothing.
template <class T>
T column(const std::vector<T>& row, std::size_t i) {
    // For counts of {4, 2} and three spawners, the third gets 0.
    return i < row.size() ? row[i] : T{};
}

engine::Text* textOf(const engine::Ref<WarmupText>& readout) {
    return readout ? readout->object().getComponent<engine::Text>() : nullptr;
}
engine::RectTransform* rectOf(const engine::Ref<WarmupText>& readout) {
    return readout ? readout->object().getComponent<engine::RectTransform>() : nullptr;
}
engine::Vector2 anchoredPosition(const engine::Ref<engine::RectTransform>& rect) {
    return rect ? rect->anchoredPosition : engine::Vector2{};
}
void place(const engine::Ref<engine::RectTransform>& rect, engine::Vector2 position) {
    if (rect) rect->anchoredPosition = position;
}
}  // namespace

void WaveManager::describe(engine::TypeBuilder<WaveManager>& t) {
    t.field("FPSPlayerComponent", &WaveManager::FPSPlayerComponent)
        .field("NpcSpawners", &WaveManager::NpcSpawners)
        .field("waves", &WaveManager::waves)
        .field("warmupTime", &WaveManager::warmupTime)
        .field("waveStartFx", &WaveManager::waveStartFx)
        .field("waveEndFx", &WaveManager::waveEndFx);
}

void WaveManager::onStart() {
    if (!FPSPlayerComponent) FPSPlayerComponent = FPSPlayer::Instance_.get();
    asource = object().addComponent<engine::AudioSource>();
    asource->setPlayOnAwake(false);
    asource->setSpatialBlend(0);

    if (const FPSPlayer* player = FPSPlayerComponent.get()) {
        WaveText = hud::componentOf<::WaveText>(player->waveUiObj);
        WaveTextShadow = hud::componentOf<::WaveText>(player->waveUiObjShadow);
        WarmupText = hud::componentOf<::WarmupText>(player->warmupUiObj);
        WarmupTextShadow = hud::componentOf<::WarmupText>(player->warmupUiObjShadow);
    }
    showWave();
    showRemaining();
    if (WarmupText) tempColor = WarmupText->textColor;
    if (WarmupTextShadow) tempColor2 = WarmupTextShadow->textColor;
    WarmupUIText1 = textOf(WarmupText);
    WarmupUIText2 = textOf(WarmupTextShadow);
    showWarmup();
    warmupRect1_ = rectOf(WarmupText);
    warmupRect2_ = rectOf(WarmupTextShadow);
    // The originals are kept because FadeWarmupText moves the working copies down; StartWave puts
    // them back.
    warmupTextPos1Orig = warmupTextPos1 = anchoredPosition(warmupRect1_);
    warmupTextPos2Orig = warmupTextPos2 = anchoredPosition(warmupRect2_);
    restartWave();
}

// Spawners raise killedNpcs directly, without a call that redraws the number, so the remaining
// count is refreshed on every fixed step.
void WaveManager::onFixedUpdate() { showRemaining(); }

void WaveManager::restartWave() {
    // A wave may be cleared before its banner has faded: the cut routine would have cleared
    // the start sound's mark at its end, and its fade must not take the new warm-up away.
    fxPlayed = false;
    stopRoutine(startWave_);
    stopRoutine(fade_);
    startWave_ = startRoutine(StartWave());
}

engine::Routine WaveManager::StartWave() {
    countDown = warmupTime;
    showWarmup();
    // loadWave adds to NpcsToSpawn, so the total must be zeroed first, and nextWaveNumber must run
    // before loadWave, which picks its row by waveNumber.
    NpcsToSpawn = 0;
    killedNpcs = 0;
    nextWaveNumber();
    showWave();
    tempColor.a = 1;
    tempColor2.a = 1;
    setOnWarmupTexts(&::WarmupText::waveBegins, false);

    // The opening wave has no finished wave to announce. lastWave is needed because the wave after
    // the last one is number 1 again.
    if (waveNumber > 1 || lastWave) {
        startTime = engine::Time::time();
        setOnWarmupTexts(&::WarmupText::waveComplete, true);
        // fxPlayed2 holds the sound and the bullet time to one play until the next start sound
        // clears it.
        if (waveEndFx && !fxPlayed2) {
            playFx(waveEndFx);
            if (FPSPlayer* player = FPSPlayerComponent.get())
                player->startRoutine(player->ActivateBulletTime(kWaveEndBulletTime));
            fxPlayed2 = true;
        }
        lastWave = false;
    }
    loadWave();

    do {
        warmupTextPos1 = warmupTextPos1Orig;
        warmupTextPos2 = warmupTextPos2Orig;
        place(warmupRect1_, warmupTextPos1);
        place(warmupRect2_, warmupTextPos2);
        // With a warmupTime of 20, a later wave shows its complete banner for 3 seconds, counts
        // from 20 to 0, then runs on to -2.75 before the fade: about 25.75 seconds in all.
        if (startTime + kBannerSeconds < engine::Time::time()) {
            setOnWarmupTexts(&::WarmupText::waveComplete, false);
            countDown -= engine::Time::deltaTime();
            showWarmup();
        }
        applyWarmupTexts(true);
        // The countdown stays at or below zero for many frames; fxPlayed confines the release and
        // the sound to one of them.
        if (countDown <= 0 && !fxPlayed && waveStartFx) {
            releaseSpawners();
            setOnWarmupTexts(&::WarmupText::waveBegins, true);
            fxPlayed = true;
            fxPlayed2 = false;
            playFx(waveStartFx);
        }
        co_await engine::nextFrame();
    } while (countDown > kBannerEnd);

    fade_ = startRoutine(FadeWarmupText());
    fxPlayed = false;
}

engine::Routine WaveManager::FadeWarmupText() {
    // StartWave sets alpha to 1 and it loses one per second, so the fade takes about a second and
    // the text sinks about 9 units. Alpha may end slightly below zero; the texts are then switched
    // off.
    while (tempColor.a > 0 || tempColor2.a > 0) {
        const float dt = engine::Time::deltaTime();
        tempColor.a -= dt;
        tempColor2.a -= dt;
        warmupTextPos1.y -= kFadeDropPerSecond * dt;
        warmupTextPos2.y -= kFadeDropPerSecond * dt;
        place(warmupRect1_, warmupTextPos1);
        place(warmupRect2_, warmupTextPos2);
        applyWarmupTexts(true);
        co_await engine::nextFrame();
    }
    applyWarmupTexts(false);
}

// With three rows the number goes 1, 2, 3, then back to 1 with lastWave set. A number beyond the
// table also returns to 1, but without that mark.
void WaveManager::nextWaveNumber() {
    const int rows = static_cast<int>(waves.size());
    if (waveNumber > rows) {
        waveNumber = 1;
    } else if (waveNumber < rows) {
        ++waveNumber;
    } else {
        waveNumber = 1;
        lastWave = true;
    }
}

void WaveManager::loadWave() {
    // Without a matching row the spawners keep their figures and the total stays 0.
    if (waveNumber < 1 || waveNumber > static_cast<int>(waves.size())) return;
    const MultiDimensionalInt& row = waves[static_cast<std::size_t>(waveNumber - 1)];
    for (std::size_t i = 0; i < NpcSpawners.size(); ++i) {
        NPCSpawner* spawner = NpcSpawners[i].get();
        if (!spawner) continue;
        spawner->NPCPrefab = column(row.NpcTypes, i);
        spawner->NpcsToSpawn = column(row.NpcCounts, i);
        spawner->maxActiveNpcs = column(row.NpcLoads, i);
        spawner->spawnDelay = column(row.NpcDelay, i);
        // Added after the null check, so the soldiers of a missing spawner are not waited for.
        NpcsToSpawn += spawner->NpcsToSpawn;
        // Held until releaseSpawners; NPCSpawner::onUpdate tests this flag first. Resetting
        // spawnedNpcAmt gives the wave its full count.
        spawner->pauseSpawning = true;
        spawner->spawnedNpcAmt = 0;
        spawner->huntPlayer = true;
        spawner->unlimitedSpawning = false;
    }
}

void WaveManager::releaseSpawners() {
    for (const auto& spawner : NpcSpawners)
        if (spawner) spawner->pauseSpawning = false;
}

void WaveManager::showWave() {
    for (const auto& readout : {WaveText, WaveTextShadow})
        if (readout) readout->waveGui = waveNumber;
}

void WaveManager::showRemaining() {
    for (const auto& readout : {WaveText, WaveTextShadow})
        if (readout) readout->waveGui2 = NpcsToSpawn - killedNpcs;
}

void WaveManager::showWarmup() {
    for (const auto& readout : {WarmupText, WarmupTextShadow})
        if (readout) readout->warmupGui = countDown;
}

// The member pointer selects the flag, so one loop serves both flags and keeps the text and its
// shadow in step.
void WaveManager::setOnWarmupTexts(bool ::WarmupText::*flag, bool value) {
    for (const auto& readout : {WarmupText, WarmupTextShadow})
        if (readout) (*readout).*flag = value;
}

// The colours carry the fading alpha, so they have to be pushed again on each frame of the fade.
void WaveManager::applyWarmupTexts(bool enabled) {
    if (WarmupUIText1) {
        WarmupUIText1->color = tempColor;
        WarmupUIText1->setEnabled(enabled);
    }
    if (WarmupUIText2) {
        WarmupUIText2->color = tempColor2;
        WarmupUIText2->setEnabled(enabled);
    }
}

void WaveManager::playFx(const engine::AssetRef<engine::AudioClip>& clip) { asource->playOneShot(clip, 1); }
