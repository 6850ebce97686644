/*
 * Forwards each read and write of time to the clock of the current world, so values set here
 * belong to that world. Times kept as double are narrowed to float on return.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {
namespace {
Clock& clock() { return World::current().clock(); }
}  // namespace

float Time::time() { return static_cast<float>(clock().time); }
float Time::deltaTime() { return clock().deltaTime; }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return clock().smoothDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(clock().unscaledTime); }
// Subtracted as doubles first, so the float keeps fine steps even late in a long run.
float Time::timeSinceLevelLoad() { return static_cast<float>(clock().time - clock().levelLoadTime); }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
// Zero or negative input becomes 0.0001 s, so the step stays above zero.
void Time::setFixedDeltaTime(float seconds) { clock().fixedDeltaTime = std::max(seconds, 1e-4f); }
float Time::timeScale() { return clock().timeScale; }
void Time::setTimeScale(float scale) { clock().timeScale = std::max(scale, 0.0f); }
std::uint64_t Time::frameCount() { return clock().frameCount; }
int Time::targetFrameRate() { return clock().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { clock().targetFrameRate = fps; }
bool Time::inPhysicsStep() { return clock().inPhysicsStep; }

}  // namespace engine
