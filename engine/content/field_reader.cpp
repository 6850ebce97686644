/*
 * Turns JSON values into FieldSetters, closures that write a checked value into a field later,
 * once the objects exist. readField picks a reader by the codec's kind; lists and records call it
 * again for their parts. Mistakes are found while reading: an empty setter means failure, and the
 * reason goes through a problem string that readField words with its place, or straight into the
 * error list for lists, records and templates. References travel as positions in the object span,
 * which the setter turns into objects when it runs.
 */
#include "engine/content/field_reader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/content_root.h"
#include "engine/content/json_values.h"
#include "engine/content/template_store.h"
#include "engine/core/asset.h"
#include "engine/core/component_type.h"
#include "engine/core/event.h"
#include "engine/core/field.h"
#include "engine/core/object.h"

namespace engine {
namespace {

using nlohmann::json;
using Objects = std::span<Object* const>;

// Far more entries than any list a person fills in; a longer one is a damaged or hostile file.
constexpr std::size_t kMaxListLength = 65536;

// T has to be exactly the type of the field, since the setter writes through a bare void pointer.
// The value is copied out on each call, so one setter can run more than once.
template <class T>
FieldSetter assign(std::optional<T> value) {
    if (!value) return {};
    return [v = std::move(*value)](void* field, Objects) { *static_cast<T*>(field) = v; };
}

std::string enumChoices(const FieldCodec& codec) {
    std::string out;
    for (const EnumEntry& e : codec.enumEntries) out.append(out.empty() ? "" : ", ").append(e.name);
    return out;
}

// Accepts an entry's name or its integer value. The loop runs to the end, so of several matching
// entries the last one counts; the setter keeps its number, not a pointer into the codec's table.
FieldSetter readEnum(const json& value, const FieldCodec& codec, std::string& problem) {
    const EnumEntry* match = nullptr;
    for (const EnumEntry& e : codec.enumEntries)
        if ((value.is_string() && value.get<std::string>() == e.name) ||
            (value.is_number_integer() && value.get<std::int64_t>() == e.value))
            match = &e;
    if (match) return [set = codec.setEnum, v = match->value](void* field, Objects) { set(field, v); };
    if (value.is_string() || value.is_number_integer())
        problem = value.dump() + " is not one of " + enumChoices(codec);
    else
        problem = expected("enum name or value", value);
    return {};
}

// Gives the object's position rather than a pointer, because the setter receives the objects only
// when it runs. Null is refused here: readObjectRef and readComponentRef deal with it before they
// call, while a binding's target must name an object.
std::optional<std::size_t> referencedObject(const json& value, const ReferenceScope& scope, std::string& problem) {
    if (!value.is_string()) {
        problem = expected("object id or null", value);
        return std::nullopt;
    }
    auto index = scope.objectIndex(value.get<std::string>());
    if (!index) problem = "no object with id " + value.dump() + " in this file";
    return index;
}

FieldSetter readObjectRef(const json& value, const ReferenceScope& scope, std::string& problem) {
    // Null yields a real setter that clears the reference, not an empty one, which would count as
    // a failure.
    if (value.is_null()) return [](void* field, Objects) { *static_cast<Ref<Object>*>(field) = nullptr; };
    auto index = referencedObject(value, scope, problem);
    if (!index) return {};
    return [i = *index](void* field, Objects objects) { *static_cast<Ref<Object>*>(field) = objects[i]; };
}

FieldSetter readComponentRef(const json& value, const FieldCodec& codec, ReferenceScope& scope,
                             std::string& problem) {
    auto assignTo = codec.assignComponent;
    if (value.is_null()) return [assignTo](void* field, Objects) { assignTo(field, nullptr); };
    auto index = referencedObject(value, scope, problem);
    if (!index) return {};
    // Checked while reading, so a target without a fitting component is reported with its place;
    // the setter itself hands over just the object.
    if (!scope.carriesComponentFor(*index, codec)) {
        problem = "object " + value.dump() + " has no component of the field's type";
        return {};
    }
    return [assignTo, i = *index](void* field, Objects objects) { assignTo(field, objects[i]); };
}

FieldSetter readAsset(const json& value, const FieldCodec& codec, std::string& problem) {
    if (!value.is_string()) {
        problem = expected("asset path", value);
        return {};
    }
    std::string path = value.get<std::string>();
    // The asset loads during reading, and the closure's shared pointer keeps it alive until the
    // setter is gone.
    std::shared_ptr<Asset> asset = AssetStore::load(codec.assetType, path, problem);
    if (!asset) return {};
    // The store loads by the codec's own type, so the typed assignment cannot fail.
    return [assignTo = codec.assignAsset, asset, path](void* field, Objects) { assignTo(field, asset, path); };
}

FieldSetter readTemplate(const json& value, const ContentPlace& place, std::vector<std::string>& errors) {
    if (value.is_null()) return [](void* field, Objects) { *static_cast<TemplateRef*>(field) = {}; };
    if (!value.is_string()) {
        errors.push_back(contentError(place, expected("template path or null", value)));
        return {};
    }
    std::string path = value.get<std::string>();
    TemplateLookup found = findTemplate(path);
    // Writes to errors itself, so a missing ref needs no message below. It has to run before
    // found.ref is moved away.
    reportTemplateProblem(found, path, place, errors);
    if (!found.ref) return {};
    return [ref = std::move(found.ref)](void* field, Objects) { *static_cast<TemplateRef*>(field) = ref; };
}

// One binding as written: {"target": id, "setActive": bool} or
// {"target": id, "component": type, "call": operation, "argument": value or {"object": id}}.
struct BindingEntry {
    EventBinding binding;  // target and an object argument are filled in at build time
    std::size_t target = 0;
    std::optional<std::size_t> objectArgument;
};

// Reads the target first, then one of two forms. If "setActive" is there it decides, and
// "component", "call" and "argument" are not looked at.
std::optional<BindingEntry> readBinding(const json& value, const ReferenceScope& scope, std::string& problem) {
    if (!value.is_object() || !value.contains("target")) {
        problem = expected("binding object with a \"target\"", value);
        return std::nullopt;
    }
    BindingEntry entry;
    auto target = referencedObject(value["target"], scope, problem);
    if (!target) return std::nullopt;
    entry.target = *target;
    if (value.contains("setActive")) {
        if (!value["setActive"].is_boolean()) {
            problem = "setActive: " + expected("bool", value["setActive"]);
            return std::nullopt;
        }
        entry.binding.action = EventBinding::Action::SetActive;
        entry.binding.active = value["setActive"].get<bool>();
        return entry;
    }
    if (!value.contains("component") || !value["component"].is_string() || !value.contains("call") ||
        !value["call"].is_string()) {
        problem = "a binding needs \"setActive\", or \"component\" and \"call\" strings";
        return std::nullopt;
    }
    entry.binding.component = value["component"].get<std::string>();
    entry.binding.operation = Name(value["call"].get<std::string>());
    const ComponentType* type = ComponentRegistry::find(entry.binding.component);
    if (!type) {
        problem = "unknown component type '" + entry.binding.component + "'";
        return std::nullopt;
    }
    if (value.contains("argument")) {
        // A written null is refused; leaving the key out is how a binding asks for the caller's
        // argument.
        const json& a = value["argument"];
        if (a.is_boolean()) entry.binding.argument = a.get<bool>();
        else if (a.is_number()) {
            auto number = readArgumentNumber(a, problem);
            if (!number) return std::nullopt;
            entry.binding.argument = *number;
        } else if (a.is_string()) entry.binding.argument = a.get<std::string>();
        else if (a.is_object() && a.contains("object")) {
            entry.objectArgument = referencedObject(a["object"], scope, problem);
            if (!entry.objectArgument) return std::nullopt;
        } else {
            problem = "argument: " + expected("bool, number, string or {\"object\": id}", a);
            return std::nullopt;
        }
    }
    // Without an argument of its own the binding passes on the caller's, whose kind only the call knows.
    bool passesCallerArgument = !entry.objectArgument && entry.binding.argument.kind() == Argument::Kind::None;
    // An object argument is only a position so far and binding.argument still has kind None, so
    // its kind is stated here.
    Argument::Kind kind = entry.objectArgument ? Argument::Kind::Object : entry.binding.argument.kind();
    // With "call": "open" and no argument, one operation named open is enough, whatever it takes.
    // With "argument": true the lookup goes by name and kind together.
    bool known = passesCallerArgument
                     ? std::any_of(type->operations.begin(), type->operations.end(),
                                   [&](const Operation& o) { return o.name == entry.binding.operation; })
                     : type->operation(entry.binding.operation, kind) != nullptr;
    if (!known) {
        problem = entry.binding.component + " has no operation '" + entry.binding.operation.str() + "' for that argument";
        return std::nullopt;
    }
    return entry;
}

// Stops at the first bad binding, unlike readList, and puts its index, counted from 0, in front:
// "binding 1: unknown component type 'Door'". An empty list is valid and leaves the event without
// bindings.
FieldSetter readEvent(const json& value, const ReferenceScope& scope, std::string& problem) {
    if (!value.is_array()) {
        problem = expected("list of bindings", value);
        return {};
    }
    std::vector<BindingEntry> entries;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto entry = readBinding(value[i], scope, problem);
        if (!entry) {
            problem = "binding " + std::to_string(i) + ": " + problem;
            return {};
        }
        entries.push_back(std::move(*entry));
    }
    return [entries = std::move(entries)](void* field, Objects objects) {
        Event& event = *static_cast<Event*>(field);
        // The file's bindings replace those the event already has instead of joining them.
        event.clear();
        for (const BindingEntry& e : entries) {
            // The copy takes the objects, so the stored entry stays free of them and the setter
            // can run again with another span.
            EventBinding b = e.binding;
            b.target = objects[e.target];
            if (e.objectArgument) b.argument = Argument(objects[*e.objectArgument]);
            event.bindings.push_back(std::move(b));
        }
    };
}

// Builds one setter per element and reads on after a bad one, so a single pass reports each faulty
// element. One failure drops the whole list.
FieldSetter readList(const json& value, const FieldCodec& codec, const FieldRule& rule, const ContentPlace& place,
                     ReferenceScope& scope, std::vector<std::string>& errors) {
    if (!value.is_array()) {
        errors.push_back(contentError(place, expected("list", value)));
        return {};
    }
    // Refused before the elements are read, so an oversized list costs one message and no setters.
    // Exactly 65536 entries still pass.
    if (value.size() > kMaxListLength) {
        errors.push_back(contentError(place, "a list of " + std::to_string(value.size()) + " entries; at most " +
                                                 std::to_string(kMaxListLength) + " are allowed"));
        return {};
    }
    std::vector<FieldSetter> elements;
    bool complete = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        ContentPlace elementPlace = place;
        // Each level adds its index: element 2 of waypoints is waypoints[2], and that element's
        // own element 0 is waypoints[2][0].
        elementPlace.field += "[" + std::to_string(i) + "]";
        // The list's rule goes to the elements: a range of 0..10 bounds each number in the list,
        // not its length.
        elements.push_back(readField(value[i], *codec.element, rule, elementPlace, scope, errors));
        complete = complete && elements.back();
    }
    if (!complete) return {};
    // Holds the codec by reference, so the codec must outlive the setter.
    return [&codec, elements = std::move(elements)](void* field, Objects objects) {
        // Resizing comes first so that at() has a slot for each index; the field ends up with the
        // file's length, whatever it held before.
        codec.resize(field, elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) elements[i](codec.at(field, i), objects);
    };
}

