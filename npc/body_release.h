#pragma once
// Arrows stuck in a body outlive it: before the body goes they fall free and can be picked up.
namespace engine {
class Object;
}

// Every arrow anywhere under `body`, inactive parts included.
void releaseArrows(engine::Object& body);
