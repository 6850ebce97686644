/*
 * Finds the arrows lodged in a body's object tree, then detaches each one and turns it into a
 * loose pickup. The search finishes before the first arrow is moved, because detaching changes the
 * child lists being walked.
 */
#include "npc/body_release.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "npc/named_fields.h"

namespace {

// Arrows are known here by their class name, so a body needs nothing of the weapons to let them go.
constexpr std::string_view kArrowType = "ArrowObject";

void collectArrows(engine::Object& o, std::vector<engine::Component*>& out) {
    for (const auto& c : o.components())
        if (c->type().name == kArrowType) out.push_back(c.get());
    for (engine::Transform* child : o.transform().children()) collectArrows(child->object(), out);
}

}  // namespace

void releaseArrows(engine::Object& body) {
    std::vector<engine::Component*> arrows;
    collectArrows(body, arrows);
    for (engine::Component* arrow : arrows) {
        engine::Object& o = arrow->object();
        // Once it has no parent, the arrow is no longer destroyed along with the body.
        o.transform().setParent(nullptr);
        if (auto* rb = o.getComponent<engine::Rigidbody>()) rb->setIsKinematic(false);
        if (auto* box = o.getComponent<engine::BoxCollider>()) box->setIsTrigger(false);
        o.setTag("Usable");
        // The field is looked up by name, so a missing one is skipped.
        if (bool* falling = namedField<bool>(*arrow, "falling")) *falling = true;
    }
}
