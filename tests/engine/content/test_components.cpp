/*
 * Gives the content tests component types whose fields can be filled by name. Each describe pairs
 * a text key with a member pointer, and the registrations at the end make the component types
 * known to the engine. Probe's hooks append to one shared journal, so a test can check which hooks
 * ran and in what order.
 */
#include "tests/engine/content/test_components.h"

namespace content_test {

// The vector is built on the first call and lives until the program ends. Nothing here empties it,
// so lines pile up from test to test until a caller clears it.
std::vector<std::string>& hookJournal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::describe(engine::TypeBuilder<Probe>& t) {
    t.field("speed", &Probe::speed).field("target", &Probe::target).field("partner", &Probe::partner);
}
void Probe::onCreate() { hookJournal().push_back("create " + object().name()); }
void Probe::onEnable() { hookJournal().push_back("enable " + object().name()); }
void Probe::onStart() { hookJournal().push_back("start " + object().name()); }

void LoudProbe::describe(engine::TypeBuilder<LoudProbe>& t) { t.inherit<Probe>(); }

void Gear::describe(engine::TypeBuilder<Gear>& t) {
    t.field("count", &Gear::count)
        .field("weight", &Gear::weight)
        .field("armed", &Gear::armed)
        .field("label", &Gear::label)
        .field("offset", &Gear::offset)
        .field("aim", &Gear::aim)
        .field("facing", &Gear::facing)
        .field("tint", &Gear::tint)
        .field("stance", &Gear::stance)
        .field("ammo", &Gear::ammo)
        .field("waypoints", &Gear::waypoints)
        .field("holder", &Gear::holder)
        .field("probe", &Gear::probe)
        .field("drop", &Gear::drop)
        .field("notes", &Gear::notes);
}

void Cargo::describe(engine::TypeBuilder<Cargo>& t) {
    t.field("size", &Cargo::size, engine::FieldRule::size())
        .field("destination", &Cargo::destination, engine::FieldRule::scene())
        .field("manifest", &Cargo::manifest, engine::FieldRule::asset(engine::TextAsset::assetType));
}

// Rack is a record, not a component, so it has no registration below and is reached through
// Armoury's fields.
void Rack::describe(engine::RecordBuilder<Rack>& r) {
    r.field("prefab", &Rack::prefab)
        .field("count", &Rack::count)
        .field("locked", &Rack::locked)
        .field("guard", &Rack::guard)
        .field("slots", &Rack::slots);
}

void Armoury::describe(engine::TypeBuilder<Armoury>& t) {
    t.field("racks", &Armoury::racks).field("spare", &Armoury::spare);
}

ENGINE_REGISTER_COMPONENT(Probe);
ENGINE_REGISTER_COMPONENT(LoudProbe);
ENGINE_REGISTER_COMPONENT(Gear);
ENGINE_REGISTER_COMPONENT(Armoury);
ENGINE_REGISTER_COMPONENT(Cargo);

}  // namespace content_test
