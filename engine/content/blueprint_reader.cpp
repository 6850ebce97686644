/*
 * Turns the JSON text of a content file into a Blueprint in two passes, collecting errors instead
 * of stopping at the first. parse() lays out the whole object tree: it inlines templates, applies
 * overrides, registers ids and queues each component entry. readComponents() then converts the
 * queued fields in slices, once objects and components have their indices, so a reference may
 * point forward in the file. parse() must come first and takeBlueprint() last, as it moves the
 * result out. The queue points into the JSON document held by State, which therefore has to stay
 * unchanged between the passes.
 */
#include "engine/content/blueprint_reader.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/content/content_root.h"
#include "engine/content/field_reader.h"
#include "engine/content/json_document.h"
#include "engine/content/json_values.h"
#include "engine/content/template_store.h"
#include "engine/content/world_extent.h"
#include "engine/core/component.h"
#include "engine/core/file_read.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::string_view kObjectKeys[] = {"id",         "name",     "tag",      "layer",    "active",   "position",
                                            "rotation",   "scale",    "components", "children", "template", "overrides"};
// What an override may change on a descendant of a template instance.
constexpr std::string_view kOverrideKeys[] = {"tag", "layer", "active", "position", "rotation", "scale", "components",
                                              "children"};

// Object trees deeper than this are damaged files, not scenes; the layout recurses once per level.
constexpr int kMaxObjectDepth = 100;

// A local position or scale within the world's limits; the whole chain is checked once laid out.
template <int Limit>
std::optional<Vector3> readBounded(const json& value, std::string& problem) {
    auto v = readVector3(value, problem);
    constexpr float limit = Limit;
    // Written as a negated "within limits" so that a NaN, which fails each <= comparison, is
    // rejected too. The bounds are inclusive: with a Limit of 100, 100 passes and 100.5 is
    // refused.
    if (v && !(std::abs(v->x) <= limit && std::abs(v->y) <= limit && std::abs(v->z) <= limit)) {
        problem = "each number of " + value.dump() + " must lie within +-" + std::to_string(Limit);
        v.reset();
    }
    return v;
}

