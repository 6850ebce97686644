#include "engine/content/template_store.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/content/blueprint_reader.h"
#include "engine/content/content_root.h"
#include "engine/core/file_read.h"
#include "engine/log/log.h"

namespace engine {
namespace {

struct Store {
    std::map<std::filesystem::path, std::shared_ptr<const Template>> cache;  // by file: roots may change
    std::vector<std::filesystem::path> loading;                             // the chain of nested loads
};

// Templates inside templates this deep are a chain gone wrong; each level is a nested read.
constexpr std::size_t kMaxTemplateNesting = 16;

Store& store() {
    static Store s;
    return s;
}

}  // namespace

TemplateLookup findTemplate(std::string_view path) {
    Store& s = store();
    if (std::string bad = containedPathProblem(path); !bad.empty())
        return {{}, TemplateProblem::Missing, {}, "template path '" + std::string(path) + "' " + bad};
    std::filesystem::path file = templateFile(path);
    if (auto it = s.cache.find(file); it != s.cache.end()) return {{std::string(path), it->second}};
    if (std::find(s.loading.begin(), s.loading.end(), file) != s.loading.end()) return {{}, TemplateProblem::Cycle};
    if (s.loading.size() >= kMaxTemplateNesting) return {{}, TemplateProblem::TooDeep};
    std::string text, problem;
    if (!readTextFile(file, text, problem)) {
        bool absent = problem == kFileNotFound;
        return {{}, TemplateProblem::Missing, {},
                absent ? "missing template '" + std::string(path) + "'"
                       : "template '" + std::string(path) + "': " + contentLabel(file) + " " + problem};
    }

    s.loading.push_back(file);
    BlueprintRead read = readBlueprint(text, contentLabel(file), FileShape::Template);
    s.loading.pop_back();
    if (!read) return {{}, TemplateProblem::Broken, std::move(read.errors)};
    auto loaded = std::make_shared<const Template>(std::string(path), std::move(read.blueprint));
    s.cache.emplace(file, loaded);
    return {{std::string(path), std::move(loaded)}};
}

void reportTemplateProblem(const TemplateLookup& found, std::string_view path, const ContentPlace& place,
                           std::vector<std::string>& errors) {
    std::string quoted = "'" + std::string(path) + "'";
    if (found.problem == TemplateProblem::Broken)
        errors.insert(errors.end(), found.errors.begin(), found.errors.end());
    else if (found.problem == TemplateProblem::Missing)
        errors.push_back(contentError(place, found.why));
    else if (found.problem == TemplateProblem::Cycle)
        errors.push_back(contentError(place, "template " + quoted + " includes itself"));
    else if (found.problem == TemplateProblem::TooDeep)
        errors.push_back(contentError(place, "template " + quoted + " is nested more than " +
                                                 std::to_string(kMaxTemplateNesting) + " templates deep"));
}

TemplateRef loadTemplate(std::string_view path, std::vector<std::string>& errors) {
    TemplateLookup found = findTemplate(path);
    // The caller's list may already hold errors. With two in it, logging starts at index 2, so the
    // old ones are not logged again.
    std::size_t first = errors.size();
    reportTemplateProblem(found, path, {contentLabel(templateFile(path))}, errors);
    for (std::size_t i = first; i < errors.size(); ++i) log::error(errors[i]);
    return std::move(found.ref);
}

}  // namespace engine
