/*
 * Resolves the curves of an animation clip to slots in one shared table, and reads or writes the
 * live value behind a slot. bind() sends each curve through slotFor(), which finds the target
 * transform below the root and, for a component field, has findField() look up the vector's
 * address. A curve that resolves to a known slot reuses it. Slots are appended and never
 * reordered, so an index stays good until clear().
 */
#include "engine/animation/pose_bindings.h"

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Stops at the first component whose type name matches, so a second component of the same type is
// never reached. On failure the owner is left untouched and `problem` holds a phrase that reads on
// from "has" in slotFor()'s warning.
Vector3* findField(Object& target, const ClipCurve& curve, Component*& owner, std::string& problem) {
    for (const auto& c : target.components()) {
        if (c->type().name != curve.component) continue;
        const FieldInfo* field = c->type().field(curve.field);
        if (!field) {
            problem = curve.component + " has no field '" + curve.field + "'";
            return nullptr;
        }
        // The address is cast to Vector3 below without any further check, so a field of another
        // kind has to be turned away here.
        if (field->codec->kind != FieldKind::Vector3) {
            problem = curve.component + " field '" + curve.field + "' is a " + std::string(field->codec->kindName) +
                      ", not a vector3";
            return nullptr;
        }
        owner = c.get();
        return static_cast<Vector3*>(field->address(*c));
    }
    problem = "no " + curve.component + " component";
    return nullptr;
}

}  // namespace

std::vector<int> PoseBindings::bind(Object& root, const AnimationClip& clip) {
    std::vector<int> slots;
    slots.reserve(clip.curves.size());
    // A failed curve still pushes its -1, which keeps result i lined up with curve i;
    // PoseBlender::add() indexes both with the same counter.
    for (const ClipCurve& curve : clip.curves) slots.push_back(slotFor(root, clip, curve));
    return slots;
}

int PoseBindings::slotFor(Object& root, const AnimationClip& clip, const ClipCurve& curve) {
    // An empty path means the root object itself.
    Transform* target = curve.path.empty() ? &root.transform() : root.transform().find(curve.path);
    if (!target) {
        log::warning("animation clip '", clip.name, "' on '", root.name(), "': no child '", curve.path,
                     "'; its curve is skipped");
        return -1;
    }
    Vector3* field = nullptr;
    Component* owner = nullptr;
    if (curve.property == AnimatedProperty::Field) {
        std::string problem;
        field = findField(target->object(), curve, owner, problem);
        if (!field) {
            log::warning("animation clip '", clip.name, "' on '", root.name(), "': '", target->object().name(),
                         "' has ", problem, "; its curve is skipped");
            return -1;
        }
    }
    // Object, property and field address must all agree; for anything but Field the address is
    // null on both sides. Two clips that move the same child share one slot, while a curve that
    // scales that child gets its own.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].target.get() == &target->object() && slots_[i].property == curve.property &&
            slots_[i].field == field)
            return static_cast<int>(i);
    PoseSlot slot{curve.property, &target->object(), owner, field, {}, {}};
    slots_.push_back(slot);
    const std::size_t index = slots_.size() - 1;
    // The slot has to be in the table first, since both readers take an index. The reader that
    // doesn't fit the property hands back the slot's default value.
    slots_[index].restVector = currentVector(index);
    slots_[index].restRotation = currentRotation(index);
    return static_cast<int>(index);
}

Vector3 PoseBindings::currentVector(std::size_t i) const {
    const PoseSlot& s = slots_[i];
    Object* target = s.target.get();
    if (!target) return s.restVector;
    switch (s.property) {
        case AnimatedProperty::Position:
            return target->transform().localPosition();
        case AnimatedProperty::Scale:
            return target->transform().localScale();
        case AnimatedProperty::Field:
            // The field pointer leads into the component's own memory, so it is followed only
            // while the owner reference still holds.
            return s.fieldOwner ? *s.field : s.restVector;
        case AnimatedProperty::Rotation:
            break;
    }
    return s.restVector;
}

Quaternion PoseBindings::currentRotation(std::size_t i) const {
    const PoseSlot& s = slots_[i];
    Object* target = s.target.get();
    if (!target || s.property != AnimatedProperty::Rotation) return s.restRotation;
    return target->transform().localRotation();
}

// Unchanged values are left alone: a write marks the transform and all below it as moved.
void PoseBindings::write(std::size_t i, const Vector3& value, const Quaternion& rotation) const {
    const PoseSlot& s = slots_[i];
    Object* target = s.target.get();
    if (!target) return;
    Transform& t = target->transform();
    switch (s.property) {
        case AnimatedProperty::Position:
            if (!(t.localPosition() == value)) t.setLocalPosition(value);
            break;
        case AnimatedProperty::Rotation:
            if (!(t.localRotation() == rotation)) t.setLocalRotation(rotation);
            break;
        case AnimatedProperty::Scale:
            if (!(t.localScale() == value)) t.setLocalScale(value);
            break;
        case AnimatedProperty::Field:
            // Stored straight into the component, so no setter runs.
            if (s.fieldOwner) *s.field = value;
            break;
    }
}

}  // namespace engine
