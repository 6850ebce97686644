/*
 * Parses the clip files below the animation folder and returns one message per event whose
 * operation no component type handles. The files are gathered and sorted first, then read one at a
 * time.
 */
#include "engine/animation/clip_event_check.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_loader.h"
#include "engine/content/content_root.h"
#include "engine/core/handled_names.h"

namespace engine {

std::vector<std::string> checkClipEvents(const std::filesystem::path& contentRoot) {
    std::vector<std::filesystem::path> clips;
    std::error_code ec;
    // A missing folder sets ec instead of throwing, which leaves the list empty and so yields no
    // errors.
    for (auto it = std::filesystem::recursive_directory_iterator(contentRoot / "animation", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().string().ends_with(".clip.json")) clips.push_back(it->path());
    // Directory iteration order is unspecified; sorting keeps the messages in the same order from
    // run to run.
    std::sort(clips.begin(), clips.end());

    std::vector<std::string> errors;
    for (const auto& file : clips) {
        const std::string label = contentLabel(file);
        // A clip that does not read is the asset check's to report.
        std::string text, error;
        if (!readTextFile(file, text, error)) continue;
        std::shared_ptr<AnimationClip> clip = parseAnimationClip(text, label, error);
        if (!clip) continue;
        for (const ClipEvent& e : clip->events)
            if (!nameIsHandled(e.operation))
                errors.push_back(label + ": event '" + e.operation.str() + "' at " + std::to_string(e.time) +
                                 " s names no operation of any component type");
    }
    return errors;
}

}  // namespace engine
