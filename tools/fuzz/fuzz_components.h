/*
 * Declares a component whose fields cover numbers, strings, vectors, references, an asset, an
 * event and lists. Its list of records nests a template reference and a further list one level
 * down. Nothing here has behaviour; the values exist to be filled from text.
 */
#pragma once
// A component with a field of every kind, so fuzzed scenes reach every field reader.
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace fuzz {

struct Crate {
    static void describe(engine::RecordBuilder<Crate>& r);
    engine::TemplateRef prefab;
    int count = 0;
    std::vector<float> weights;
};

enum class Mood { Calm, Alert };

class Everything : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Everything>& t);
    // Empty on purpose of being callable by name: it is registered as an operation.
    void Poke() {}

    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    std::string scene;
    engine::Vector2 offset;
    engine::Vector3 size = engine::Vector3::one();
    engine::Quaternion facing;
    engine::Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    engine::Ref<engine::Object> target;
    // Refers to its own type, so two of these components can point at each other.
    engine::Ref<Everything> partner;
    engine::TemplateRef spawn;
    engine::AssetRef<engine::TextAsset> notes;
    engine::Event onPoke;
    std::vector<Crate> crates;
};

}  // namespace fuzz

template <>
struct engine::EnumNames<fuzz::Mood> {
    // The numbers must match the order of the enumerators in Mood: Calm is 0 and Alert is 1.
    static constexpr EnumEntry entries[] = {{"Calm", 0}, {"Alert", 1}};
};
