#pragma once
// Component types the content tests load by name.
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/core/object.h"

namespace content_test {

enum class Stance { Standing = 0, Crouching = 5, Prone = 9 };

// Every hook a Probe sees, as "create Name", "enable Name", "start Name".
std::vector<std::string>& hookJournal();

class Probe : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Probe>& t);
    void onCreate() override;
    void onEnable() override;
    void onStart() override;

    float speed = 1;
    engine::Ref<engine::Object> target;
    engine::Ref<Probe> partner;
};

// Satisfies Probe references through its base.
class LoudProbe : public Probe {
public:
    static void describe(engine::TypeBuilder<LoudProbe>& t);
};

// One field of every kind the loader reads; no hooks.
class Gear : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Gear>& t);

    int count = 0;
    float weight = 0;
    bool armed = false;
    std::string label;
    engine::Vector2 offset;
    engine::Vector3 aim;
    engine::Quaternion facing;
    engine::Color tint;
    Stance stance = Stance::Standing;
    std::vector<int> ammo;
    std::vector<engine::Ref<engine::Object>> waypoints;
    engine::Ref<engine::Object> holder;
    engine::Ref<Probe> probe;
    engine::TemplateRef drop;
    engine::AssetRef<engine::TextAsset> notes;
};

// Fields with rules beyond their kind: a size above zero, a scene and an asset that must exist.
class Cargo : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Cargo>& t);

    engine::Vector3 size = engine::Vector3::one();
    std::string destination;
    std::string manifest;
};

// A record of the kinds pool entries use, with a list inside it.
struct Rack {
    static void describe(engine::RecordBuilder<Rack>& r);
    engine::TemplateRef prefab;
    int count = 1;
    bool locked = false;
    engine::Ref<engine::Object> guard;
    std::vector<int> slots;
};

// Records as a list and as a single field.
class Armoury : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Armoury>& t);

    std::vector<Rack> racks;
    Rack spare;
};

}  // namespace content_test

template <>
struct engine::EnumNames<content_test::Stance> {
    static constexpr EnumEntry entries[] = {{"Standing", 0}, {"Crouching", 5}, {"Prone", 9}};
};
