#pragma once
// The menu controller's cross-scene statics. The menu itself grows here later;
// the level reads and resets the mode number.
#include "engine/core/component.h"
#include "engine/core/process_static.h"
#include "engine/core/ref.h"

class MainMenuController : public engine::Component {
public:
    static constexpr int kSurvivalMode = 6;
    // 0 ... 4: story map 1 ... 5; 6: survival.
    static engine::ProcessStatic<int> ModeNo;
    // The live menu controller.
    static engine::ProcessStatic<engine::Ref<MainMenuController>> Instance;
};
