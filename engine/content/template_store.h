#pragma once
// Templates by path (content/resources/<path>.json), parsed once and shared,
// and the spawning of copies from them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/template.h"
#include "engine/core/field.h"

namespace engine {

class Object;
class Transform;

// Cached per file; a failed load is not cached, so a fixed file loads next time.
// On failure the errors are appended and each is logged once.
TemplateRef loadTemplate(std::string_view path, std::vector<std::string>& errors);

enum class TemplateProblem { None, Missing, Cycle, TooDeep, Broken };
struct TemplateLookup {
    TemplateRef ref;
    TemplateProblem problem = TemplateProblem::None;
    std::vector<std::string> errors = {};  // the template file's own errors when Broken
    std::string why = {};                  // why a file is Missing: not there, or refused
};
// loadTemplate without logging, for loads inside another file, which words a
// missing or self-including template in its own place.
TemplateLookup findTemplate(std::string_view path);
// Appends what went wrong with a lookup made for the file at `place`.
void reportTemplateProblem(const TemplateLookup& found, std::string_view path, const ContentPlace& place,
                           std::vector<std::string>& errors);

// A copy of the template at a world pose in the parent's scene (the active one
// without a parent). Its created and enable hooks run inside this call, its start
// hooks next frame. Null, with a log line, for an empty reference.
Object* spawn(const TemplateRef& source, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// The same at the template root's own pose, as a root of the active scene.
Object* spawn(const TemplateRef& source);
// A copy set up by `configure` before any of its hooks run, so its enable hooks already see
// what its maker decided (a spawner's soldier knows it is spawned).
Object* spawn(const TemplateRef& source, Vector3 position, Quaternion rotation,
              const std::function<void(Object&)>& configure);

}  // namespace engine
