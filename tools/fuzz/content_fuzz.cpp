// Every reader of content text gets the same bytes: scenes and templates, animation clips and
// controllers, input bindings and recorded frames. Templates and assets the input names are
// looked up in the tree's content, so the seeds' references resolve.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/clip_loader.h"
#include "engine/animation/controller_loader.h"
#include "engine/content/blueprint_reader.h"
#include "engine/content/content_root.h"
#include "engine/input/bindings.h"
#include "engine/input/input_recording.h"
#include "engine/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::setContentRoot(FPS_CONTENT_DIR);
        engine::log::setConsoleEnabled(false);
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::readBlueprint(text, "fuzz/scene.json", engine::FileShape::Scene);
    engine::readBlueprint(text, "fuzz/template.json", engine::FileShape::Template);
    std::string error;
    engine::parseAnimationClip(text, "fuzz.clip.json", error);
    engine::parseAnimatorController(text, engine::contentRoot() / "animation" / "fuzz.controller.json", error);
    engine::Bindings::parse(text, error);
    engine::InputFrame frame;
    engine::decodeInputFrame(text, frame, error);
    return 0;
}
