#pragma once
// Runs the survival mode: endless waves, each one enemy larger than the last,
// with a coin bonus and a short advertisement break between waves.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/core/process_static.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class MyWaveManager : public engine::Component {
public:
    // The live wave controller; set when it starts.
    static engine::ProcessStatic<engine::Ref<MyWaveManager>> Instance;

    static constexpr float kFirstWaveDelay = 5.0f;
    static constexpr float kNextWaveDelay = 12.0f;
    static constexpr int kWaveBonusBase = 100;
    static constexpr int kWaveBonusPerWave = 10;

    static void describe(engine::TypeBuilder<MyWaveManager>& t);
    void onStart() override;

    void StartWave();
    // One enemy of the running wave died.
    void CheckEnemiesStatus();
    engine::Routine WaveLoading();

    std::vector<engine::Ref<engine::Object>> SpawnerNodes;
    // Only the first two are used.
    std::vector<engine::TemplateRef> EnemyPrefab;
    engine::Ref<engine::Text> TotalEnemyText;
    engine::Ref<engine::Text> KillCountEnemyText;
    int enemies = 3;
    int totalEnemies = 0;
    int waveNumber = 0;
};