std::string recordFieldNames(const FieldCodec& codec) {
    std::string out;
    for (const RecordField& f : codec.recordFields()) out.append(out.empty() ? "" : ", ").append(f.name);
    return out;
}

// Sub-fields name their place as `field.sub`; those left out keep the record's defaults.
FieldSetter readRecord(const json& value, const FieldCodec& codec, const ContentPlace& place, ReferenceScope& scope,
                       std::vector<std::string>& errors) {
    if (!value.is_object()) {
        errors.push_back(contentError(place, expected("record {" + recordFieldNames(codec) + "}", value)));
        return {};
    }
    const std::span<const RecordField> fields = codec.recordFields();
    std::vector<std::pair<const RecordField*, FieldSetter>> subFields;
    bool complete = true;
    // Goes by the keys written, not by the record's fields, so unknown keys are caught and an
    // empty {} gives a setter that changes nothing. One bad key does not stop the rest from being
    // checked.
    for (const auto& [key, subValue] : value.items()) {
        ContentPlace subPlace = place;
        subPlace.field += "." + key;
        auto named = [&name = key](const RecordField& f) { return f.name == name; };
        auto known = std::find_if(fields.begin(), fields.end(), named);
        if (known == fields.end()) {
            errors.push_back(contentError(subPlace, "unknown field; a record here has " + recordFieldNames(codec)));
            complete = false;
            continue;
        }
        // Sub-fields are checked against a default FieldRule; a rule on the outer field does not
        // reach them.
        FieldSetter set = readField(subValue, *known->codec, {}, subPlace, scope, errors);
        complete = complete && set;
        // Keeps a pointer into the codec's record fields, which therefore must outlive the setter.
        subFields.emplace_back(&*known, std::move(set));
    }
    if (!complete) return {};
    return [subFields = std::move(subFields)](void* field, Objects objects) {
        for (const auto& [sub, set] : subFields) set(sub->address(field), objects);
    };
}

