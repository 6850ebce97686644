/*
 * Decides whether a called name has a handler by looking up its id in two sets: the declared
 * messages and the names gathered from the component registry. checkHandledName logs a miss and
 * queues a report of it, and takeUnhandledNameReports hands the queue over.
 */
#include "engine/core/handled_names.h"

#include <unordered_set>

#include "engine/core/component_type.h"
#include "engine/core/process_static.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Built on first use, so a message can be declared while other files' statics are still being
// initialised.
std::unordered_set<std::uint32_t>& declaredMessages() {
    static std::unordered_set<std::uint32_t> names;
    return names;
}

// Rebuilt whenever a type registers, so a late registration is seen.
const std::unordered_set<std::uint32_t>& handledNames() {
    static std::unordered_set<std::uint32_t> names;
    // The largest size_t stands for "never built", so the first call fills the set even at
    // registry version 0.
    static std::size_t builtFor = ~std::size_t{0};
    if (builtFor != detail::registryVersion()) {
        names.clear();
        for (const ComponentType* type : ComponentRegistry::all()) {
            if (type->registeredByTest) continue;
            for (const Operation& op : type->operations) names.insert(op.name.id());
            for (const RoutineEntry& routine : type->routines) names.insert(routine.name.id());
        }
        builtFor = detail::registryVersion();
    }
    return names;
}

// Each name is logged once per run; a test fixture's reset starts the count again.
ProcessStatic<std::unordered_set<std::uint32_t>> reported;

std::vector<UnhandledNameReport>& reports() {
    static std::vector<UnhandledNameReport> taken;
    return taken;
}

}  // namespace

void declareMessage(Name message) { declaredMessages().insert(message.id()); }

bool nameIsHandled(Name name) {
    return declaredMessages().count(name.id()) || handledNames().count(name.id());
}

bool checkHandledName(Name name, std::string_view use) {
    if (nameIsHandled(name)) return true;
    // insert reports true only for a new id, so a repeated miss still returns false but adds no
    // line or report.
    if (reported->insert(name.id()).second) {
        std::string line = std::string(use) + " '" + name.str() + "': no component type has an operation or routine of that name";
        log::error(line);
        reports().push_back({name.str(), std::move(line)});
    }
    return false;
}

std::vector<UnhandledNameReport> takeUnhandledNameReports() {
    std::vector<UnhandledNameReport> taken;
    // The swap leaves the shared queue empty. Names already taken stay in reported, so they are
    // not queued again until that set is reset.
    taken.swap(reports());
    return taken;
}

}  // namespace engine
