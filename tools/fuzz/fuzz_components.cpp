/*
 * Lists the fields of the fuzz types by name, so that text naming a field can be matched to the
 * member that holds it. A field added to either type needs its line here too.
 */
#include "tools/fuzz/fuzz_components.h"

namespace fuzz {

void Crate::describe(engine::RecordBuilder<Crate>& r) {
    r.field("prefab", &Crate::prefab).field("count", &Crate::count).field("weights", &Crate::weights);
}

void Everything::describe(engine::TypeBuilder<Everything>& t) {
    t.field("count", &Everything::count)
        .field("speed", &Everything::speed)
        .field("flag", &Everything::flag)
        .field("text", &Everything::text)
        .field("scene", &Everything::scene, engine::FieldRule::scene())
        .field("offset", &Everything::offset)
        .field("size", &Everything::size, engine::FieldRule::size())
        .field("facing", &Everything::facing)
        .field("tint", &Everything::tint)
        .field("mood", &Everything::mood)
        .field("numbers", &Everything::numbers)
        .field("target", &Everything::target)
        .field("partner", &Everything::partner)
        .field("spawn", &Everything::spawn)
        .field("notes", &Everything::notes)
        .field("onPoke", &Everything::onPoke)
        .field("crates", &Everything::crates)
        .operation(engine::Name("Poke"), &Everything::Poke);
}

// Makes the component known to the engine by type, so fuzzed text can ask for it.
ENGINE_REGISTER_COMPONENT(Everything);

}  // namespace fuzz
