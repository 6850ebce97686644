#pragma once
// Menu-flow globals of the level-selection screen and its briefing panels. They
// live for the whole process: scene loads keep them, a restart of the game starts
// them again from the values below.
#include "engine/core/process_static.h"

struct Constants {
    Constants() = delete;

    static engine::ProcessStatic<int> selectedMode;     // 1-based
    static engine::ProcessStatic<int> selectedChapter;  // 1-based; the chapter description panel sets 1
    static engine::ProcessStatic<int> selectedLevel;    // 1-based
    static engine::ProcessStatic<int> sceneToLoad;      // written, never read
    static engine::ProcessStatic<int> startingLevel;    // labels the level buttons of the visible page
    static engine::ProcessStatic<int> highlighterPos;
    static engine::ProcessStatic<int> dealPanelCounter;
    static engine::ProcessStatic<int> LS_BackButton;
};