// The upper bound belongs to the range, and so does the lower one unless minExcluded is set. With
// min 0 and max 10 a 0 passes, but with minExcluded it gives "must lie above 0 and at most 10". An
// empty text means the number fits.
std::string numberRuleProblem(float v, const FieldRule& rule) {
    bool below = rule.minExcluded ? v <= rule.min : v < rule.min;
    if (!below && v <= rule.max) return {};
    auto text = [](float f) {
        // to_string writes six decimals: "0.500000" is cut to "0.5", and "10.000000" to "10." and
        // then "10". The point stops the trimming, so the zeros of whole numbers stay.
        std::string t = std::to_string(f);
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.pop_back();
        return t;
    };
    return (rule.minExcluded ? "must lie above " : "must lie in ") + text(rule.min) +
           (rule.minExcluded ? " and at most " : "..") + text(rule.max);
}

// ruleProblem calls this with a non-empty name and a rule other than Nothing, so what is not a
// scene is taken as an asset.
std::string namedThingProblem(const std::string& text, const FieldRule& rule) {
    if (rule.names == FieldRule::Names::Scene) {
        // The path check comes before sceneFile(), which joins the text to the scenes folder as it
        // stands.
        if (std::string bad = containedPathProblem(text); !bad.empty()) return "scene name '" + text + "' " + bad;
        if (!fileRefusal(sceneFile(text), kMaxTextFileBytes).empty()) return "no scene named '" + text + "'";
        return {};
    }
    std::string error;
    // Loading is the test; the asset is not handed on, and the field gets just the text.
    if (!AssetStore::load(rule.assetType, text, error)) return error;
    return {};
}

