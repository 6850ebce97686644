#pragma once
#include <cstdint>

namespace engine {

// The world's clocks. Game time is scaled and stops at time scale 0; unscaled
// time is what real-time waits and the frame budget use.
struct Clock {
    double time = 0;         // game time as read now: inside a physics step, the physics time
    double frameTime = 0;    // game time of this frame
    double physicsTime = 0;  // game time of the last physics step
    double unscaledTime = 0;
    double levelLoadTime = 0;   // game time of the last non-additive scene load
    double physicsAccumulator = 0;
    float deltaTime = 0;
    float frameDeltaTime = 0;  // what deltaTime reads outside physics steps
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch never runs more than this much game time
    int maxPhysicsStepsPerFrame = 8;
    int targetFrameRate = -1;  // -1: as fast as the display allows
    bool inPhysicsStep = false;
    std::uint64_t frameCount = 0;
    std::uint64_t physicsStepCount = 0;
};

// Game code reads and sets the current world's clock through these.
struct Time {
    static float time();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static bool inPhysicsStep();
};

}  // namespace engine
