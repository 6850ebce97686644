/*
 * Defines the process-wide statics of the level controller and the wave controller, with the value
 * each one holds before a scene sets it.
 */
#include "game/game_controller.h"
#include "game/my_wave_manager.h"

engine::ProcessStatic<engine::Ref<GameController>> GameController::Instance_;
engine::ProcessStatic<int> GameController::enemiesActive{2};
engine::ProcessStatic<int> GameController::enemiesLeft{2};
engine::ProcessStatic<bool> GameController::autofireflag{true};
engine::ProcessStatic<int> GameController::TotalEniemies{0};

engine::ProcessStatic<engine::Ref<MyWaveManager>> MyWaveManager::Instance;
