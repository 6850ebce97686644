#pragma once
#include "engine/core/component.h"

namespace engine {

// The ears of the scene: its object's position and orientation are where sounds are
// heard from. One is expected; with several enabled, the first enabled one hears.
class AudioListener : public Component {
public:
    // Scales everything heard; 0 silences the game. Kept across scene loads.
    static float volume();
    static void setVolume(float volume);
    // Holds every source where it is (a pause menu); scheduled starts wait with them.
    static bool pause();
    static void setPause(bool paused);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
