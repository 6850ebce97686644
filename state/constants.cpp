/*
 * Gives the process-wide menu values their starting numbers: 0 for each but dealPanelCounter,
 * which starts at -1.
 */
#include "state/constants.h"

engine::ProcessStatic<int> Constants::selectedMode{0};
engine::ProcessStatic<int> Constants::selectedChapter{0};
engine::ProcessStatic<int> Constants::selectedLevel{0};
engine::ProcessStatic<int> Constants::sceneToLoad{0};
engine::ProcessStatic<int> Constants::startingLevel{0};
engine::ProcessStatic<int> Constants::highlighterPos{0};
engine::ProcessStatic<int> Constants::dealPanelCounter{-1};
engine::ProcessStatic<int> Constants::LS_BackButton{0};