template <std::size_t N>
bool isOneOf(std::string_view key, const std::string_view (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

std::string childPath(std::string_view parentPath, std::string_view name) {
    return parentPath.empty() ? std::string(name) : std::string(parentPath) + "/" + std::string(name);
}

}  // namespace

struct BlueprintReader::State final : ReferenceScope {
    // The template instance an object lies in: its own ids name objects of that copy first.
    struct Instance {
        const Blueprint* source = nullptr;
        std::size_t base = 0;  // where the copy starts in this blueprint
    };

    // A component entry waiting for the second pass. It stores indices rather than references
    // because the object and component vectors still grow during layout, which would leave
    // references dangling.
    struct PendingComponent {
        std::size_t object;
        std::size_t component;
        std::string path;
        const json* source;
        Instance instance;
    };

    // References read inside an instance: the template's ids, then the file's.
    struct InstanceScope final : ReferenceScope {
        State& state;
        Instance instance;

        InstanceScope(State& s, Instance i) : state(s), instance(i) {}
        // The copy's ids win over the file's, so a field inside an instance can name its
        // neighbours even when the file uses the same id elsewhere. With the copy based at 5 and
        // the id at 2 in the template, the result is 7.
        std::optional<std::size_t> objectIndex(std::string_view id) const override {
            if (instance.source)
                if (auto it = instance.source->ids.find(id); it != instance.source->ids.end())
                    return instance.base + it->second;
            return state.objectIndex(id);
        }
        bool carriesComponentFor(std::size_t index, const FieldCodec& codec) override {
            return state.carriesComponentFor(index, codec);
        }
    };

    std::string file;
    FileShape shape;
    json document;
    Blueprint blueprint;
    std::vector<PendingComponent> pending;  // in object order
    std::size_t nextPending = 0;
    std::size_t objectsRead = 0;
    std::map<std::string, std::pair<std::size_t, std::string>, std::less<>> ids;  // id -> index, path
    std::map<const ComponentType*, std::unique_ptr<Component>> prototypes;
    std::vector<std::shared_ptr<const Template>> instanced;  // kept alive while their ids are read
    std::vector<std::string> errors;

    // Whatever a step throws (a file-system or allocation failure, a library's type error) fails
    // the file with one message instead of the game.
    template <class Step>
    void guarded(Step step) {
        try {
            step();
        } catch (const std::exception& e) {
            fail({}, {}, std::string("cannot be read: ") + e.what());
            // A step that threw may have left entries half built, so the layout is dropped while
            // the messages stay. With no objects left, readComponents() returns false and a loop
            // driven by it ends.
            blueprint.objects.clear();
            pending.clear();
        }
    }

    // Records the error and returns, so a caller that cannot go on has to return or continue by
    // itself. The component part of the place stays empty; errors about the keys of a known
    // component go through contentError() directly.
    void fail(std::string_view object, std::string field, std::string_view message) {
        errors.push_back(contentError({file, object, {}, std::move(field)}, message));
    }

    std::optional<std::size_t> objectIndex(std::string_view id) const override {
        auto it = ids.find(id);
        if (it == ids.end()) return std::nullopt;
        return it->second.first;
    }

    bool carriesComponentFor(std::size_t index, const FieldCodec& codec) override {
        for (const ComponentEntry& c : blueprint.objects[index].components)
            if (codec.acceptsComponent(prototype(*c.type))) return true;
        return false;
    }

    // A loose instance to test types against: constructed, never attached, no hook run.
    const Component& prototype(const ComponentType& type) {
        auto& slot = prototypes[&type];
        if (!slot) slot = type.create();
        return *slot;
    }

    void parse(std::string_view text) {
        std::string problem;
        std::optional<json> parsed = parseJsonDocument(text, problem);
        if (!parsed) {
            fail({}, {}, problem);
            return;
        }
        document = std::move(*parsed);
        auto objects = document.is_object() ? document.find("objects") : document.end();
        if (!document.is_object() || objects == document.end() || !objects->is_array()) {
            fail({}, {}, "expected an object with an \"objects\" array");
            return;
        }
        for (const auto& [key, value] : document.items())
            if (key != "objects") fail({}, {}, "unknown key '" + key + "'");
        // A wrong root count does not end the pass, so faults inside the objects are reported
        // along with it. A single root is needed because layoutObject() takes the first object of
        // a copy as the root of the instance.
        if (shape == FileShape::Template && objects->size() != 1)
            fail({}, {}, "a template holds exactly one root object, found " + std::to_string(objects->size()));
        layoutList(*objects, ObjectEntry::noParent, {}, 0, {});
        // Runs only on a layout without errors: a refused value leaves its field at the default or
        // the template's value, so the resulting chain would not be the one the file describes.
        if (errors.empty()) checkWorldExtent(blueprint, file, errors);
    }

    void layoutList(const json& list, std::size_t parent, std::string_view parentPath, int depth, Instance instance) {
        // Roots come in at depth 0 and each list of children at one more, so depths 0 to 99 are
        // laid out and a list at 100 is refused before the recursion goes further.
        if (depth >= kMaxObjectDepth) {
            fail(parentPath, {}, "children nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            return;
        }
        for (const json& node : list) {
            if (node.is_object())
                layoutObject(node, parent, parentPath, depth, instance);
            else
                fail(parentPath, {}, expected("object entry", node));
        }
    }

    void layoutObject(const json& node, std::size_t parent, std::string_view parentPath, int depth,
                      Instance instance) {
        // The index is fixed before anything is added. Inlining appends the whole template, whose
        // root then lands at this index, so the code below can treat a plain object and a copy
        // alike.
        std::size_t index = blueprint.objects.size();
        auto templ = node.find("template");
        bool fromTemplate = templ != node.end();
        std::string problem;
        std::optional<std::string> name;
        if (auto it = node.find("name"); it != node.end()) name = readString(*it, problem);

        TemplateLookup found;
        if (fromTemplate && templ->is_string()) found = findTemplate(templ->get<std::string>());
        std::size_t inherited = 0;
        if (found.ref) {
            inlineTemplate(*found.ref.data, parent);
            instanced.push_back(found.ref.data);
            // From here on this object and the children it adds resolve ids against this template
            // first, in place of an enclosing instance's. The base is the start of the copy, which
            // is also where its root lies.
            instance = {&found.ref.data->blueprint(), index};
            inherited = blueprint.objects[index].components.size();
        } else {
            blueprint.objects.emplace_back();
            blueprint.objects.back().parent = parent;
        }
        ObjectEntry& entry = blueprint.objects[index];
        if (name) entry.name = *name;
        std::string path = childPath(parentPath, entry.name);
        if (!problem.empty()) fail(path, "name", problem);
        if (fromTemplate) {
            if (templ->is_string())
                reportTemplateProblem(found, templ->get<std::string>(), {file, path, {}, {}}, errors);
            else
                fail(path, "template", expected("template path", *templ));
        }

        for (const auto& [key, value] : node.items())
            if (!isOneOf(key, kObjectKeys)) fail(path, {}, "unknown key '" + key + "'");
        readObjectKeys(node, entry, path);
        // Only the entry's own id joins the file's ids here. Those inside a template copy normally
        // stay out, so two copies of one template do not clash.
        if (auto id = node.find("id"); id != node.end()) registerId(*id, index, path);
        // A template the file is based on lends the file its ids.
        if (found.ref && parent == ObjectEntry::noParent && shape == FileShape::Template)
            for (const auto& [id, at] : found.ref.data->blueprint().ids)
                registerIdText(id, index + at, childPath(path, "(" + id + ")"));
        // Without its template an instance's additions only repeat that one fault.
        if (fromTemplate && !found.ref) return;
        layoutContents(node, index, path, depth, instance, inherited);
        // Overrides come last, so their paths can also reach children this entry has just added.
        if (auto overrides = node.find("overrides"); overrides != node.end()) {
            if (found.ref)
                applyOverrides(*overrides, index, path, depth, instance);
            else
                fail(path, "overrides", "only an object made from a template has overrides");
        }
    }

    // Components and children of an object; on a template instance they join those of the copy.
    void layoutContents(const json& node, std::size_t index, const std::string& path, int depth, Instance instance,
                        std::size_t inherited) {
        if (auto components = node.find("components"); components != node.end())
            layoutComponents(*components, index, path, instance, inherited);
        if (auto children = node.find("children"); children != node.end()) {
            if (children->is_array())
                layoutList(*children, index, path, depth + 1, instance);
            else
                fail(path, "children", expected("array", *children));
        }
    }

    // {"<descendant path>": {object keys, "components": [...], "children": [...]}}: fields of the copy's
    // components change, other components and children are added.
    void applyOverrides(const json& overrides, std::size_t root, const std::string& path, int depth,
                        Instance instance) {
        if (!overrides.is_object()) {
            fail(path, "overrides", expected("object of descendant paths", overrides));
            return;
        }
        for (const auto& [target, change] : overrides.items()) {
            std::optional<std::size_t> index = descendant(root, target);
            std::string where = childPath(path, target);
            if (!index) {
                fail(path, "overrides", "the template has no descendant '" + target + "'");
                continue;
            }
            if (!change.is_object()) {
                fail(where, "overrides", expected("object", change));
                continue;
            }
            for (const auto& [key, value] : change.items())
                if (!isOneOf(key, kOverrideKeys)) fail(where, "overrides", "unknown key '" + key + "'");
            readObjectKeys(change, blueprint.objects[*index], where);
            // The current component count is passed as `inherited`, so an entry here changes a
            // component of its type that the descendant already has, and is added otherwise. The
            // object is looked up by index for each target because children added for an earlier
            // one may have reallocated the vector.
            layoutContents(change, *index, where, depth, instance, blueprint.objects[*index].components.size());
        }
    }

    // The object at `relative` ("Hips/Chest") below the one at `root`, by names.
    std::optional<std::size_t> descendant(std::size_t root, std::string_view relative) const {
        // Takes one name per round. For "Hips/Chest" the first round looks for "Hips" among the
        // children of the root and leaves "Chest", which the second looks for below it. An empty
        // path gives the root itself.
        std::size_t at = root;
        while (!relative.empty()) {
            std::size_t slash = relative.find('/');
            std::string_view name = relative.substr(0, slash);
            relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
            std::optional<std::size_t> child;
            // Parents precede their children, so the search can start just after `at`. Among
            // children of the same name the first in order is taken.
            for (std::size_t i = at + 1; i < blueprint.objects.size() && !child; ++i)
                if (blueprint.objects[i].parent == at && blueprint.objects[i].name == name) child = i;
            if (!child) return std::nullopt;
            at = *child;
        }
        return at;
    }

    void inlineTemplate(const Template& source, std::size_t parent) {
        std::size_t base = blueprint.objects.size();
        for (const ObjectEntry& e : source.blueprint().objects) {
            ObjectEntry& copy = blueprint.objects.emplace_back(e);
            // Indices in the template count from its own start: with 5 objects already here, a
            // copy whose parent was 2 gets parent 7. The template's root goes below `parent`,
            // which is noParent when the instance is itself a root.
            copy.parent = e.parent == ObjectEntry::noParent ? parent : e.parent + base;
            // The base is added, not assigned, because templates nest: a value from an inner
            // template placed at 2 in the outer one already has referenceBase 2, and inlining the
            // outer one at 5 makes it 7.
            for (ComponentEntry& c : copy.components)
                for (FieldValue& v : c.values) v.referenceBase += base;
        }
    }

    template <class T, class Read>
    void readKey(const json& node, const char* key, const std::string& path, Read read, T& target) {
        auto it = node.find(key);
        if (it == node.end()) return;
        std::string problem;
        if (auto value = read(*it, problem))
            target = *value;
        else
            fail(path, key, problem);
    }

    // Template roots keep their own values for every key the entry leaves out.
    void readObjectKeys(const json& node, ObjectEntry& entry, const std::string& path) {
        auto readLayer = [](const json& value, std::string& problem) {
            auto layer = readInt(value, problem);
            if (layer && (*layer < 0 || *layer > 31)) {
                problem = "layer " + std::to_string(*layer) + " is outside 0..31";
                layer.reset();
            }
            return layer;
        };
        readKey(node, "tag", path, readString, entry.tag);
        readKey(node, "layer", path, readLayer, entry.layer);
        readKey(node, "active", path, readBool, entry.active);
        readKey(node, "position", path, readBounded<static_cast<int>(kMaxWorldExtent)>, entry.position);
        readKey(node, "rotation", path, readRotation, entry.rotation);
        readKey(node, "scale", path, readBounded<static_cast<int>(kMaxWorldScale)>, entry.scale);
    }

    void registerId(const json& id, std::size_t index, const std::string& path) {
        std::string problem;
        auto text = readString(id, problem);
        if (text)
            registerIdText(*text, index, path);
        else
            fail(path, "id", problem);
    }

    // The first object to claim an id keeps it, and the message names both paths. try_emplace
    // leaves the map as it is on a duplicate, so `it` then points at the earlier holder.
    void registerIdText(const std::string& id, std::size_t index, const std::string& path) {
        auto [it, added] = ids.try_emplace(id, index, path);
        if (!added) fail(path, {}, "duplicate id '" + id + "' (also used by '" + it->second.second + "')");
    }

    // The first `inherited` components came with a template: an entry of one of their types
    // changes that component's fields; any other entry adds a component.
    void layoutComponents(const json& list, std::size_t index, const std::string& path, Instance instance,
                          std::size_t inherited) {
        if (!list.is_array()) {
            fail(path, "components", expected("array", list));
            return;
        }
        for (const json& node : list) {
            std::string problem;
            auto type = node.is_object() && node.contains("type") ? readString(node["type"], problem)
                                                                   : std::optional<std::string>();
            if (!type) {
                fail(path, {}, "a component needs a \"type\" name");
                continue;
            }
            const ComponentType* found = ComponentRegistry::find(*type);
            if (!found || !found->create) {
                fail(path, {}, (found ? "component type '" + *type + "' cannot be created from content"
                                      : "unknown component type '" + *type + "'"));
                continue;
            }
            auto& components = blueprint.objects[index].components;
            // Computed anew for each entry, because push_back below can invalidate iterators. Only
            // inherited components are searched, so a new type listed twice is added twice: with
            // inherited types A and B and the list B, C, C, the B reuses slot 1 and the Cs take
            // slots 2 and 3.
            auto end = components.begin() + static_cast<std::ptrdiff_t>(inherited);
            auto same = std::find_if(components.begin(), end, [&](const ComponentEntry& c) { return c.type == found; });
            std::size_t slot = static_cast<std::size_t>(same - components.begin());
            if (same == end) {
                slot = components.size();
                components.push_back({found});
            }
            // Without the key an inherited component keeps the template's state, and a new one
            // starts enabled.
            if (auto enabled = node.find("enabled"); enabled != node.end()) {
                auto value = readBool(*enabled, problem);
                if (value)
                    components[slot].enabled = *value;
                else
                    errors.push_back(contentError({file, path, found->name, "enabled"}, problem));
            }
            pending.push_back({index, slot, path, &node, instance});
        }
    }

    void readComponent(const PendingComponent& p) {
        ComponentEntry& component = blueprint.objects[p.object].components[p.component];
        InstanceScope scope(*this, p.instance);
        for (const auto& [key, value] : p.source->items()) {
            if (key == "type" || key == "enabled") continue;
            ContentPlace place{file, p.path, component.type->name, key};
            const FieldInfo* field = component.type->field(key);
            if (!field) {
                errors.push_back(contentError(place, "unknown field"));
                continue;
            }
            // An empty setter adds nothing. For an inherited component the new value is appended
            // behind the template's, so the list can hold two values for one field. referenceBase
            // stays 0 because the scope already gives indices into this blueprint.
            if (FieldSetter setter = readField(value, *field->codec, field->rule, place, scope, errors))
                component.values.push_back({field, std::move(setter)});
        }
    }
};

BlueprintReader::BlueprintReader(std::string fileLabel, FileShape shape) : state_(std::make_unique<State>()) {
    state_->file = std::move(fileLabel);
    state_->shape = shape;
}

BlueprintReader::~BlueprintReader() = default;

void BlueprintReader::parse(std::string_view text) {
    state_->guarded([&] { state_->parse(text); });
}

// Advances by `count` objects and returns true while objects remain, so a caller can spread the
// work. With 10 objects and a count of 4, the calls reach 4, 8 and 10, and the third returns
// false.
bool BlueprintReader::readComponents(std::size_t count) {
    State& s = *state_;
    s.objectsRead = std::min(s.objectsRead + count, s.blueprint.objects.size());
    s.guarded([&] {
        // An entry whose object has not been reached yet ends the round, and the next call resumes
        // there.
        while (s.nextPending < s.pending.size() && s.pending[s.nextPending].object < s.objectsRead)
            s.readComponent(s.pending[s.nextPending++]);
    });
    return s.objectsRead < s.blueprint.objects.size();
}

std::size_t BlueprintReader::objectCount() const { return state_->blueprint.objects.size(); }
std::size_t BlueprintReader::objectsRead() const { return state_->objectsRead; }
const std::vector<std::string>& BlueprintReader::errors() const { return state_->errors; }
// Call once, after the last readComponents(): the blueprint is moved out, while the errors stay
// available. The ids are copied in without their paths, which serve only the duplicate messages.
Blueprint BlueprintReader::takeBlueprint() {
    for (const auto& [id, at] : state_->ids) state_->blueprint.ids.emplace(id, at.first);
    return std::move(state_->blueprint);
}

BlueprintRead readBlueprint(std::string_view text, std::string fileLabel, FileShape shape) {
    BlueprintReader reader(std::move(fileLabel), shape);
    reader.parse(text);
    reader.readComponents(reader.objectCount());
    return {reader.takeBlueprint(), reader.errors()};
}

BlueprintRead readBlueprintFile(const std::filesystem::path& file, FileShape shape) {
    std::string text, problem;
    // A file that cannot be read gives an empty blueprint and a single error, so callers find this
    // failure in the same list as faults in the content.
    if (!readTextFile(file, text, problem)) return {{}, {contentLabel(file) + ": " + problem}};
    return readBlueprint(text, contentLabel(file), shape);
}

}  // namespace engine
