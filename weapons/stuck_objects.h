#pragma once
// What shots leave stuck in an object outlives it: before a pickup, a body, a prop or an
// explosive goes, its arrows fall free (to be picked up again) and its marks go back to
// the pool, so no pooled copy dies with a parent the pool does not own.
namespace engine {
class Object;
}

void releaseStuckObjects(engine::Object& carrier);