// The value has been read as its kind already; this checks it against the field's rule.
std::string ruleProblem(const json& value, FieldKind kind, const FieldRule& rule) {
    switch (kind) {
        case FieldKind::Int:
        case FieldKind::Float: return numberRuleProblem(value.get<float>(), rule);
        case FieldKind::Vector2:
        case FieldKind::Vector3:
            for (const json& v : value)
                if (std::string p = numberRuleProblem(v.get<float>(), rule); !p.empty()) return "each number " + p;
            return {};
        case FieldKind::String:
            // An empty text names nothing and passes without a lookup.
            if (rule.names == FieldRule::Names::Nothing || value.get<std::string>().empty()) return {};
            return namedThingProblem(value.get<std::string>(), rule);
        default: return {};
    }
}

}  // namespace

// Reads one value and checks it; the setter can be kept and run later. A reader that reports
// through problem must fill it when it fails, or an empty setter would come back with no error
// added.
FieldSetter readField(const json& value, const FieldCodec& codec, const FieldRule& rule, const ContentPlace& place,
                      ReferenceScope& scope, std::vector<std::string>& errors) {
    std::string problem;
    FieldSetter setter;
    switch (codec.kind) {
        case FieldKind::Int: setter = assign(readInt(value, problem)); break;
        case FieldKind::Float: setter = assign(readFloat(value, problem)); break;
        case FieldKind::Bool: setter = assign(readBool(value, problem)); break;
        case FieldKind::String: setter = assign(readString(value, problem)); break;
        case FieldKind::Vector2: setter = assign(readVector2(value, problem)); break;
        case FieldKind::Vector3: setter = assign(readVector3(value, problem)); break;
        case FieldKind::Rotation: setter = assign(readRotation(value, problem)); break;
        case FieldKind::Color: setter = assign(readColor(value, problem)); break;
        case FieldKind::Enum: setter = readEnum(value, codec, problem); break;
        case FieldKind::ObjectRef: setter = readObjectRef(value, scope, problem); break;
        case FieldKind::ComponentRef: setter = readComponentRef(value, codec, scope, problem); break;
        case FieldKind::AssetRef: setter = readAsset(value, codec, problem); break;
        case FieldKind::Event: setter = readEvent(value, scope, problem); break;
        // These word their own errors: list elements name their index, record parts their name,
        // templates their own file.
        case FieldKind::List: return readList(value, codec, rule, place, scope, errors);
        case FieldKind::Record: return readRecord(value, codec, place, scope, errors);
        case FieldKind::TemplateRef: return readTemplate(value, place, errors);
    }
    // Runs only after a successful read: the rule check's get() calls throw on a wrong JSON type,
    // and its result would overwrite the reader's message.
    if (setter) problem = ruleProblem(value, codec.kind, rule);
    if (!problem.empty()) {
        errors.push_back(contentError(place, problem));
        return {};
    }
    return setter;
}

}  // namespace engine
