// Records, alone and in lists, land in their structs as written; what a record leaves out keeps its default.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/content/scene_loader.h"
#include "tests/engine/content/content_fixture.h"
#include "tests/engine/content/test_components.h"

namespace content_test {
namespace {

// A rack as the test reads it back: template path, count, locked, the guard's name, slots.
struct RackSeen {
    // Empty when the rack names no template.
    std::string prefab;
    int count;
    bool locked;
    // Empty when nobody guards the rack.
    std::string guard;
    std::vector<int> slots;
    // Compares member by member, which lets whole lists of racks be checked with one EXPECT_EQ.
    bool operator==(const RackSeen&) const = default;
};

void PrintTo(const RackSeen& r, std::ostream* out) {
    *out << "{" << r.prefab << ", " << r.count << ", " << r.locked << ", " << r.guard << ", "
         << ::testing::PrintToString(r.slots) << "}";
}

RackSeen seen(const Rack& r) {
    // Holds in both directions: a path must come with a loaded template, and an empty path with
    // none.
    EXPECT_EQ(static_cast<bool>(r.prefab), !r.prefab.path.empty()) << "a named template is loaded";
    // Turns the references into plain text, so expected racks can be written as constants without
    // a world.
    return {r.prefab.path, r.count, r.locked, r.guard ? r.guard->name() : "", r.slots};
}

struct GoodCase {
    const char* title;
    // Pasted straight after a comma in the scene text, so it must hold at least one key or the
    // JSON would be malformed.
    std::string fields;  // of the Armoury
    std::vector<RackSeen> racks;
    RackSeen spare;
};

void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.title; }

// What an untouched Rack looks like; note that count starts at 1, not 0. It must stay above the
// table, which copies it while being initialised.
const RackSeen kDefaultRack{"", 1, false, "", {}};

// The third row mixes forms: {"count": 2} changes one value, {} gives a full default rack, and a
// null prefab reads the same as one left out.
const GoodCase kGoodCases[] = {
    {"no records", R"("racks": [])", {}, kDefaultRack},
    {"every sub-field",
     R"("racks": [{"prefab": "Racks/Rifle", "count": 4, "locked": true, "guard": "sentry", "slots": [3, 1]}])",
     {{"Racks/Rifle", 4, true, "Sentry", {3, 1}}},
     kDefaultRack},
    {"left-out sub-fields keep their defaults",
     R"("racks": [{"count": 2}, {}, {"prefab": null, "locked": true}])",
     {{"", 2, false, "", {}}, kDefaultRack, {"", 1, true, "", {}}},
     kDefaultRack},
    {"a single record", R"("spare": {"prefab": "Racks/Rifle", "slots": []})", {}, {"Racks/Rifle", 1, false, "", {}}},
};

class GoodRecords : public ContentFixture, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(GoodRecords, LandInTheirStructs) {
    const GoodCase& c = GetParam();
    // Written for every row, though only some name it, and before the load that looks for it.
    write("resources/Racks/Rifle.json", R"({"objects": [{"name": "Rifle"}]})");
    const std::string scene = R"({"objects": [{"id": "sentry", "name": "Sentry"},
        {"name": "Keep", "components": [{"type": "Armoury", )" +
                              c.fields + "}]}]}";
    ASSERT_EQ(engine::buildSceneText(*world->activeScene(), scene, "content/scenes/Good.json"),
              std::vector<std::string>{});
    const Armoury& armoury = *find("Keep")->getComponent<Armoury>();
    std::vector<RackSeen> racks;
    for (const Rack& r : armoury.racks) racks.push_back(seen(r));
    EXPECT_EQ(racks, c.racks);
    // Also checked in rows that only fill racks, where the spare must still be at its defaults.
    EXPECT_EQ(seen(armoury.spare), c.spare);
}

// Titles become valid test names by replacing spaces, commas and hyphens with underscores.
INSTANTIATE_TEST_SUITE_P(Table, GoodRecords, ::testing::ValuesIn(kGoodCases), [](const auto& info) {
    std::string name = info.param.title;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

}  // namespace
}  // namespace content_test
