// Broken content: one exact message per fault, all faults of a file reported,
// and nothing of the failed load left in the world or run.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "engine/content/scene_loader.h"
#include "engine/log/log.h"
#include "tests/engine/content/content_fixture.h"
#include "tests/engine/content/test_components.h"

namespace content_test {
namespace {

// Feeds a table of broken scene texts to the loader and checks that the errors it returns, and the
// errors it logs, are exactly those listed. Each row may bring template files, which the test
// writes to the content folder first; the scene itself goes in as text, under the name that its
// messages start with. Most rows put a good object ahead of the broken one, so a loader that
// builds as it reads would be caught. The object count is taken before the build and compared
// after it, and one frame is stepped before the hook journal is checked.
struct BrokenCase {
    const char* title;
    // The paths are the keys, so one row cannot hold the same file twice. Rows whose scene needs
    // no template leave this empty.
    std::map<std::string, std::string> otherFiles;  // under content/
    std::string scene;
    // Compared as a whole with both the returned errors and the logged ones, so order and repeats
    // count.
    std::vector<std::string> messages;
};

// Lets GoogleTest print a failing row by its title. It is found through the namespace of
// BrokenCase and has to stay there.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.title; }

// A good object ahead of the broken one: a half load would create it and run its hooks.
std::string after(const std::string& brokenObject) {
    // `brokenObject` is pasted into the list as it is, so it may hold several entries separated by
    // commas, as the duplicate id row does. It must not be empty, or the comma before it would
    // make the JSON malformed.
    return R"({"objects": [{"name": "Fine", "components": [{"type": "Probe"}]}, )" + brokenObject + "]}";
}

// Only a label here: the test hands it to buildSceneText along with the text and never writes a
// file of that name.
const std::string kFile = "content/scenes/Bad.json";

// Messages locate a fault by object path, component and field, with list entries counted from 0:
// `ammo[1]` is the 2.5 in [30, 2.5], and `racks[0].slots[1]` is the "two" in the first rack. A
// fault inside a template is reported under the template's own file, while a bad override is
// reported under the scene that wrote it, at the path of the part it names, or at the field
// 'overrides' if there is no such part.
std::vector<BrokenCase> brokenCases() {
    // Order matters in rows with several messages, and it need not follow the text: in the deep
    // record row `slots` is written before `guard`, yet the guard message is expected first. Valid
    // neighbours give no message, such as the empty record {} before the 5, or the rack whose
    // template exists. The malformed row skips after() and stays on one line because its message
    // gives a column: the stray brace is character 32. Elsewhere line breaks inside the raw
    // strings are plain JSON whitespace.
    return {
        {"unknown component type", {},
         after(R"({"name": "Player", "components": [{"type": "Jetpack"}]})"),
         {kFile + ": object 'Player': unknown component type 'Jetpack'"}},
        {"unknown field on a grandchild", {},
         after(R"({"name": "Player", "children": [{"name": "Camera", "children": [{"name": "Lens",
                  "components": [{"type": "Probe", "sped": 2}]}]}]})"),
         {kFile + ": object 'Player/Camera/Lens' component 'Probe' field 'sped': unknown field"}},
        {"wrong kind", {},
         after(R"({"name": "Player", "components": [{"type": "Probe", "speed": "fast"}]})"),
         {kFile + ": object 'Player' component 'Probe' field 'speed': expected float, got string"}},
        {"wrong kind inside a list", {},
         after(R"({"name": "Crate", "components": [{"type": "Gear", "ammo": [30, 2.5]}]})"),
         {kFile + ": object 'Crate' component 'Gear' field 'ammo[1]': expected int, got float"}},
        {"enum name that is not an entry", {},
         after(R"({"name": "Crate", "components": [{"type": "Gear", "stance": "Flying"}]})"),
         {kFile + ": object 'Crate' component 'Gear' field 'stance': "
                  "\"Flying\" is not one of Standing, Crouching, Prone"}},
        {"object key of the wrong kind", {},
         after(R"({"name": "Player", "layer": 40, "position": [1, 2]})"),
         {kFile + ": object 'Player' field 'layer': layer 40 is outside 0..31",
          kFile + ": object 'Player' field 'position': expected vector3 [x, y, z], got array of 2"}},
        {"reference to an unknown id", {},
         after(R"({"name": "Player", "components": [{"type": "Probe", "target": "ghost"}]})"),
         {kFile + ": object 'Player' component 'Probe' field 'target': no object with id \"ghost\" in this file"}},
        {"component reference to an object without that component", {},
         after(R"({"name": "Player", "components": [{"type": "Probe", "partner": "crate"}]},
                  {"id": "crate", "name": "Crate", "components": [{"type": "Gear"}]})"),
         {kFile + ": object 'Player' component 'Probe' field 'partner': object \"crate\" has no component of the "
                  "field's type"}},
        {"duplicate id", {},
         after(R"({"id": "door", "name": "FrontDoor"}, {"id": "door", "name": "BackDoor"})"),
         {kFile + ": object 'BackDoor': duplicate id 'door' (also used by 'FrontDoor')"}},
        {"malformed JSON", {},
         R"({"objects": [{"name": "Player",}]})",
         {kFile + ": malformed JSON: parse error at line 1, column 32: syntax error while parsing object key - "
                  "unexpected '}'; expected string literal"}},
        {"missing template", {},
         after(R"({"name": "Squad", "template": "Soldiers/Nobody"})"),
         {kFile + ": object 'Squad': missing template 'Soldiers/Nobody'"}},
        {"missing template in a field", {},
         after(R"({"name": "Crate", "components": [{"type": "Gear", "drop": "Pickups/Nothing"}]})"),
         {kFile + ": object 'Crate' component 'Gear' field 'drop': missing template 'Pickups/Nothing'"}},
        {"missing asset", {},
         after(R"({"name": "Crate", "components": [{"type": "Gear", "notes": "notes/lost.txt"}]})"),
         {kFile + ": object 'Crate' component 'Gear' field 'notes': missing asset 'notes/lost.txt'"}},
        {"broken template names its own file",
         {{"resources/Soldiers/Rifleman.json",
           R"({"objects": [{"name": "Rifleman", "components": [{"type": "Probe", "speed": true}]}]})"}},
         after(R"({"name": "Squad", "template": "Soldiers/Rifleman"})"),
         {"content/resources/Soldiers/Rifleman.json: object 'Rifleman' component 'Probe' field 'speed': "
          "expected float, got bool"}},
        {"template that includes itself",
         {{"resources/Loop.json", R"({"objects": [{"name": "Loop", "children": [{"template": "Loop"}]}]})"}},
         after(R"({"name": "Squad", "template": "Loop"})"),
         {"content/resources/Loop.json: object 'Loop/Object': template 'Loop' includes itself"}},
        {"override of a part the template lacks",
         {{"resources/Box.json", R"({"objects": [{"name": "Box", "children": [{"name": "Lid"}]}]})"}},
         after(R"({"name": "Squad", "template": "Box", "overrides": {"Lid/Hinge": {"layer": 2}}})"),
         {kFile + ": object 'Squad' field 'overrides': the template has no descendant 'Lid/Hinge'"}},
        {"override of the wrong kind",
         {{"resources/Box.json",
           R"({"objects": [{"name": "Box", "children": [{"name": "Lid", "components": [{"type": "Probe"}]}]}]})"}},
         after(R"({"name": "Squad", "template": "Box", "overrides": {"Lid": {"layer": "top",
                  "components": [{"type": "Probe", "speed": "fast"}]}}})"),
         {kFile + ": object 'Squad/Lid' field 'layer': expected int, got string",
          kFile + ": object 'Squad/Lid' component 'Probe' field 'speed': expected float, got string"}},
        {"overrides without a template", {},
         after(R"({"name": "Crate", "overrides": {"Lid": {}}})"),
         {kFile + ": object 'Crate' field 'overrides': only an object made from a template has overrides"}},
        {"unknown field in a record", {},
         after(R"({"name": "Keep", "components": [{"type": "Armoury", "racks": [{"count": 2}, {"colour": 1}]}]})"),
         {kFile + ": object 'Keep' component 'Armoury' field 'racks[1].colour': unknown field; a record here has "
                  "prefab, count, locked, guard, slots"}},
        {"wrong kind in a record", {},
         after(R"({"name": "Keep", "components": [{"type": "Armoury", "racks": [{"count": "many"}],
                                                   "spare": {"locked": 1}}]})"),
         {kFile + ": object 'Keep' component 'Armoury' field 'racks[0].count': expected int, got string",
          kFile + ": object 'Keep' component 'Armoury' field 'spare.locked': expected bool, got int"}},
        {"record that is not an object", {},
         after(R"({"name": "Keep", "components": [{"type": "Armoury", "racks": [{}, 5], "spare": []}]})"),
         {kFile + ": object 'Keep' component 'Armoury' field 'racks[1]': expected record {prefab, count, locked, "
                  "guard, slots}, got int",
          kFile + ": object 'Keep' component 'Armoury' field 'spare': expected record {prefab, count, locked, "
                  "guard, slots}, got array of 0"}},
        {"missing template in a record", {{"resources/Racks/Rifle.json", R"({"objects": [{"name": "Rifle"}]})"}},
         after(R"({"name": "Keep", "components": [{"type": "Armoury",
                  "racks": [{"prefab": "Racks/Rifle"}, {"prefab": "Racks/Nothing"}]}]})"),
         {kFile + ": object 'Keep' component 'Armoury' field 'racks[1].prefab': missing template 'Racks/Nothing'"}},
        {"faults deep in a record list", {},
         after(R"({"name": "Keep", "components": [{"type": "Armoury",
                  "racks": [{"slots": [1, "two"], "guard": "ghost"}, {"count": 2.5, "locked": "yes"}]}]})"),
         {kFile + ": object 'Keep' component 'Armoury' field 'racks[0].guard': no object with id \"ghost\" in this "
                  "file",
          kFile + ": object 'Keep' component 'Armoury' field 'racks[0].slots[1]': expected int, got string",
          kFile + ": object 'Keep' component 'Armoury' field 'racks[1].count': expected int, got float",
          kFile + ": object 'Keep' component 'Armoury' field 'racks[1].locked': expected bool, got string"}},
        {"every fault of the file", {},
         after(R"({"name": "A", "components": [{"type": "Jetpack"}]},
                  {"name": "B", "components": [{"type": "Probe", "speed": [1]}]})"),
         {kFile + ": object 'A': unknown component type 'Jetpack'",
          kFile + ": object 'B' component 'Probe' field 'speed': expected float, got array of 1"}},
    };
}

