#include "state/messages.h"

#include "engine/core/handled_names.h"

namespace message {

const engine::Name Die("Die");
const engine::Name PickUpItem("PickUpItem");
const engine::Name ActivateObject("ActivateObject");

namespace {
// Receivers are optional by design, so the engine's check of unhandled names lets these pass.
[[maybe_unused]] const bool declared =
    (engine::declareMessage(Die), engine::declareMessage(PickUpItem), engine::declareMessage(ActivateObject), true);
}  // namespace

}  // namespace message
