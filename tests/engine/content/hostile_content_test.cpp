// Content damaged or hostile the way a careless edit or a bad download leaves it: each file gives
// its messages and a clean failure (nothing built, no hook run, no crash under the sanitizers),
// and the game still loads a good scene afterwards.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/scene_loader.h"
#include "engine/content/scene_manager.h"
#include "tests/engine/content/content_fixture.h"
#include "tests/engine/content/test_components.h"

namespace content_test {
namespace {

// Runs a table of damaged scene texts through the loader and checks that each gives exactly its
// listed messages, creates no object and leaves a world that can still load. A row carries a
// function that plants extra files, the text of the bad scene and the messages; small builders
// assemble the repetitive JSON and message prefixes. The single test body plants the files, writes
// the bad scene beside a good one, builds the bad one, steps a frame, then loads the good one
// through the scene manager. Planting comes before the build because some rows turn on what the
// loader finds on disk.
const std::string kFile = "content/scenes/Bad.json";

// One row of the table. The members are filled by position in hostileCases(), so reordering them
// breaks the rows.
struct HostileCase {
    const char* title;
    std::function<void(const std::filesystem::path& folder)> prepare;  // the folder holding content/ and assets/
    std::string scene;
    // The complete list in order: a missing, extra or reworded message fails the comparison.
    std::vector<std::string> messages;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileCase; a failure then shows the title instead of a dump of the object.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.title; }

std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// An object `levels` deep: Level/Level/...
std::string deepTree(int levels) {
    // Each level opens an object and an array, and the outermost pair adds two more: 120 levels
    // nest 2 + 2 * 120 = 242 deep, under the JSON limit of 256, so the limit of 100 on children
    // answers. 10000 levels nest 20002 deep and meet the JSON limit instead.
    return R"({"objects": [)" + repeated(R"({"name": "Level", "children": [)", levels) + repeated("]}", levels) +
           "]}";
}

std::string oneObject(const std::string& components) {
    return R"({"objects": [{"name": "Thing", "components": [)" + components + "]}]}";
}

// `fields` must not be empty: the comma after the type would then be a trailing one, and the row
// would test malformed JSON instead.
std::string gear(const std::string& fields) { return oneObject(R"({"type": "Gear", )" + fields + "}"); }
std::string cargo(const std::string& fields) { return oneObject(R"({"type": "Cargo", )" + fields + "}"); }

// These prefixes are built from one another during static initialization, which runs in order of
// definition within a file, so kFile must stay above them.
const std::string kThing = kFile + ": object 'Thing'";
const std::string kGear = kThing + " component 'Gear'";
const std::string kCargo = kThing + " component 'Cargo'";

// For rows that need no extra files. An empty std::function would throw when the test calls it.
void nothing(const std::filesystem::path&) {}

// Creates missing parent folders, as prepare runs before the test writes its scenes. The temporary
// stream closes at the end of its statement, so the file is complete on return and can be resized
// at once.
void put(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Templates T0 -> T1 -> ... each based on the next.
std::function<void(const std::filesystem::path&)> chainOf(int length) {
    // `length` is captured by value because the function is called long after chainOf has
    // returned.
    return [length](const std::filesystem::path& folder) {
        // The last file holds a plain object, so the chain ends and only its depth is at fault.
        // With 20 files, T0 to T15 are the 16 templates allowed, and T15's mention of T16 is the
        // one reported.
        for (int i = 0; i < length; ++i)
            put(folder / "content" / "resources" / ("T" + std::to_string(i) + ".json"),
                    i + 1 < length ? R"({"objects": [{"template": "T)" + std::to_string(i + 1) + R"("}]})"
                                   : R"({"objects": [{"name": "Last"}]})");
    };
}

// Limits are mostly crossed by the smallest step or in a single place: 2147483648 is one past the
// largest int, 70000 pieces plus a last 1 make 70001 entries, and 1e39 fits a double but not a
// float. In the carried chain each number is within its own limit, but the parent's scale of 1000
// puts the child at 20 * 1000 = 20000, past the world's 10000.
std::vector<HostileCase> hostileCases() {
    return {
        {"deep tree", nothing, deepTree(120),
         {kFile + ": object '" + repeated("Level/", 99) + "Level': children nested deeper than 100 levels"}},
        {"deep JSON", nothing, deepTree(10000), {kFile + ": nested deeper than 256 levels"}},
        {"deep JSON in a field", nothing, gear(R"("ammo": )" + repeated("[", 5000) + repeated("]", 5000)),
         {kFile + ": nested deeper than 256 levels"}},
        {"number past a double", nothing, R"({"objects": [{"name": "Thing", "position": [1e400, 0, 0]}]})",
         {kFile + ": number overflow parsing '1e400'"}},
        {"NaN", nothing, R"({"objects": [{"name": "Thing", "position": [NaN, 0, 0]}]})",
         {kFile + ": malformed JSON: parse error at line 1, column 45: syntax error while parsing value - invalid "
                  "literal; last read: '\"position\": [N'"}},
        {"float past a float", nothing, gear(R"("weight": 1e39)"),
         {kGear + " field 'weight': 1e+39 does not fit in a float"}},
        {"vector past a float", nothing, gear(R"("aim": [0, -1e300, 0])"),
         {kGear + " field 'aim': a number of [0,-1e+300,0] does not fit in a float"}},
        {"int past an int", nothing, gear(R"("count": 2147483648)"),
         {kGear + " field 'count': 2147483648 is out of range for int"}},
        {"huge count", nothing, gear(R"("ammo": [)" + repeated("1,", 70000) + "1]"),
         {kGear + " field 'ammo': a list of 70001 entries; at most 65536 are allowed"}},
        {"position beyond the world", nothing, R"({"objects": [{"name": "Thing", "position": [1e9, 0, 0]}]})",
         {kThing + " field 'position': each number of [1000000000.0,0,0] must lie within +-10000"}},
        {"scale beyond the world", nothing, R"({"objects": [{"name": "Thing", "scale": [2147483647, 1, 1]}]})",
         {kThing + " field 'scale': each number of [2147483647,1,1] must lie within +-1000"}},
        {"a chain carried beyond the world", nothing,
         R"({"objects": [{"name": "Thing", "scale": [1000, 1, 1], "children": [{"name": "Far", "position": [20, 0, 0]}]}]})",
         {kFile + ": object 'Thing/Far': placed beyond the world's 10000 units"}},
        {"zero rotation", nothing, gear(R"("facing": {"x": 0, "y": 0, "z": 0, "w": 0})"),
         {kGear + " field 'facing': a rotation quaternion cannot be zero"}},
        {"colour out of range", nothing, gear(R"("tint": [1, 2, 0])"),
         {kGear + " field 'tint': colour channels must lie in 0..1, got [1,2,0]"}},
        {"size not above zero", nothing, cargo(R"("size": [1, 0, -2])"),
         {kCargo + " field 'size': each number must lie above 0 and at most 20000"}},
        {"duplicate key", nothing, gear(R"("count": 1, "count": 2)"), {kFile + ": duplicate key 'count'"}},
        {"scene that does not exist", nothing, cargo(R"("destination": "Nowhere")"),
         {kCargo + " field 'destination': no scene named 'Nowhere'"}},
        {"scene outside the scenes", nothing, cargo(R"("destination": "../resources/Box")"),
         {kCargo + " field 'destination': scene name '../resources/Box' climbs out of its folder with '..'"}},
        {"absolute path", nothing, gear(R"("notes": "/etc/passwd")"),
         {kGear + " field 'notes': asset path '/etc/passwd' is absolute; name it from the content or asset folder"}},
        {"climbing path", nothing, gear(R"("notes": "../../../../etc/passwd")"),
         {kGear + " field 'notes': asset path '../../../../etc/passwd' climbs out of its folder with '..'"}},
        {"folder", [](const std::filesystem::path& folder) {
             std::filesystem::create_directories(folder / "assets" / "notes");
         },
         cargo(R"("manifest": "notes")"), {kCargo + " field 'manifest': asset 'notes' is a folder, not a file"}},
        {"device", [](const std::filesystem::path& folder) {
             // Reading this device never reaches an end, so the loader has to reject it by file
             // type before reading. The link gives it an ordinary name inside assets/.
             std::filesystem::create_symlink("/dev/zero", folder / "assets" / "zero.txt");
         },
         gear(R"("notes": "zero.txt")"),
         {kGear + " field 'notes': asset 'zero.txt' is not a regular file"}},
        {"oversized file", [](const std::filesystem::path& folder) {
             std::filesystem::path big = folder / "assets" / "big.txt";
             put(big, "x");
             // Grows the one-byte file to 32 * 1048576 + 1 = 33554433 bytes, one over the limit,
             // without writing them out. resize_file needs an existing file, hence the put first.
             std::filesystem::resize_file(big, (32u << 20) + 1);
         },
         gear(R"("notes": "big.txt")"),
         {kGear + " field 'notes': asset 'big.txt' is 33554433 bytes, more than the 33554432 allowed"}},
        {"name longer than the file system takes", nothing, gear(R"("notes": ")" + std::string(5000, 'n') + R"(")"),
         {kGear + " field 'notes': missing asset '" + std::string(5000, 'n') + "'"}},
        {"template base cycle", [](const std::filesystem::path& folder) {
             put(folder / "content" / "resources" / "A.json", R"({"objects": [{"template": "B"}]})");
             // Closes the loop: the scene asks for A, A for B, and B for A again, so the message
             // names B.json. Its entry has no name and is reported as 'Object'.
             put(folder / "content" / "resources" / "B.json", R"({"objects": [{"template": "A"}]})");
         },
         R"({"objects": [{"name": "Squad", "template": "A"}]})",
         {"content/resources/B.json: object 'Object': template 'A' includes itself"}},
        {"template base chain too deep", chainOf(20), R"({"objects": [{"name": "Squad", "template": "T0"}]})",
         {"content/resources/T15.json: object 'Object': template 'T16' is nested more than 16 templates deep"}},
        {"template outside the resources", nothing, R"({"objects": [{"name": "Squad", "template": "../scenes/Bad"}]})",
         {kFile + ": object 'Squad': template path '../scenes/Bad' climbs out of its folder with '..'"}},
    };
}

// ContentFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HostileContent : public ContentFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileContent, FailsWithItsMessagesAndTheGoodSceneStillLoads) {
    const HostileCase& c = GetParam();
    c.prepare(folder);
    write("scenes/Bad.json", c.scene);
    write("scenes/Good.json", R"({"objects": [{"name": "Fine", "components": [{"type": "Probe"}]}]})");

    EXPECT_EQ(engine::buildSceneFile(*world->activeScene(), contentRoot / "scenes" / "Bad.json"), c.messages);
    // Counts across all scenes, so an object left outside the active scene would show too.
    EXPECT_EQ(objectCount(), 0u);
    // A frame gives the hooks of any left-over object their chance to run before the journal is
    // read.
    frames(1);
    EXPECT_TRUE(hookJournal().empty());

    scenes->loadScene("Good", engine::LoadMode::Single);
    frames(1);
    EXPECT_NE(find("Fine"), nullptr);
}

// GoogleTest allows only letters, digits and underscores in these names and requires them to be
// unique: "deep JSON in a field" becomes deep_JSON_in_a_field. Two titles that differ only in
// punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Table, HostileContent, ::testing::ValuesIn(hostileCases()), [](const auto& info) {
    std::string name = info.param.title;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

}  // namespace
}  // namespace content_test
