/*
 * Collects reset callbacks and runs them in the order they were registered.
 */
#include "engine/core/process_static.h"

#include <vector>

namespace engine {
namespace {
// Built on first use, so globals in other files can register during static initialisation.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void detail::registerStaticReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetProcessStatics() {
    for (auto& reset : resets()) reset();
}

}  // namespace engine