// Adds the row to the shared fixture, so each row runs as a test of its own with a newly
// constructed world and content folder.
class BrokenContent : public ContentFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContent, ReportsEachFaultOnceAndLeavesNothingBehind) {
    const BrokenCase& c = GetParam();
    // Templates must be on disk before the build, or a row about a fault inside a template would
    // report a missing template instead. The keys are relative to content/.
    for (const auto& [path, text] : c.otherFiles) write(path, text);
    // Taken before the build, so the later check holds whatever number of objects the world starts
    // with.
    std::size_t before = objectCount();
    // Has to exist before the build for the errors logged there to be captured.
    engine::log::Capture log;

    // Builds straight into the active scene, so anything left of the failed load would raise the
    // count taken above.
    std::vector<std::string> errors = engine::buildSceneText(*world->activeScene(), c.scene, kFile);

    EXPECT_EQ(errors, c.messages);
    // The same list again: a message logged twice, or returned without being logged, fails here
    // even if the returned errors are right.
    EXPECT_EQ(log.lines(engine::log::Level::Error), c.messages);
    // With a half load, the good object from after() would already exist and make this one higher.
    EXPECT_EQ(objectCount(), before);
    // Hooks of a left-over object might not run until the world steps, so the journal is read only
    // after a frame.
    frames(1);
    EXPECT_TRUE(hookJournal().empty());
}

// The generated names have to be unique within the suite, so a new row needs a title that still
// differs once its punctuation is replaced.
INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(brokenCases()),
                         [](const auto& info) {
                             // Copies the title, so the replacement below leaves the row itself
                             // unchanged.
                             std::string name = info.param.title;
                             // Turns "wrong kind in a record" into wrong_kind_in_a_record. The
                             // cast is needed because std::isalnum is undefined for negative
                             // values, which a plain char may hold.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace content_test
