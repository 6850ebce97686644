/*
 * Looks up a type's fields, operations and routines by name, and keeps the process-wide table from
 * content names to component types. The lookups are linear scans in the order the entries were
 * described.
 */
#include "engine/core/component_type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace engine {

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const Operation* ComponentType::operation(Name op, Argument::Kind given) const {
    // An exact match returns at once. Otherwise an int may go to a float overload, which beats one
    // taking nothing in either order: for an int argument with overloads (none, float), the float
    // one replaces the earlier fallback.
    const Operation* fallback = nullptr;
    for (const auto& o : operations) {
        if (o.name != op) continue;
        if (o.takes == given) return &o;
        if (o.takes == Argument::Kind::Float && given == Argument::Kind::Int) fallback = &o;
        else if (o.takes == Argument::Kind::None && !fallback) fallback = &o;
    }
    return fallback;
}

const RoutineEntry* ComponentType::routine(Name routineName) const {
    for (const auto& r : routines)
        if (r.name == routineName) return &r;
    return nullptr;
}

namespace {
// A function-local static, because registrations run from static initialisers in other source
// files.
std::map<std::string, ComponentType*, std::less<>>& registry() {
    static std::map<std::string, ComponentType*, std::less<>> types;
    return types;
}
}  // namespace

std::string detail::readableTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so engine::Door becomes Door.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

namespace {
std::size_t registrations = 0;
}

void detail::addToRegistry(ComponentType& type) {
    // The table doesn't own the type, which must outlive it. A second registration under the same
    // name replaces the first.
    registry()[type.name] = &type;
    ++registrations;
}

std::size_t detail::registryVersion() { return registrations; }

const ComponentType* ComponentRegistry::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() {
    std::vector<const ComponentType*> out;
    for (const auto& [name, type] : registry()) out.push_back(type);
    return out;
}

}  // namespace engine
