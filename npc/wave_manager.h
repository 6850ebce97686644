#pragma once
// The general wave mode: drives a scene's spawners through a table of waves, each after a
// warm-up countdown, and starts again at the first wave after the last. Not the survival
// mode's controller, which makes its own soldiers.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "npc/multi_dimensional_int.h"

class FPSPlayer;
class NPCSpawner;
class WarmupText;
class WaveText;
namespace engine {
class AudioSource;
class RectTransform;
class Text;
}  // namespace engine

class WaveManager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<WaveManager>& t);
    void onStart() override;
    void onFixedUpdate() override;

    // Warm-up, then the next wave's spawners released; runs on until the banner has faded.
    engine::Routine StartWave();
    engine::Routine FadeWarmupText();
    // Starts StartWave on this manager, ending one still running so two never drive the spawners.
    void restartWave();

    engine::Ref<FPSPlayer> FPSPlayerComponent;
    std::vector<engine::Ref<NPCSpawner>> NpcSpawners;
    std::vector<MultiDimensionalInt> waves;
    float warmupTime = 30;
    float startTime = -512;
    float countDown = 0;
    int NpcsToSpawn = 0;
    int killedNpcs = 0;
    int waveNumber = 0;
    engine::AssetRef<engine::AudioClip> waveStartFx, waveEndFx;
    engine::Ref<engine::AudioSource> asource;
    bool fxPlayed = false;
    bool fxPlayed2 = false;
    bool lastWave = false;
    engine::Ref<::WaveText> WaveText, WaveTextShadow;
    engine::Ref<::WarmupText> WarmupText, WarmupTextShadow;
    engine::Color tempColor = engine::Color::white();
    engine::Color tempColor2 = engine::Color::white();
    engine::Ref<engine::Text> WarmupUIText1, WarmupUIText2;
    engine::Vector2 warmupTextPos1Orig, warmupTextPos2Orig, warmupTextPos1, warmupTextPos2;

private:
    void nextWaveNumber();
    void loadWave();
    void releaseSpawners();
    void showWave();
    void showRemaining();
    void showWarmup();
    void setOnWarmupTexts(bool ::WarmupText::*flag, bool value);
    void applyWarmupTexts(bool enabled);
    void playFx(const engine::AssetRef<engine::AudioClip>& clip);

    engine::Ref<engine::RectTransform> warmupRect1_, warmupRect2_;
    engine::RoutineHandle startWave_, fade_;
};
