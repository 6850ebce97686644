#pragma once

namespace engine {

// Teaches the asset store to read clip and controller files; safe to call more than once.
bool registerAnimationAssets();

}  // namespace engine
