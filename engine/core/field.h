#pragma once
// How a component's settings are described so the content loader can set them
// from data without this header knowing anything about the file format.
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Object;
class Component;
class Asset;
class Template;
class Event;

enum class FieldKind {
    Int, Float, Bool, String, Vector2, Vector3, Rotation, Color,
    Enum, List, ObjectRef, ComponentRef, TemplateRef, AssetRef, Event, Record
};

struct FieldCodec;

// One setting of a record: a plain struct read as a whole, alone or as a list element.
struct RecordField {
    std::string name;
    const FieldCodec* codec;
    std::function<void*(void* record)> address;
};

struct EnumEntry {
    std::string_view name;
    int value;
};

// Specialise with `static constexpr EnumEntry entries[] = {...};` to make an enum a field.
template <class E>
struct EnumNames;

struct FieldCodec {
    FieldKind kind;
    std::string_view kindName;
    // Enum
    std::span<const EnumEntry> enumEntries{};
    void (*setEnum)(void* field, int value) = nullptr;
    // List
    const FieldCodec* element = nullptr;
    void (*resize)(void* field, std::size_t count) = nullptr;
    void* (*at)(void* field, std::size_t index) = nullptr;
    // ComponentRef: false when the target object has no component of the field's type.
    bool (*assignComponent)(void* field, Object* target) = nullptr;
    // AssetRef
    std::string_view assetType{};
    bool (*assignAsset)(void* field, const std::shared_ptr<Asset>& asset, std::string_view path) = nullptr;
    // ComponentRef: whether the field could hold `candidate`; content checks use it before any object exists.
    bool (*acceptsComponent)(const Component& candidate) = nullptr;
    // Record: a function, so the table is built on first use whatever the order of static initialisation.
    std::span<const RecordField> (*recordFields)() = nullptr;
};

// No level reaches this far from the origin; the physics and the navigation bake keep their precision inside it.
inline constexpr float kMaxWorldExtent = 10000;

// What a field's value must satisfy beyond its kind, checked when content is read: a range
// for numbers (each component of a vector), or what a string names.
struct FieldRule {
    enum class Names { Nothing, Scene, Asset };

    float min = -std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::max();
    bool minExcluded = false;
    Names names = Names::Nothing;
    std::string_view assetType = {};

    // Sizes of bodies and shapes: above zero and no larger than the world.
    static constexpr FieldRule size() { return {0, 2 * kMaxWorldExtent, true}; }
    // The same where an axis may be zero (a plane, a quad).
    static constexpr FieldRule flatSize() { return {0, 2 * kMaxWorldExtent}; }
    static constexpr FieldRule range(float min, float max) { return {min, max}; }
    static constexpr FieldRule scene() { return {.names = Names::Scene}; }
    static constexpr FieldRule asset(std::string_view type) { return {.names = Names::Asset, .assetType = type}; }
};

template <class T, class = void>
struct FieldCodecOf;

template <class T>
const FieldCodec& fieldCodec() {
    return FieldCodecOf<T>::codec;
}

#define ENGINE_PLAIN_FIELD(Type, Kind, KindName) \
    template <>                                  \
    struct FieldCodecOf<Type> {                  \
        static constexpr FieldCodec codec{FieldKind::Kind, KindName}; \
    }
ENGINE_PLAIN_FIELD(int, Int, "int");
ENGINE_PLAIN_FIELD(float, Float, "float");
ENGINE_PLAIN_FIELD(bool, Bool, "bool");
ENGINE_PLAIN_FIELD(std::string, String, "string");
ENGINE_PLAIN_FIELD(Vector2, Vector2, "vector2");
ENGINE_PLAIN_FIELD(Vector3, Vector3, "vector3");
ENGINE_PLAIN_FIELD(Quaternion, Rotation, "rotation");
ENGINE_PLAIN_FIELD(Color, Color, "colour");
ENGINE_PLAIN_FIELD(Ref<Object>, ObjectRef, "object reference");
#undef ENGINE_PLAIN_FIELD

template <class E>
struct FieldCodecOf<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void set(void* field, int value) { *static_cast<E*>(field) = static_cast<E>(value); }
    static constexpr FieldCodec codec{FieldKind::Enum, "enum", EnumNames<E>::entries, &set};
};

template <class T>
struct FieldCodecOf<std::vector<T>> {
    static void resize(void* field, std::size_t n) { static_cast<std::vector<T>*>(field)->resize(n); }
    static void* at(void* field, std::size_t i) { return &(*static_cast<std::vector<T>*>(field))[i]; }
    static inline const FieldCodec codec{FieldKind::List, "list", {}, nullptr, &fieldCodec<T>(), &resize, &at};
};

template <class T>
struct FieldCodecOf<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool assign(void* field, Object* target);  // defined in object.h, which knows Object
    static bool accepts(const Component& candidate);   // likewise
    static inline const FieldCodec codec{FieldKind::ComponentRef, "component reference", {}, nullptr,
                                         nullptr, nullptr, nullptr, &assign, {}, nullptr, &accepts};
};

// A struct becomes a record field with `static void describe(engine::RecordBuilder<T>& r)` naming its settings.
template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<RecordField>& fields) : fields_(fields) {}

    template <class F>
    RecordBuilder& field(std::string_view name, F R::*member) {
        fields_.push_back({std::string(name), &fieldCodec<F>(),
                           [member](void* record) -> void* { return &(static_cast<R*>(record)->*member); }});
        return *this;
    }

private:
    std::vector<RecordField>& fields_;
};

template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) {
    R::describe(b);
};

template <class R>
struct FieldCodecOf<R, std::enable_if_t<DescribedRecord<R>>> {
    static std::span<const RecordField> fields() {
        static const std::vector<RecordField> table = [] {
            std::vector<RecordField> t;
            RecordBuilder<R> builder(t);
            R::describe(builder);
            return t;
        }();
        return table;
    }
    static constexpr FieldCodec codec{FieldKind::Record, "record", {}, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, {}, nullptr, nullptr, &fields};
};

// A template named by its path in the resource store; spawning reads it.
struct TemplateRef {
    std::string path;
    std::shared_ptr<const Template> data;
    explicit operator bool() const { return data != nullptr; }
};
template <>
struct FieldCodecOf<TemplateRef> {
    static constexpr FieldCodec codec{FieldKind::TemplateRef, "template"};
};

}  // namespace engine
